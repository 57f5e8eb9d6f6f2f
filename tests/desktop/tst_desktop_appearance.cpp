#include "desktop/appearance_choice.h"
#include "desktop/colour_contrast.h"
#include "desktop/dark_look.h"
#include "desktop/desktop_appearance.h"
#include "desktop/portal_values.h"
#include "windows/grader.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

namespace {

// The values of org.freedesktop.appearance's settings, as the portal's documentation gives them.
const QVariant noPreference = QVariant(0u);
const QVariant prefersDark = QVariant(1u);
const QVariant prefersLight = QVariant(2u);
const QVariant normalContrast = QVariant(0u);
const QVariant highContrast = QVariant(1u);

// org.freedesktop.appearance accent-color, as the portal's reader hands it.
QVariant accentOf(double red, double green, double blue)
{
    // Components run from 0 to 1, as QColor::fromRgbF takes them; focusFollowsTheAccentColour
    // passes 1.5 on purpose to get a value that must be refused.
    return QVariantList { red, green, blue };
}
const QVariant noAccent = QVariantList {};
const QVariant pink = accentOf(0.835, 0.380, 0.600); // GNOME's
const QVariant breezeBlue = accentOf(0.239, 0.682, 0.914); // KDE's
// This and the next are the two extremes: one too dark to show as an edge on a dark window, the
// other too light for a selection, so neither can be used everywhere as it comes.
const QVariant navy = accentOf(0.05, 0.05, 0.3);
const QVariant paleYellow = accentOf(1, 1, 0.8);

// WCAG 2.1: texts at 4.5:1 or more (1.4.3), at 7:1 under high contrast (1.4.6); the edges by which the
// controls are found at 3:1 (1.4.11).
constexpr double readableText = 4.5;
constexpr double highContrastText = 7;
constexpr double visibleEdge = 3;

// The grade label's own colour, whatever the desktop's look.
const QColor gradeBackground(128, 255, 255);

QString standingOut(const char *what, double contrast)
{
    return QStringLiteral("%1 stands out at %2:1")
        .arg(QLatin1String(what), QString::number(contrast, 'f', 2));
}

// Compares the window with its own text instead of a fixed brightness, so it works for a palette
// from any source; equal luminances count as light.
bool isDarkWindow(const QPalette &palette)
{
    return relativeLuminance(palette.color(QPalette::Window))
        < relativeLuminance(palette.color(QPalette::WindowText));
}

// The grading window as a person sees it: its picture, and where its controls are on it.
class SeenGrader
{
public:
    // Builds and shows the window, then waits until it is on the screen. A QVERIFY here would only
    // leave the constructor and let the test run on, so a window that never appears ends the
    // program with qFatal.
    SeenGrader()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the grading window was never shown");
    }

    // Finds a control at any depth by its object name. A name that is not there gives null, which
    // placeOf and the tests use unchecked, so the names must match those of the window.
    QWidget *control(const char *name) { return window.findChild<QWidget *>(QString::fromLatin1(name)); }

    void focus(const char *name)
    {
        QWidget *focused = control(name);
        focused->setFocus(Qt::TabFocusReason);
        if (!QTest::qWaitFor([focused] { return focused->hasFocus(); }))
            qFatal("%s never took the focus", name);
    }

    // What the screen shows, once what is due has been painted: not a picture drawn anew for the look.
    void look()
    {
        QCoreApplication::processEvents();
        picture = window.screen()->grabWindow(window.winId()).toImage();
    }

    QRect placeOf(const char *name)
    {
        QWidget *found = control(name);
        // A control's own position counts from its parent, which may be another control, so it is
        // mapped to the window, whose top left corner is the picture's origin.
        return QRect(found->mapTo(&window, QPoint(0, 0)), found->size());
    }

    QColor at(QPoint point) const { return picture.pixelColor(point); }

    // The window's own colour, seen beside the frame's top left corner.
    QColor windowColour() const { return picture.pixelColor(2, 2); }

    // How far the ink of a text in PLACE stands out from BACKGROUND: its strongest pixel, where a stroke
    // is drawn in the text's full colour.
    double textContrast(QRect place, const QColor &background) const
    {
        // 1 is the least a contrast ratio can be. The loops leave out two pixels on each side, so
        // that a border is not taken for ink: QRect's bottom is its last row, so a place with top
        // 10 and height 20 has bottom 29 and is read from row 12 to row 27.
        double strongest = 1;
        for (int y = place.top() + 2; y < place.bottom() - 1; ++y) {
            for (int x = place.left() + 2; x < place.right() - 1; ++x)
                strongest = std::max(strongest, contrastRatio(picture.pixelColor(x, y), background));
        }
        return strongest;
    }

    // How far a control's left edge stands out from the window beside it, across its middle.
    double edgeContrast(QRect place) const
    {
        const int middle = place.center().y();
        // Three pixels to the left must still be bare window, so a control needs that much room
        // beside it. The strongest of its first three columns counts, since a style may draw the
        // edge line a little way in.
        const QColor outside = picture.pixelColor(place.left() - 3, middle);
        double strongest = 1;
        for (int x = place.left(); x < place.left() + 3; ++x)
            strongest = std::max(strongest, contrastRatio(picture.pixelColor(x, middle), outside));
        return strongest;
    }

    // The colour of a control's left edge, a quarter of the way down: of its two outer columns, the one
    // that stands out more from the window beside it.
    QColor edgeColour(QRect place) const
    {
        const int down = place.top() + place.height() / 4;
        const QColor outside = picture.pixelColor(place.left() - 3, down);
        const QColor outer = picture.pixelColor(place.left(), down);
        const QColor inner = picture.pixelColor(place.left() + 1, down);
        return contrastRatio(outer, outside) >= contrastRatio(inner, outside) ? outer : inner;
    }

    // The colours beside a control's edge drawn in COLOUR on its left, a quarter of the way down: the
    // window outside, and inside, down the column next to the edge across the control's middle, what the
    // style paints there.
    QList<QColor> besideTheEdge(QRect place, const QColor &colour) const
    {
        const int down = place.top() + place.height() / 4;
        int inside = place.left();
        while (inside < place.right() && picture.pixelColor(inside, down) != colour)
            ++inside;
        while (inside < place.right() && picture.pixelColor(inside, down) == colour)
            ++inside;
        QList<QColor> beside { picture.pixelColor(place.left() - 3, down) };
        for (int y = down; y < place.bottom() - place.height() / 4; ++y)
            beside << picture.pixelColor(inside, y);
        return beside;
    }

    // How many columns wide a control's left edge is drawn in COLOUR.
    int edgeWidth(QRect place, const QColor &colour) const
    {
        // Counts the unbroken run of columns of exactly this colour from the left: a blended shade
        // ends it, so three columns of the colour and then the box's own give 3, and an edge whose
        // first column differs gives 0. The control's width bounds the run.
        int width = 0;
        while (
            width < place.width() && picture.pixelColor(place.left() + width, place.center().y()) == colour)
            ++width;
        return width;
    }

    grader window;
    QImage picture;
};

// A step of the desktop's, the user's or a platform theme's, as the program meets it.
enum class Step {
    DarkOn,
    DarkOff,
    HighContrastOn,
    HighContrastOff,
    ThemeChanged, // of which each window is told
    LightPaletteSet, // by a platform theme, over the application's (qt6ct, KDE's)
    DarkPaletteSet,
    StyleSheetSet, // by the user
    StyleSheetCleared,
    StyleReplaced, // by a platform theme (KDE's, when the user picks another style)
    PinkAccent, // chosen in GNOME's Appearance
    AccentGone, // as when the desktop stops publishing one
};

// What the window looks like after a step.
struct Look
{
    // The defaults describe the light look with the style's edges, so a table names only what
    // differs from it.
    bool dark = false;
    bool strongEdges = false;

    friend bool operator==(const Look &, const Look &) = default;
};

// Looks are compared by these words, so that a failed QCOMPARE prints what was seen and what was
// wanted.
QString describe(const Look &look)
{
    return QLatin1String(look.dark ? "dark" : "light")
        + QLatin1String(look.strongEdges ? ", with strong edges" : ", with the style's edges");
}

// Whose the application palette is.
enum class PaletteOf {
    Qt,
    Program,
    Platform, // the dark one a platform theme set
    LightPlatform, // the light one a platform theme set
};

const QPalette darkPaletteOfThePlatform(QColor(0x31, 0x36, 0x3b), QColor(0x20, 0x23, 0x26));
// Light, with dark text boxes, as some themes have: its text colour is not the window's.
QPalette lightPaletteWithDarkBoxes()
{
    QPalette palette(QColor(0xef, 0xf0, 0xf1), QColor(0xfc, 0xfc, 0xfc));
    palette.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
    palette.setColor(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    return palette;
}

// The changes of the application's palette and style that Qt reports while it lives.
struct LookChanges : QObject
{
    int seen = 0;

    LookChanges() { qApp->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool paletteChanged = event->type() == QEvent::ApplicationPaletteChange && watched == qApp;
        const bool styleChanged = event->type() == QEvent::StyleChange && watched->isWidgetType();
        seen += paletteChanged || styleChanged;
        return false;
    }
};

void take(Step step, DesktopAppearance &look, QWidget &window)
{
    switch (step) {
    case Step::DarkOn:
        look.followColourScheme(prefersDark);
        break;
    case Step::DarkOff:
        look.followColourScheme(noPreference);
        break;
    case Step::HighContrastOn:
        look.followContrast(highContrast);
        break;
    case Step::HighContrastOff:
        look.followContrast(normalContrast);
        break;
    case Step::ThemeChanged: {
        QEvent themeChange(QEvent::ThemeChange);
        QCoreApplication::sendEvent(window.windowHandle(), &themeChange);
        break;
    }
    case Step::LightPaletteSet:
        QApplication::setPalette(lightPaletteWithDarkBoxes());
        break;
    case Step::DarkPaletteSet:
        QApplication::setPalette(darkPaletteOfThePlatform);
        break;
    case Step::StyleSheetSet:
        qApp->setStyleSheet(QStringLiteral("QToolTip { color: black; }"));
        break;
    case Step::StyleSheetCleared:
        qApp->setStyleSheet(QString());
        break;
    case Step::StyleReplaced:
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        break;
    case Step::PinkAccent:
        look.followAccentColour(pink);
        break;
    case Step::AccentGone:
        look.followAccentColour(accentOf(-1, -1, -1));
        break;
    }
    // What the program takes up after Qt has dealt with the change.
    QCoreApplication::processEvents();
}

} // namespace

// What a decision says, in a failure's message.
char *toString(const AppearanceDecision &decision)
{
    const auto nameOf = [](const std::optional<QColor> &colour) {
        return colour ? colour->name() : QStringLiteral("none");
    };
    const QString edges = decision.edges
        ? QStringLiteral("%1, focus %2")
              .arg(QLatin1String(decision.edges->strong ? "strong" : "the style's"),
                  nameOf(decision.edges->focusAccent))
        : QStringLiteral("unchanged");
    const QString text = QStringLiteral("palette step %1, own accent %2, edges %3%4%5%6%7")
                             .arg(int(decision.palette))
                             .arg(nameOf(decision.ownPaletteAccent), edges,
                                 QLatin1String(decision.putEdgesStyleOver ? ", put over" : ""),
                                 QLatin1String(decision.repaint ? ", repainted" : ""),
                                 QLatin1String(decision.decideAgain ? ", decided again" : ""),
                                 QLatin1String(decision.showsDarkScheme ? ", dark scheme shown" : ""));
    return qstrdup(qPrintable(text));
}

// The desktop's colour scheme and contrast taken on by the program, and the grading window seen under them.
class DesktopAppearanceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void contrastIsMeasuredAsTheGuidelinesDo_data();
    void contrastIsMeasuredAsTheGuidelinesDo();

    void lookIsChosenByTheDesktopAndTheUser_data();
    void lookIsChosenByTheDesktopAndTheUser();

    void darkPaletteTextsReadAtHighContrast_data();
    void darkPaletteTextsReadAtHighContrast();

    void accentIsReadAsThePortalGivesIt_data();
    void accentIsReadAsThePortalGivesIt();
    void paletteFollowsTheColourScheme_data();
    void paletteFollowsTheColourScheme();
    void aDarkPaletteTheUserChoseIsKept();
    void aStyleSheetTheUserChoseIsKept();

    void gradingWindowIsSeenUnderEachLook_data();
    void gradingWindowIsSeenUnderEachLook();
    void strongEdgesFollowTheContrastBothWays();
    void edgesRunRoundEveryControl_data();
    void edgesRunRoundEveryControl();
    void focusIsSeenInEveryLook_data();
    void focusIsSeenInEveryLook();
    void focusFollowsTheAccentColour();
    void lookHoldsThroughEverySequence_data();
    void lookHoldsThroughEverySequence();
    void everyOrderOfTheFourLooksIsFollowed();

private:
    Look lookSeen(SeenGrader &seen);
    QPalette palette(PaletteOf paletteOf) const;

    QPalette qtPalette;
    // Kept as a name, since the style object itself is deleted when another replaces it; cleanup
    // makes a new one from the name.
    QString styleName;
};

void DesktopAppearanceTest::initTestCase()
{
    qtPalette = QApplication::palette();
    // The text cursor shown steadily, to be seen in every picture.
    QApplication::setCursorFlashTime(0);
    styleName = QApplication::style()->name();
    QVERIFY2(!isDarkWindow(qtPalette), "Qt gives a light palette here, as on GNOME");
}

// Each test starts from the look Qt gives.
void DesktopAppearanceTest::cleanup()
{
    // Goes first, because while a style sheet is set Qt keeps a style of its own around the
    // application's.
    qApp->setStyleSheet(QString());
    // A palette with no colour set makes Qt return to its own.
    QApplication::setPalette(QPalette());
    QApplication::setStyle(QStyleFactory::create(styleName));
}

// Figures published with the guidelines and by their checkers.
void DesktopAppearanceTest::contrastIsMeasuredAsTheGuidelinesDo_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("ratio");

    // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminances from 0 to 1: black
    // and white give 1.05 / 0.05 = 21, the greatest possible. The next row swaps the two colours,
    // which must not matter.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    // This grey and the next lie on either side of the 4.5 limit, at 4.54 and 4.48, so a small
    // error in the formula shows here.
    QTest::newRow("the lightest grey readable on white")
        << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("a grey a step lighter, no longer readable")
        << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("pure blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    QTest::newRow("one colour on itself") << QColor(0x24, 0x24, 0x24) << QColor(0x24, 0x24, 0x24) << 1.0;
}

void DesktopAppearanceTest::contrastIsMeasuredAsTheGuidelinesDo()
{
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(double, ratio);
    // Checkers give two decimals.
    QCOMPARE(std::round(contrastRatio(text, background) * 100) / 100, ratio);
}

void DesktopAppearanceTest::lookIsChosenByTheDesktopAndTheUser_data()
{
    using Palette = AppearanceDecision::Palette;
    QTest::addColumn<AppearanceSituation>("situation");
    QTest::addColumn<AppearanceDecision>("decision");
    const auto row = [](const char *name, AppearanceSituation situation, AppearanceDecision decision) {
        QTest::newRow(name) << situation << decision;
    };
    const QColor blue = defaultAccent;
    const QColor pinkAccent = *accentIn(pink);
    const DesktopWishes dark { .darkWanted = true };
    const DesktopWishes darkInPink { .darkWanted = true, .accent = pinkAccent };
    const DesktopWishes highContrast { .contrastWanted = true };
    const EdgesLook styles;
    const EdgesLook blueFocus { .focusAccent = blue };
    const EdgesLook strong { .strong = true, .focusAccent = blue };
    // The program's own dark palette, made with GNOME's blue, and its focus edge drawn by the edges style.
    const AppearanceSituation darkSet {
        .desktop = dark,
        .paletteDark = true,
        .paletteStillOwn = true,
        .edgesDrawn = blueFocus,
        .ownPaletteAccent = blue,
    };

    row("nothing asked: the focus edge in GNOME's blue", {},
        { .edges = blueFocus, .putEdgesStyleOver = true });
    row("nothing asked, the edges style there", { .edgesDrawn = blueFocus }, {});
    row("the accent colour changed on Qt's light palette",
        { .desktop = { .accent = pinkAccent }, .edgesDrawn = blueFocus },
        { .edges = EdgesLook { .focusAccent = pinkAccent }, .repaint = true });
    row("dark asked, Qt's palette light", { .desktop = dark },
        { .palette = Palette::SetOwnDark,
            .ownPaletteAccent = blue,
            .edges = blueFocus,
            .putEdgesStyleOver = true,
            .showsDarkScheme = true });
    row("dark asked, the own palette set already", darkSet,
        { .ownPaletteAccent = blue, .showsDarkScheme = true });
    row("dark asked, the accent colour changed: the palette and the focus edge made anew",
        { .desktop = darkInPink,
            .paletteDark = true,
            .paletteStillOwn = true,
            .edgesDrawn = blueFocus,
            .ownPaletteAccent = blue },
        { .palette = Palette::SetOwnDark,
            .ownPaletteAccent = pinkAccent,
            .edges = EdgesLook { .focusAccent = pinkAccent },
            .repaint = true,
            .showsDarkScheme = true });
    row("dark asked, the accent colour gone: GNOME's blue again",
        { .desktop = dark,
            .paletteDark = true,
            .paletteStillOwn = true,
            .edgesDrawn = EdgesLook { .focusAccent = pinkAccent },
            .ownPaletteAccent = pinkAccent },
        { .palette = Palette::SetOwnDark,
            .ownPaletteAccent = blue,
            .edges = blueFocus,
            .repaint = true,
            .showsDarkScheme = true });
    row("dark asked, the style replaced: the edges style over the new one",
        { .desktop = dark, .paletteDark = true, .paletteStillOwn = true, .ownPaletteAccent = blue },
        { .ownPaletteAccent = blue, .edges = blueFocus, .putEdgesStyleOver = true, .showsDarkScheme = true });
    row("dark asked, Qt's palette dark already: counted once, its accent left to it",
        { .desktop = darkInPink, .paletteDark = true }, { .showsDarkScheme = true });
    row("dark no longer asked: Qt's palette again",
        { .paletteDark = true, .paletteStillOwn = true, .edgesDrawn = blueFocus, .ownPaletteAccent = blue },
        { .palette = Palette::ResetToQts });
    row("the theme changed under the own palette: Qt's looked at afresh",
        { .desktop = dark,
            .paletteDark = true,
            .paletteStillOwn = true,
            .qtsPaletteMayHaveChanged = true,
            .edgesDrawn = blueFocus,
            .ownPaletteAccent = blue },
        { .palette = Palette::ResetToQts, .decideAgain = true });
    row("a palette set by a platform theme in place of the own: kept, no longer the program's",
        { .desktop = dark,
            .paletteDark = true,
            .qtsPaletteMayHaveChanged = true,
            .edgesDrawn = blueFocus,
            .ownPaletteAccent = blue },
        { .decideAgain = true });
    row("a dark palette of a platform theme's, dark asked: kept, with the style's focus edge",
        { .desktop = dark, .paletteDark = true, .edgesDrawn = blueFocus },
        { .edges = styles, .repaint = true, .showsDarkScheme = true });
    row("Qt's palette changing, the program's own not set: nothing to look at afresh",
        { .qtsPaletteMayHaveChanged = true, .edgesDrawn = blueFocus }, {});
    row("high contrast asked, no edges style yet", { .desktop = highContrast },
        { .edges = strong, .putEdgesStyleOver = true });
    row("GNOME's high contrast switch, where its portal publishes no contrast",
        { .desktop = { .gnomeHighContrast = true } }, { .edges = strong, .putEdgesStyleOver = true });
    row("high contrast asked, the edges style there", { .desktop = highContrast, .edgesDrawn = strong }, {});
    row("high contrast no longer asked", { .edgesDrawn = strong }, { .edges = blueFocus, .repaint = true });
    row("dark and high contrast asked", { .desktop = { .darkWanted = true, .contrastWanted = true } },
        { .palette = Palette::SetOwnDark,
            .ownPaletteAccent = blue,
            .edges = strong,
            .putEdgesStyleOver = true,
            .showsDarkScheme = true });
    row("the user's style sheet: all left to it",
        { .desktop = { .darkWanted = true, .contrastWanted = true }, .styleSheetSet = true }, {});
    row("a style sheet set over the program's look: all given back",
        { .desktop = { .darkWanted = true, .contrastWanted = true },
            .styleSheetSet = true,
            .paletteDark = true,
            .paletteStillOwn = true,
            .edgesDrawn = strong,
            .ownPaletteAccent = blue },
        { .palette = Palette::ResetToQts, .edges = styles, .repaint = true });
}

void DesktopAppearanceTest::lookIsChosenByTheDesktopAndTheUser()
{
    QFETCH(AppearanceSituation, situation);
    QFETCH(AppearanceDecision, decision);
    QCOMPARE(chooseAppearance(situation), decision);
}

void DesktopAppearanceTest::darkPaletteTextsReadAtHighContrast_data()
{
    QTest::addColumn<QPalette::ColorGroup>("group");
    QTest::addColumn<QPalette::ColorRole>("text");
    QTest::addColumn<QPalette::ColorRole>("background");
    QTest::addColumn<double>("least");

    // The chooser sets the program's dark palette with or without high contrast, so its texts are
    // held to 7:1 in both cases; only greyed ones may go down to 4.5:1.
    QTest::newRow("captions") << QPalette::Active << QPalette::WindowText << QPalette::Window
                              << highContrastText;
    QTest::newRow("scores") << QPalette::Active << QPalette::Text << QPalette::Base << highContrastText;
    QTest::newRow("buttons") << QPalette::Active << QPalette::ButtonText << QPalette::Button
                             << highContrastText;
    QTest::newRow("selected text") << QPalette::Active << QPalette::HighlightedText << QPalette::Highlight
                                   << highContrastText;
    QTest::newRow("an inactive window's scores")
        << QPalette::Inactive << QPalette::Text << QPalette::Base << highContrastText;
    QTest::newRow("greyed captions") << QPalette::Disabled << QPalette::WindowText << QPalette::Window
                                     << readableText;
    QTest::newRow("greyed buttons") << QPalette::Disabled << QPalette::ButtonText << QPalette::Button
                                    << readableText;
}

void DesktopAppearanceTest::darkPaletteTextsReadAtHighContrast()
{
    QFETCH(QPalette::ColorGroup, group);
    QFETCH(QPalette::ColorRole, text);
    QFETCH(QPalette::ColorRole, background);
    QFETCH(double, least);

    const QPalette dark = darkPalette();
    QVERIFY(isDarkWindow(dark));
    const double contrast = contrastRatio(dark.color(group, text), dark.color(group, background));
    QVERIFY2(contrast >= least, qPrintable(standingOut(QTest::currentDataTag(), contrast)));
}

void DesktopAppearanceTest::accentIsReadAsThePortalGivesIt_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QColor>("accent"); // invalid for no accent colour

    QTest::newRow("GNOME's pink") << pink << QColor::fromRgbF(0.835f, 0.380f, 0.600f);
    QTest::newRow("a component at 0, as in GNOME's yellow")
        << accentOf(0.784, 0.533, 0) << QColor::fromRgbF(0.784f, 0.533f, 0);
    QTest::newRow("components at 1") << paleYellow << QColor::fromRgbF(1, 1, 0.8f);
    // The portal's way of saying there is none.
    QTest::newRow("every component negative: no accent") << accentOf(-1, -1, -1) << QColor();
    QTest::newRow("one component negative: no accent") << accentOf(0.5, -0.1, 0.5) << QColor();
    QTest::newRow("a component above 1: no accent") << accentOf(0.5, 0.5, 1.01) << QColor();
    QTest::newRow("a component not a number: no accent")
        << accentOf(std::numeric_limits<double>::quiet_NaN(), 0.5, 0.5) << QColor();
    QTest::newRow("four components: no accent") << QVariant(QVariantList { 0.5, 0.5, 0.5, 1.0 }) << QColor();
    QTest::newRow("two components: no accent") << QVariant(QVariantList { 0.5, 0.5 }) << QColor();
    QTest::newRow("components of another type: no accent")
        << QVariant(QVariantList { QStringLiteral("0.5"), QStringLiteral("0.5"), QStringLiteral("0.5") })
        << QColor();
    QTest::newRow("a number: no accent") << QVariant(1u) << QColor();
    QTest::newRow("no components: no accent") << noAccent << QColor();
}

void DesktopAppearanceTest::accentIsReadAsThePortalGivesIt()
{
    QFETCH(QVariant, value);
    QFETCH(QColor, accent);
    QCOMPARE(accentIn(value).value_or(QColor()), accent);
}

void DesktopAppearanceTest::paletteFollowsTheColourScheme_data()
{
    QTest::addColumn<QVariantList>("schemes");
    QTest::addColumn<bool>("dark");

    QTest::newRow("dark") << QVariantList { prefersDark } << true;
    QTest::newRow("dark, then no preference") << QVariantList { prefersDark, noPreference } << false;
    QTest::newRow("dark, then light") << QVariantList { prefersDark, prefersLight } << false;
    QTest::newRow("light, then dark again")
        << QVariantList { prefersDark, prefersLight, prefersDark } << true;
    // The portal's type is an unsigned number; anything else is no colour scheme.
    QTest::newRow("a signed number") << QVariantList { QVariant(1) } << false;
    QTest::newRow("GNOME's own name") << QVariantList { QStringLiteral("prefer-dark") } << false;
    // A value of the wrong type leaves the last scheme in force: had it counted as 0, no
    // preference, the dark palette would be gone.
    QTest::newRow("dark, then a value of another type") << QVariantList { prefersDark, QVariant(0) } << true;
}

void DesktopAppearanceTest::paletteFollowsTheColourScheme()
{
    QFETCH(QVariantList, schemes);
    QFETCH(bool, dark);

    DesktopAppearance look;
    for (const QVariant &scheme : schemes)
        look.followColourScheme(scheme);
    // No events are processed in between, so the palette has to be in place when
    // followColourScheme returns.
    QCOMPARE(isDarkWindow(QApplication::palette()), dark);
    if (!dark) {
        // Qt's palette again, which follows the desktop from then on.
        QCOMPARE(QApplication::palette(), qtPalette);
        // Equal colours are not enough: a palette set by hand with Qt's colours would pass the
        // line above but leave this attribute on, and Qt would then no longer take up changes of
        // the desktop's palette.
        QVERIFY(!QCoreApplication::testAttribute(Qt::AA_SetPalette));
    }
}

// Breeze Dark, or a dark palette chosen in qt6ct, under a desktop that asks for dark too.
void DesktopAppearanceTest::aDarkPaletteTheUserChoseIsKept()
{
    QApplication::setPalette(QPalette(QColor(0x31, 0x36, 0x3b), QColor(0x20, 0x23, 0x26)));
    const QPalette chosen = QApplication::palette();
    DesktopAppearance look;
    look.followColourScheme(prefersDark);
    // Switching dark off must not give back a palette the program never set: it met a dark one and
    // left it alone.
    look.followColourScheme(noPreference);
    QCOMPARE(QApplication::palette(), chosen);
}

void DesktopAppearanceTest::aStyleSheetTheUserChoseIsKept()
{
    qApp->setStyleSheet(QStringLiteral("QWidget { background-color: white; color: #303030; }"));
    // Under a style sheet this is the style Qt wraps round the application's. The same pointer at
    // the end shows that no edges style was put over it.
    const QStyle *chosen = QApplication::style();
    DesktopAppearance look;
    look.followColourScheme(prefersDark);
    look.followContrast(highContrast);
    QCOMPARE(QApplication::palette(), qtPalette);
    QCOMPARE(QApplication::style(), chosen);
}

void DesktopAppearanceTest::gradingWindowIsSeenUnderEachLook_data()
{
    QTest::addColumn<QVariant>("scheme");
    QTest::addColumn<bool>("gnomeHighContrast");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<double>("leastTextContrast");

    QTest::newRow("light") << noPreference << false << false << readableText;
    QTest::newRow("dark") << prefersDark << false << true << readableText;
    QTest::newRow("high contrast") << noPreference << true << false << highContrastText;
    QTest::newRow("dark, high contrast") << prefersDark << true << true << highContrastText;
}

void DesktopAppearanceTest::gradingWindowIsSeenUnderEachLook()
{
    QFETCH(QVariant, scheme);
    QFETCH(bool, gnomeHighContrast);
    QFETCH(bool, dark);
    QFETCH(double, leastTextContrast);

    DesktopAppearance look;
    look.followColourScheme(scheme);
    look.followGnomeHighContrast(gnomeHighContrast);
    SeenGrader seen;
    QTest::keyClicks(seen.control("txtQuiz(0)"), QStringLiteral("8"));
    QTest::keyClick(seen.control("txtQuiz(0)"), Qt::Key_Tab);
    QTest::keyClicks(seen.control("txtQuiz(1)"), QStringLiteral("9"));
    QTest::mouseClick(seen.control("btnGrade"), Qt::LeftButton);
    seen.look();

    const QColor window = seen.windowColour();
    QCOMPARE(relativeLuminance(window) < 0.2, dark);

    // Captions on the window, scores on their boxes, captions on their buttons.
    const QRect box = seen.placeOf("txtQuiz(0)");
    const QRect button = seen.placeOf("btnExit");
    // Sampled to the right of the score: in a box 60 pixels wide, 20 right of the centre, while
    // the score itself is looked for in the left half.
    const QColor boxColour = seen.at(box.center() + QPoint(box.width() / 3, 0));
    // Four pixels in lies inside even a focused edge, three pixels wide, and outside the caption.
    const QColor buttonColour = seen.at(QPoint(button.left() + 4, button.top() + 4));
    const struct
    {
        const char *text;
        QRect place;
        QColor background;
    } texts[] = {
        { "the caption Quiz 1", seen.placeOf("Label1(0)"), window },
        { "the caption Course Grade", seen.placeOf("Label2"), window },
        { "the score", box.adjusted(0, 0, -box.width() / 2, 0), boxColour },
        { "Exit", button, buttonColour },
        { "the grade", seen.placeOf("lblGrade"), gradeBackground },
    };
    for (const auto &text : texts) {
        const double contrast = seen.textContrast(text.place, text.background);
        QVERIFY2(contrast >= leastTextContrast, qPrintable(standingOut(text.text, contrast)));
    }
    // The grade keeps its colour in every look.
    QCOMPARE(seen.at(seen.placeOf("lblGrade").topLeft() + QPoint(2, 2)), gradeBackground);

    // The style's own edges are fainter than 3:1, as strongEdgesFollowTheContrastBothWays checks,
    // so edges are held to that limit only under high contrast.
    if (!gnomeHighContrast)
        return;
    const struct
    {
        const char *control;
        QRect place;
    } edges[] = {
        { "a score box's edge", seen.placeOf("txtQuiz(1)") },
        { "a button's edge", seen.placeOf("btnExit") },
        { "the frame's edge", seen.placeOf("Frame1") },
    };
    for (const auto &edge : edges) {
        const double contrast = seen.edgeContrast(edge.place);
        QVERIFY2(contrast >= visibleEdge, qPrintable(standingOut(edge.control, contrast)));
    }
    // Compute has moved the focus to Clear, whose edge is drawn wider than Exit's.
    const QColor edgeColour = QApplication::palette().color(QPalette::WindowText);
    QCOMPARE_GT(seen.edgeWidth(seen.placeOf("btnClear"), edgeColour), seen.edgeWidth(button, edgeColour));
}

void DesktopAppearanceTest::strongEdgesFollowTheContrastBothWays()
{
    DesktopAppearance look;
    SeenGrader seen;
    const QRect box = seen.placeOf("txtQuiz(1)");
    const auto edgeNow = [&seen, box] {
        seen.look();
        return seen.edgeContrast(box);
    };
    const double faint = edgeNow();
    // The edge must start out faint, else the checks for a strong one would prove nothing.
    QCOMPARE_LT(faint, visibleEdge);

    look.followContrast(highContrast);
    QCOMPARE_GE(edgeNow(), visibleEdge);
    look.followContrast(normalContrast);
    // Exact equality of doubles holds here because the same pixels go through the same sums: the
    // very edge from before must be back, not just a fainter one.
    QCOMPARE(edgeNow(), faint);
    // GNOME's own switch, where its portal publishes no contrast.
    look.followGnomeHighContrast(true);
    QCOMPARE_GE(edgeNow(), visibleEdge);
    look.followGnomeHighContrast(false);
    QCOMPARE(edgeNow(), faint);
}

// Each edge the program draws is drawn whole, on all four sides of a control, as wide as it says; and the
// text cursor of the focused box, empty, stands clear of it.
void DesktopAppearanceTest::edgesRunRoundEveryControl_data()
{
    QTest::addColumn<QVariant>("scheme");
    QTest::addColumn<QVariant>("contrast");
    // Of a box, the box with the focus, a button and the frame.
    QTest::addColumn<QList<int>>("widths");

    QTest::newRow("high contrast: one pixel, three around the focus")
        << noPreference << highContrast << QList { 1, 3, 1, 1 };
    QTest::newRow("dark: the accent colour's two pixels around the focus alone")
        << prefersDark << normalContrast << QList { 0, 2, 0, 0 };
}

void DesktopAppearanceTest::edgesRunRoundEveryControl()
{
    QFETCH(QVariant, scheme);
    QFETCH(QVariant, contrast);
    QFETCH(QList<int>, widths);

    DesktopAppearance look;
    look.followColourScheme(scheme);
    look.followContrast(contrast);
    SeenGrader seen;
    seen.focus("txtQuiz(2)");
    seen.look();

    const QRect focused = seen.placeOf("txtQuiz(2)");
    const QColor edge = seen.at({ focused.left(), focused.top() + focused.height() / 4 });
    const char *controls[] = { "txtQuiz(0)", "txtQuiz(2)", "btnGrade", "Frame1" };
    for (int i = 0; i < 4; ++i) {
        const QRect place = seen.placeOf(controls[i]);
        // Counted from the outside in: across the middle of the top and bottom, and a quarter of the way
        // down the left and right, clear of the text and the text cursor.
        const int across = place.center().x();
        const int down = place.top() + place.height() / 4;
        const struct
        {
            const char *side;
            QPoint from;
            QPoint inwards;
        } sides[] = {
            { "left", { place.left(), down }, { 1, 0 } },
            { "right", { place.right(), down }, { -1, 0 } },
            { "top", { across, place.top() }, { 0, 1 } },
            { "bottom", { across, place.bottom() }, { 0, -1 } },
        };
        for (const auto &side : sides) {
            int width = 0;
            while (width < 10 && seen.at(side.from + width * side.inwards) == edge)
                ++width;
            const QString message = QString::asprintf(
                "the %s edge of %s is %d px wide, not %d", side.side, controls[i], width, widths[i]);
            QVERIFY2(width == widths[i], qPrintable(message));
        }
    }
    // Across the middle, where the cursor stands at the start of the box: the box's own colour between.
    const QPoint besideTheEdge(focused.left() + widths[1], focused.center().y());
    QVERIFY(seen.at(besideTheEdge) != QApplication::palette().color(QPalette::Text));
}

// Dark where the window's own colour is; strong edges where a score box and the frame stand out from it at
// 3:1.
Look DesktopAppearanceTest::lookSeen(SeenGrader &seen)
{
    QCoreApplication::processEvents();
    seen.look();
    return {
        .dark = relativeLuminance(seen.windowColour()) < 0.2,
        .strongEdges = seen.edgeContrast(seen.placeOf("txtQuiz(1)")) >= visibleEdge
            && seen.edgeContrast(seen.placeOf("Frame1")) >= visibleEdge,
    };
}

// The edge of the text box or button with the focus at 3:1 or more against what is painted beside it, the
// window and the control's face (WCAG 2.1, 1.4.11), whatever the look and the accent colour, and a
// selected text on the program's own palette as readable as its other texts.
void DesktopAppearanceTest::focusIsSeenInEveryLook_data()
{
    QTest::addColumn<QVariant>("scheme");
    QTest::addColumn<QVariant>("contrast");
    QTest::addColumn<QVariant>("accent");

    QTest::newRow("light") << noPreference << normalContrast << noAccent;
    QTest::newRow("light, GNOME's pink") << noPreference << normalContrast << pink;
    QTest::newRow("dark") << prefersDark << normalContrast << noAccent;
    QTest::newRow("high contrast") << noPreference << highContrast << noAccent;
    QTest::newRow("dark, high contrast") << prefersDark << highContrast << noAccent;
    QTest::newRow("dark, GNOME's pink") << prefersDark << normalContrast << pink;
    QTest::newRow("dark, Breeze's blue") << prefersDark << normalContrast << breezeBlue;
    QTest::newRow("dark, an accent too dark for a focus edge") << prefersDark << normalContrast << navy;
    QTest::newRow("dark, an accent too light for a selection") << prefersDark << normalContrast << paleYellow;
}

void DesktopAppearanceTest::focusIsSeenInEveryLook()
{
    QFETCH(QVariant, scheme);
    QFETCH(QVariant, contrast);
    QFETCH(QVariant, accent);

    DesktopAppearance look;
    look.followColourScheme(scheme);
    look.followContrast(contrast);
    look.followAccentColour(accent);
    SeenGrader seen;
    for (const char *control : { "txtQuiz(1)", "btnClear" }) {
        seen.focus(control);
        seen.look();
        const QRect place = seen.placeOf(control);
        const QColor edge = seen.edgeColour(place);
        for (const QColor &beside : seen.besideTheEdge(place, edge)) {
            const double standing = contrastRatio(edge, beside);
            const QString message = QString::asprintf("the focused %s's edge, %s, against %s: %.2f:1",
                control, qPrintable(edge.name()), qPrintable(beside.name()), standing);
            QVERIFY2(standing >= visibleEdge, qPrintable(message));
        }
    }
    // Where the palette is the program's.
    if (!isDarkWindow(QApplication::palette()))
        return;
    const QPalette palette = QApplication::palette();
    const double selected
        = contrastRatio(palette.color(QPalette::HighlightedText), palette.color(QPalette::Highlight));
    QVERIFY2(selected >= highContrastText, qPrintable(standingOut("a selected text", selected)));
}

// Under the program's own dark palette the focus edge and the selection take the accent's hue, and follow
// each change; a dark palette of the platform's keeps its own.
void DesktopAppearanceTest::focusFollowsTheAccentColour()
{
    DesktopAppearance look;
    look.followColourScheme(prefersDark);
    SeenGrader seen;
    seen.focus("txtQuiz(1)");
    const auto hueOf = [](const QVariant &accent) {
        const QVariantList rgb = accent.toList();
        return QColor::fromRgbF(rgb[0].toFloat(), rgb[1].toFloat(), rgb[2].toFloat()).hslHue();
    };
    const auto focusHue = [&seen] {
        seen.look();
        return seen.edgeColour(seen.placeOf("txtQuiz(1)")).hslHue();
    };
    const auto selectionHue = [] { return QApplication::palette().color(QPalette::Highlight).hslHue(); };
    // Lightened or darkened, a shade keeps its hue but for rounding.
    constexpr int leeway = 4;

    QCOMPARE_LE(std::abs(focusHue() - defaultAccent.hslHue()), leeway);
    for (const QVariant &accent : { pink, breezeBlue, navy }) {
        look.followAccentColour(accent);
        QCOMPARE_LE(std::abs(focusHue() - hueOf(accent)), leeway);
        QCOMPARE_LE(std::abs(selectionHue() - hueOf(accent)), leeway);
    }
    // Out of range: no accent colour, for which GNOME's blue stands.
    look.followAccentColour(accentOf(1.5, 0, 0));
    QCOMPARE_LE(std::abs(focusHue() - defaultAccent.hslHue()), leeway);

    QApplication::setPalette(darkPaletteOfThePlatform);
    QCoreApplication::processEvents();
    const QColor platformsSelection = QApplication::palette().color(QPalette::Highlight);
    look.followAccentColour(pink);
    QCOMPARE(QApplication::palette().color(QPalette::Highlight), platformsSelection);
}

QPalette DesktopAppearanceTest::palette(PaletteOf paletteOf) const
{
    switch (paletteOf) {
    case PaletteOf::Qt:
        return qtPalette;
    case PaletteOf::Program:
        return darkPalette();
    case PaletteOf::Platform:
        return darkPaletteOfThePlatform;
    case PaletteOf::LightPlatform:
        return lightPaletteWithDarkBoxes();
    }
    Q_UNREACHABLE();
}

void DesktopAppearanceTest::lookHoldsThroughEverySequence_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<Look>("look");
    QTest::addColumn<PaletteOf>("paletteOf");
    const auto row = [](const char *name, QList<Step> steps, Look look, PaletteOf paletteOf) {
        QTest::newRow(name) << steps << look << paletteOf;
    };
    const Look light;
    const Look dark { .dark = true };
    const Look strongEdges { .strongEdges = true };
    const Look darkWithStrongEdges { .dark = true, .strongEdges = true };
    using enum Step;

    row("dark on, the theme changed, dark off", { DarkOn, ThemeChanged, DarkOff }, light, PaletteOf::Qt);
    row("dark on, the theme changed", { DarkOn, ThemeChanged }, dark, PaletteOf::Program);
    row("a non-blue accent under dark, the theme changed, dark off",
        { DarkOn, PinkAccent, ThemeChanged, DarkOff }, light, PaletteOf::Qt);
    row("a non-blue accent, then dark, the theme changed twice, dark off",
        { PinkAccent, DarkOn, ThemeChanged, ThemeChanged, DarkOff }, light, PaletteOf::Qt);
    row("a non-blue accent gone under dark, the theme changed, dark off",
        { DarkOn, PinkAccent, AccentGone, ThemeChanged, DarkOff }, light, PaletteOf::Qt);
    row("a light palette set by the platform while dark: dark again", { DarkOn, LightPaletteSet }, dark,
        PaletteOf::Program);
    row("a dark palette set by the platform while dark: kept after dark is off",
        { DarkOn, DarkPaletteSet, DarkOff }, dark, PaletteOf::Platform);
    row("a style sheet set over dark and high contrast: all left to it",
        { DarkOn, HighContrastOn, StyleSheetSet }, light, PaletteOf::Qt);
    row("the style sheet cleared: dark and high contrast again",
        { DarkOn, HighContrastOn, StyleSheetSet, StyleSheetCleared }, darkWithStrongEdges,
        PaletteOf::Program);
    row("high contrast on a light palette with dark boxes: the edges in the window's text colour",
        { HighContrastOn, LightPaletteSet }, strongEdges, PaletteOf::LightPlatform);
    row("high contrast on, the style replaced: strong edges over the new one",
        { HighContrastOn, StyleReplaced }, strongEdges, PaletteOf::Qt);
    row("high contrast on, the style replaced, off", { HighContrastOn, StyleReplaced, HighContrastOff },
        light, PaletteOf::Qt);
    row("high contrast on, the style replaced, off and on",
        { HighContrastOn, StyleReplaced, HighContrastOff, HighContrastOn }, strongEdges, PaletteOf::Qt);
    row("high contrast on and off, the style replaced, on",
        { HighContrastOn, HighContrastOff, StyleReplaced, HighContrastOn }, strongEdges, PaletteOf::Qt);
    row("the style replaced twice under dark and high contrast",
        { DarkOn, HighContrastOn, StyleReplaced, StyleReplaced }, darkWithStrongEdges, PaletteOf::Program);
}

void DesktopAppearanceTest::lookHoldsThroughEverySequence()
{
    QFETCH(QList<Step>, steps);
    QFETCH(Look, look);
    QFETCH(PaletteOf, paletteOf);

    DesktopAppearance appearance;
    SeenGrader seen;
    for (const Step step : steps)
        take(step, appearance, seen.window);
    QCOMPARE(describe(lookSeen(seen)), describe(look));
    QCOMPARE(QApplication::palette().color(QPalette::Window), palette(paletteOf).color(QPalette::Window));

    // And holds still: the program does not take its own changes for the desktop's, over and over.
    LookChanges changes;
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    QCOMPARE(changes.seen, 0);
}

void DesktopAppearanceTest::everyOrderOfTheFourLooksIsFollowed()
{
    const struct
    {
        const char *name;
        QVariant scheme;
        QVariant contrast;
        Look look;
    } looks[] = {
        { "light", noPreference, normalContrast, {} },
        { "dark", prefersDark, normalContrast, { .dark = true } },
        { "high contrast", noPreference, highContrast, { .strongEdges = true } },
        { "dark, high contrast", prefersDark, highContrast, { .dark = true, .strongEdges = true } },
    };
    // Has to start in ascending order: next_permutation goes through the remaining orders from
    // there and returns false after the last. Four looks give 24 orders, in which each look comes
    // right after each other one at some point.
    std::array order { 0, 1, 2, 3 };
    do {
        DesktopAppearance appearance;
        SeenGrader seen;
        QString path;
        for (const int index : order) {
            const auto &wanted = looks[index];
            appearance.followColourScheme(wanted.scheme);
            appearance.followContrast(wanted.contrast);
            // The way taken shows in a failure's message.
            path += QLatin1String(wanted.name) + QStringLiteral(" > ");
            QCOMPARE(path + describe(lookSeen(seen)), path + describe(wanted.look));
        }
        // Qt Test calls cleanup only after the whole function; without this call the next order
        // would start from the last look of this one.
        cleanup();
    } while (std::next_permutation(order.begin(), order.end()));
}

QTEST_MAIN(DesktopAppearanceTest)
#include "tst_desktop_appearance.moc"
