# The sizes, in pixels, at which assets/make-artwork.sh renders icon.svg into assets/icons/NxN.png, the
# icon theme's fixed sizes. Included by the program's build, which embeds and installs those files, and by
# the artwork's, which renders them, so that the two cannot disagree. Sets TARNWICK_ICON_SIZES.
set(TARNWICK_ICON_SIZES 16 22 24 32 48 64 128 256)
