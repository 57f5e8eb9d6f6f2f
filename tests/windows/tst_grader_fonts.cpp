#include "grader_expectations.h"
#include "seen_text.h"
#include "windows/grader.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>
#include <functional>
#include <iterator>
#include <optional>

namespace {

constexpr qreal standardPoints = 9;

// The screens the test runs on, set up for the offscreen platform by screens.json: on the large one no
// font here makes the window too large, on the small one the largest do, and the tiny one has less room
// than even the standard window.
constexpr QSize largeScreen(1920, 1200);
constexpr QSize smallScreen(1024, 768);
constexpr QSize tinyScreen(400, 240);

QFont dejaVuSans(qreal points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return font;
}

// A size in pixels, as some desktops give their fonts: 20 px is 15 points at 96 dots per inch.
QFont dejaVuSansInPixels(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return font;
}

// The scores that earn each grade word from the first box alone: 45, 40 and 35 average 9, 8 and 7.
const std::pair<QString, QString> gradings[] = { { QStringLiteral("45"), expected::gradeWords[0] },
    { QStringLiteral("40"), expected::gradeWords[1] }, { QStringLiteral("35"), expected::gradeWords[2] },
    { QStringLiteral("1"), expected::gradeWords[3] } };

// A text is drawn at the user's size where it fits its place, otherwise at the largest size that fits; the
// size seen may be this far from it either way.
constexpr qreal pointsLeeway = 0.5;
constexpr qreal pointStep = 0.05;
constexpr int clearance = 1;

// The place a control draws its text in: a button's caption area inside its bevel, a label's contents.
// Nothing else here shrinks its text: a score box scrolls.
std::optional<QRect> textPlace(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->contentsRect();
    return std::nullopt;
}

// Whether `text` in `font` fits `place`, as its lines' advance and height measure it, a pixel clear of its
// right edge, where ink that touches looks cut: on one line, or where `wraps`, broken at its spaces onto as
// few lines as its width allows.
bool fitsAt(const QFont &font, const QString &text, const QRect &place, bool wraps)
{
    const QFontMetricsF metrics(font);
    const qreal width = place.width() - clearance;
    const QStringList words = wraps ? text.split(QLatin1Char(' ')) : QStringList { text };
    int lines = 0;
    QString line;
    for (const QString &word : words) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) <= width) {
            line = longer;
            continue;
        }
        if (metrics.horizontalAdvance(word) > width)
            return false;
        line = word;
        ++lines;
    }
    return metrics.height() + (lines - 1) * metrics.lineSpacing() <= place.height();
}

// The size in points `text` is drawn at in `control` under a user's font of `userPoints`.
qreal sizeToDrawAt(const QWidget *control, const QString &text, qreal userPoints)
{
    const std::optional<QRect> place = textPlace(control);
    if (!place)
        return userPoints;
    const bool wraps = qobject_cast<const QPushButton *>(control);
    QFont font = control->font();
    qreal points = userPoints;
    for (; points > pointStep; points -= pointStep) {
        font.setPointSizeF(points);
        if (fitsAt(font, text, *place, wraps))
            break;
    }
    return points;
}

auto keepDesktopLook()
{
    return qScopeGuard([font = QApplication::font(), styleSheet = qApp->styleSheet()] {
        qApp->setStyleSheet(styleSheet);
        QApplication::setFont(font);
    });
}

using Change = std::function<void(QWidget *window)>;

} // namespace

Q_DECLARE_METATYPE(Change)

// The grading window under the font the user chose: its layout magnified by the ratio of that font to the
// standard one, within the screen's room, and every text at the user's size where it fits.
class GraderFontsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void magnifiesWithTheUserFont_data();
    void magnifiesWithTheUserFont();
    void staysWithinTheScreen_data();
    void staysWithinTheScreen();
    void keepsEdgesInLine_data();
    void keepsEdgesInLine();
    void followsChangesWhileOpen_data();
    void followsChangesWhileOpen();

private:
    QScreen *screenOfSize(QSize size) const;
    bool open(QSize screenSize);
    template <typename Widget = QWidget> Widget *control(const char *name) const
    {
        auto *found = window->findChild<Widget *>(QLatin1StringView(name));
        Q_ASSERT_X(found, "GraderFontsTest::control", name);
        return found;
    }
    QString grade(const QString &score);
    QString whyATextIsNotAtItsSize(qreal userPoints);
    QString whyNotAtItsSize(const QImage &picture, const QWidget *control, const QString &text,
        const QColor &ink, const QColor &background, qreal userPoints);
    QString whyTheFrameDoesNotFillTheScreen() const;

    QPointer<grader> window;
};

void GraderFontsTest::initTestCase()
{
    QVERIFY2(screenOfSize(largeScreen) && screenOfSize(smallScreen) && screenOfSize(tinyScreen),
        "runs on the offscreen screens of screens.json: QT_QPA_PLATFORM=offscreen:configfile=screens.json");
}

void GraderFontsTest::cleanup()
{
    delete window;
}

QScreen *GraderFontsTest::screenOfSize(QSize size) const
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->size() == size)
            return screen;
    }
    return nullptr;
}

bool GraderFontsTest::open(QSize screenSize)
{
    QScreen *screen = screenOfSize(screenSize);
    window = new grader;
    window->setScreen(screen);
    window->move(screen->availableGeometry().topLeft());
    window->show();
    return QTest::qWaitForWindowActive(window);
}

// Grades `score` in the first box alone and says which word the window showed.
QString GraderFontsTest::grade(const QString &score)
{
    auto *box = control<QLineEdit>("txtQuiz(0)");
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, score);
    QTest::mouseClick(control<QPushButton>("btnGrade"), Qt::LeftButton);
    return control<QLabel>("lblGrade")->text();
}

QString GraderFontsTest::whyNotAtItsSize(const QImage &picture, const QWidget *control, const QString &text,
    const QColor &ink, const QColor &background, qreal userPoints)
{
    const SeenText seen = seeText(picture, control, text, ink, background);
    if (!seen.whyNotWhole.isEmpty())
        return QStringLiteral("%1 \"%2\": %3").arg(control->objectName(), text, seen.whyNotWhole);
    const qreal wanted = sizeToDrawAt(control, text, userPoints);
    for (const qreal points : seen.linePoints) {
        if (std::abs(points - wanted) > pointsLeeway)
            return QStringLiteral("%1 \"%2\" is drawn at %3 points, not at %4")
                .arg(control->objectName(), text)
                .arg(points, 0, 'f', 2)
                .arg(wanted, 0, 'f', 2);
    }
    return {};
}

// Every caption, every grade word and a score in its box.
QString GraderFontsTest::whyATextIsNotAtItsSize(qreal userPoints)
{
    const QImage captions = window->grab().toImage();
    for (const expected::Control &expected : expected::graderControls) {
        if (expected.caption.isEmpty())
            continue;
        const QWidget *shown = control(expected.name);
        const auto [ink, background] = captionColours(shown);
        const QString why = whyNotAtItsSize(captions, shown, expected.caption, ink, background, userPoints);
        if (!why.isEmpty())
            return why;
    }
    for (const auto &[score, word] : gradings) {
        if (const QString shown = grade(score); shown != word)
            return QStringLiteral("%1 is graded \"%2\", not \"%3\"").arg(score, shown, word);
        const QImage graded = window->grab().toImage();
        const QWidget *box = control("txtQuiz(0)");
        const QPalette &boxColours = box->palette();
        QString why = whyNotAtItsSize(graded, box, score, boxColours.color(QPalette::Text),
            boxColours.color(QPalette::Base), userPoints);
        if (why.isEmpty()) {
            why = whyNotAtItsSize(
                graded, control("lblGrade"), word, Qt::black, expected::gradeBackground, userPoints);
        }
        if (!why.isEmpty())
            return why;
    }
    return {};
}

void GraderFontsTest::magnifiesWithTheUserFont_data()
{
    QTest::addColumn<QFont>("userFont");
    QTest::addColumn<qreal>("userPoints");
    QTest::addColumn<QSize>("clientArea");

    QTest::newRow("standard: 9 pt") << dejaVuSans(9) << 9.0 << QSize(451, 258);
    QTest::newRow("smaller: 7 pt, never below the standard") << dejaVuSans(7) << 7.0 << QSize(451, 258);
    QTest::newRow("10 pt") << dejaVuSans(10) << 10.0 << QSize(501, 287);
    QTest::newRow("11 pt") << dejaVuSans(11) << 11.0 << QSize(551, 315);
    QTest::newRow("14 pt") << dejaVuSans(14) << 14.0 << QSize(702, 401);
    QTest::newRow("18 pt") << dejaVuSans(18) << 18.0 << QSize(902, 516);
    QTest::newRow("24 pt") << dejaVuSans(24) << 24.0 << QSize(1203, 688);
    QTest::newRow("20 px") << dejaVuSansInPixels(20) << 15.0 << QSize(752, 430);
}

void GraderFontsTest::magnifiesWithTheUserFont()
{
    QFETCH(QFont, userFont);
    QFETCH(qreal, userPoints);
    QFETCH(QSize, clientArea);
    const auto restore = keepDesktopLook();

    QApplication::setFont(userFont);
    QVERIFY(open(largeScreen));
    QCOMPARE(window->size(), clientArea);

    // Every place and size magnified alike, to the pixel that rounding may give or take.
    const qreal magnification = std::max(userPoints, standardPoints) / standardPoints;
    for (const expected::Control &expected : expected::graderControls) {
        const QRect place = control(expected.name)->geometry();
        const QRectF wanted(
            QPointF(expected.place.topLeft()) * magnification, QSizeF(expected.place.size()) * magnification);
        const QRectF aroundPlace = QRectF(place).adjusted(-1, -1, 1, 1);
        const QString seen = QStringLiteral("%1 is at %2,%3 %4x%5")
                                 .arg(expected.name)
                                 .arg(place.x())
                                 .arg(place.y())
                                 .arg(place.width())
                                 .arg(place.height());
        QVERIFY2(aroundPlace.contains(wanted) && wanted.adjusted(-1, -1, 1, 1).contains(QRectF(place)),
            qPrintable(seen));
    }

    const QString why = whyATextIsNotAtItsSize(userPoints);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

// The window and its frame as large as the screen's free area allows in one direction at least.
QString GraderFontsTest::whyTheFrameDoesNotFillTheScreen() const
{
    const QSize frame = window->frameGeometry().size();
    const QSize room = window->screen()->availableGeometry().size();
    if (frame.width() > room.width() || frame.height() > room.height())
        return QStringLiteral("the window's frame, %1x%2, is larger than the screen's room, %3x%4")
            .arg(frame.width())
            .arg(frame.height())
            .arg(room.width())
            .arg(room.height());
    if (frame.width() < room.width() - 1 && frame.height() < room.height() - 1)
        return QStringLiteral("the window's frame, %1x%2, could be larger in the screen's room, %3x%4")
            .arg(frame.width())
            .arg(frame.height())
            .arg(room.width())
            .arg(room.height());
    return {};
}

void GraderFontsTest::staysWithinTheScreen_data()
{
    QTest::addColumn<QSize>("screenSize");
    QTest::addColumn<QFont>("userFont");
    QTest::addColumn<QSize>("clientArea"); // empty where the screen decides

    QTest::newRow("18 pt on 1024x768: fits") << smallScreen << dejaVuSans(18) << QSize(902, 516);
    QTest::newRow("24 pt on 1024x768: as large as fits") << smallScreen << dejaVuSans(24) << QSize();
    QTest::newRow("48 pt on 1024x768: as large as fits") << smallScreen << dejaVuSans(48) << QSize();
    // Smaller than the standard, its texts would have to shrink below the user's size.
    QTest::newRow("9 pt on 400x240: never below the standard")
        << tinyScreen << dejaVuSans(9) << expected::graderClientArea;
    QTest::newRow("14 pt on 400x240: never below the standard")
        << tinyScreen << dejaVuSans(14) << expected::graderClientArea;
}

void GraderFontsTest::staysWithinTheScreen()
{
    QFETCH(QSize, screenSize);
    QFETCH(QFont, userFont);
    QFETCH(QSize, clientArea);
    const auto restore = keepDesktopLook();

    QApplication::setFont(userFont);
    QVERIFY(open(screenSize));
    if (clientArea.isValid()) {
        QCOMPARE(window->size(), clientArea);
    } else {
        const QString why = whyTheFrameDoesNotFillTheScreen();
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // Shrunk to fit as they would be in a window of the standard size.
    const QString why = whyAGraderCaptionIsNotSeenWhole(window->grab().toImage(), window);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

void GraderFontsTest::keepsEdgesInLine_data()
{
    QTest::addColumn<QFont>("userFont");

    // Half points magnify the layout by fractions at which a control's own size and its edges round
    // apart.
    QTest::newRow("10.5 pt") << dejaVuSans(10.5);
    QTest::newRow("13.5 pt") << dejaVuSans(13.5);
    QTest::newRow("17.5 pt") << dejaVuSans(17.5);
}

// Edges that meet in the design, as the grade label's bottom and the buttons' do, meet in the window at
// every font, to the pixel.
void GraderFontsTest::keepsEdgesInLine()
{
    QFETCH(QFont, userFont);
    const auto restore = keepDesktopLook();

    QApplication::setFont(userFont);
    QVERIFY(open(largeScreen));
    const struct
    {
        const char *name;
        int (*of)(const QRect &);
    } edges[] = {
        { "left", [](const QRect &place) { return place.left(); } },
        { "top", [](const QRect &place) { return place.top(); } },
        { "right", [](const QRect &place) { return place.left() + place.width(); } },
        { "bottom", [](const QRect &place) { return place.top() + place.height(); } },
    };
    const auto &controls = expected::graderControls;
    for (auto one = controls.begin(); one != controls.end(); ++one) {
        for (auto other = std::next(one); other != controls.end(); ++other) {
            const QWidget *first = control(one->name);
            const QWidget *second = control(other->name);
            if (first->parentWidget() != second->parentWidget())
                continue;
            for (const auto &[edge, of] : edges) {
                if (of(one->place) != of(other->place))
                    continue;
                const int seen = of(first->geometry());
                const int otherSeen = of(second->geometry());
                QString apart = QStringLiteral("the %1 edges of %2 and %3 are at %4 and %5");
                apart = apart.arg(QLatin1StringView(edge), one->name, other->name).arg(seen).arg(otherSeen);
                QVERIFY2(seen == otherSeen, qPrintable(apart));
            }
        }
    }
}

void GraderFontsTest::followsChangesWhileOpen_data()
{
    QTest::addColumn<QFont>("fontAtStart");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QSize>("clientArea"); // empty where the screen decides
    QTest::addColumn<qreal>("userPoints");

    QTest::newRow("the desktop font grows")
        << dejaVuSans(9) << Change([](QWidget *) { QApplication::setFont(dejaVuSans(18)); })
        << QSize(902, 516) << 18.0;
    QTest::newRow("the desktop font shrinks back")
        << dejaVuSans(18) << Change([](QWidget *) { QApplication::setFont(dejaVuSans(9)); })
        << QSize(451, 258) << 9.0;
    const QString largerSheet = QStringLiteral("QWidget { font: 14pt \"DejaVu Sans\"; }");
    QTest::newRow("a style sheet sets a larger font")
        << dejaVuSans(9) << Change([largerSheet](QWidget *) { qApp->setStyleSheet(largerSheet); })
        << QSize(702, 401) << 14.0;
    QTest::newRow("the window moves to a smaller screen") << dejaVuSans(24) << Change([this](QWidget *moved) {
        QScreen *small = screenOfSize(smallScreen);
        moved->setScreen(small);
        moved->move(small->availableGeometry().topLeft());
    }) << QSize() << 0.0;
}

void GraderFontsTest::followsChangesWhileOpen()
{
    QFETCH(QFont, fontAtStart);
    QFETCH(Change, change);
    QFETCH(QSize, clientArea);
    QFETCH(qreal, userPoints);
    const auto restore = keepDesktopLook();

    QApplication::setFont(fontAtStart);
    QVERIFY(open(largeScreen));
    change(window);
    if (clientArea.isValid()) {
        QVERIFY(QTest::qWaitFor([&] { return window->size() == clientArea; }));
        const QString why = whyATextIsNotAtItsSize(userPoints);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    } else {
        QVERIFY(QTest::qWaitFor([&] { return whyTheFrameDoesNotFillTheScreen().isEmpty(); }));
    }
}

QTEST_MAIN(GraderFontsTest)
#include "tst_grader_fonts.moc"
