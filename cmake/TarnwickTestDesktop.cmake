# Every test brings the desktop it needs, whoever runs the suite and on whichever machine: nothing of the
# desktop the suite is started from reaches a test. Not its platform theme, widget style, scale or font
# settings; not its home, where qt6ct and fontconfig keep the user's choices; not its display or session
# bus, where the desktop portal would hand a test the user's dark style. The tests that need a display or
# a bus start their own, and say which desktop they play.
#
# A test directory calls tarnwick_test_desktop_for_this_directory() once, before its tests; its tests
# then start from the environment below, their own ENVIRONMENT property applied after it.

set(TARNWICK_TEST_HOME "${PROJECT_BINARY_DIR}/test-home")
file(MAKE_DIRECTORY "${TARNWICK_TEST_HOME}")

set(TARNWICK_TEST_ENVIRONMENT
    "HOME=${TARNWICK_TEST_HOME}"
    "XDG_CONFIG_HOME=${TARNWICK_TEST_HOME}/.config"
    "XDG_DATA_HOME=${TARNWICK_TEST_HOME}/.local/share"
    "XDG_CACHE_HOME=${TARNWICK_TEST_HOME}/.cache"
    # The fonts the tests measure with, whichever others are installed: Debian's fontconfig gives Noto
    # Sans for a sans-serif font where it is installed.
    "FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/tests/fonts.conf"
    "LANG=C.UTF-8"
    # Set but empty, these are as unset to Qt, to fontconfig and to the desktop's names; to libdbus an
    # empty bus address is no bus, where an unset one would lead it to the user's. (The tests on a
    # desktop of their own unset the rest: see scripts/lib/desktop.sh.)
    LC_ALL= LANGUAGE=
    DISPLAY= WAYLAND_DISPLAY= DBUS_SESSION_BUS_ADDRESS=
    XDG_CURRENT_DESKTOP= XDG_SESSION_DESKTOP= XDG_SESSION_TYPE= DESKTOP_SESSION= KDE_FULL_SESSION=
    DESKTOP_STARTUP_ID= XDG_ACTIVATION_TOKEN=
    QT_QPA_PLATFORMTHEME= QT_STYLE_OVERRIDE= QT_SCALE_FACTOR= QT_SCREEN_SCALE_FACTORS=
    QT_ENABLE_HIGHDPI_SCALING= QT_SCALE_FACTOR_ROUNDING_POLICY= QT_FONT_DPI= QT_USE_PHYSICAL_DPI=)

function(tarnwick_give_tests_their_desktop)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_test_property(${test} ENVIRONMENT own)
        if(NOT own)
            set(own "")
        endif()
        # The later of two settings of a variable is the one a test gets.
        set_property(TEST ${test} PROPERTY ENVIRONMENT ${TARNWICK_TEST_ENVIRONMENT} ${own})
    endforeach()
endfunction()

# Runs at the end of the calling directory, once all of its tests are added, however it ends.
macro(tarnwick_test_desktop_for_this_directory)
    cmake_language(DEFER CALL tarnwick_give_tests_their_desktop)
endmacro()
