/*
 * Checks how a text-scaling factor is read from a QVariant and how the application font is scaled
 * by it. The first tests call factorIn and scaled directly; the later ones pass values to a
 * DesktopTextScale through follow and look at the font the application ends up with. An event
 * filter on qApp records the size at each font change, and init resets the font before it starts
 * recording, so a test sees just the changes it causes itself.
 */
#include "desktop/desktop_text_scale.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWindow>
#include <QtTest>
#include <limits>

namespace {

QFont dejaVuSans(qreal points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return font;
}

} // namespace

// Every application font the program sets, by its size in points.
class FontSizesSeen : public QObject
{
public:
    // In the order they were set, so a missing, extra or misplaced change fails the comparison as
    // a wrong size does.
    QList<qreal> sizes;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter on qApp is shown the events of other objects in the main thread as well.
        // Without the check on watched, the same change told to another object would be counted
        // again.
        if (event->type() == QEvent::ApplicationFontChange && watched == qApp)
            sizes << QApplication::font().pointSizeF();
        // The base class returns false, so events are observed here and still go on to their
        // receivers.
        return QObject::eventFilter(watched, event);
    }
};

// GNOME's text-scaling factor, as the portal hands it, and the application font scaled by it.
class DesktopTextScaleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void factorIsTakenFromTheValue_data();
    void factorIsTakenFromTheValue();
    void fontIsScaledInItsOwnUnit_data();
    void fontIsScaledInItsOwnUnit();

    void eachFactorScalesTheDesktopFont_data();
    void eachFactorScalesTheDesktopFont();
    void aFontTheDesktopSetsIsScaledToo();
    void aThemeChangeScalesTheThemesFont();

private:
    FontSizesSeen seen;
    // The unscaled base of the expected sizes. It is read once from the system font, which
    // QApplication::setFont does not alter.
    QFont desktopFont;

    QList<qreal> timesDesktopFont(const QList<qreal> &factors) const;
};

void DesktopTextScaleTest::initTestCase()
{
    desktopFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The sizes seen are compared in points.
    QVERIFY(desktopFont.pointSizeF() > 0);
}

void DesktopTextScaleTest::init()
{
    // Undoes the font left by the test before. This has to come before the list is cleared and the
    // filter installed, or the reset itself could be recorded as a change.
    QApplication::setFont(desktopFont);
    seen.sizes.clear();
    qApp->installEventFilter(&seen);
}

void DesktopTextScaleTest::cleanup()
{
    qApp->removeEventFilter(&seen);
}

QList<qreal> DesktopTextScaleTest::timesDesktopFont(const QList<qreal> &factors) const
{
    QList<qreal> sizes;
    for (const qreal factor : factors)
        sizes << desktopFont.pointSizeF() * factor;
    return sizes;
}

void DesktopTextScaleTest::factorIsTakenFromTheValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<std::optional<double>>("factor");

    QTest::newRow("larger than the desktop's font") << QVariant(1.25) << std::optional(1.25);
    QTest::newRow("smaller than the desktop's font") << QVariant(0.75) << std::optional(0.75);
    // A positive finite number outside the range is brought to the nearest bound, 0.01 to 0.5 and
    // 1e300 to 3.0.
    QTest::newRow("below GNOME's range, at its least") << QVariant(0.01) << std::optional(0.5);
    QTest::newRow("above GNOME's range, at its most") << QVariant(1e300) << std::optional(3.0);
    // Zero and negative numbers give no factor at all; they are not raised to 0.5 as 0.01 is.
    QTest::newRow("zero") << QVariant(0.0) << std::optional<double>();
    QTest::newRow("negative") << QVariant(-1.25) << std::optional<double>();
    // NaN compares false with every bound, so a check for value <= 0 would not catch it.
    QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN())
                                  << std::optional<double>();
    QTest::newRow("infinite") << QVariant(std::numeric_limits<double>::infinity()) << std::optional<double>();
    // QVariant(2) holds an int. QVariant could convert it, or the text in the next row, to a
    // double, but neither is accepted.
    QTest::newRow("a whole number, not GNOME's type") << QVariant(2) << std::optional<double>();
    QTest::newRow("a number as text") << QVariant(QStringLiteral("1.25")) << std::optional<double>();
    QTest::newRow("no value") << QVariant() << std::optional<double>();
}

void DesktopTextScaleTest::factorIsTakenFromTheValue()
{
    QFETCH(QVariant, value);
    QFETCH(std::optional<double>, factor);
    QCOMPARE(DesktopTextScale::factorIn(value), factor);
}

void DesktopTextScaleTest::fontIsScaledInItsOwnUnit_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<double>("factor");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<int>("pixels");

    QFont inPixels(QStringLiteral("DejaVu Sans"));
    inPixels.setPixelSize(13);

    // QFont keeps its size in one unit and reports -1 for the other, so -1 shows that the unit was
    // not changed. 9 points times 1.25 is 11.25.
    QTest::newRow("points, kept to the fraction") << dejaVuSans(9) << 1.25 << 11.25 << -1;
    // Pixel sizes are whole numbers: 13 times 1.25 is 16.25, which becomes 16.
    QTest::newRow("pixels, to the nearest") << inPixels << 1.25 << -1.0 << 16;
}

void DesktopTextScaleTest::fontIsScaledInItsOwnUnit()
{
    QFETCH(QFont, font);
    QFETCH(double, factor);
    QFETCH(qreal, points);
    QFETCH(int, pixels);

    const QFont scaled = DesktopTextScale::scaled(font, factor);
    QCOMPARE(scaled.pointSizeF(), points);
    QCOMPARE(scaled.pixelSize(), pixels);
    QCOMPARE(scaled.family(), font.family());
}

void DesktopTextScaleTest::eachFactorScalesTheDesktopFont_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QList<qreal>>("factorsSet");

    // Each factor applies to the desktop's own size, not to the size already scaled: a 10-point
    // font goes to 12.5 and then 15, not 18.75.
    QTest::newRow("larger, then larger still") << QVariantList { 1.25, 1.5 } << QList<qreal> { 1.25, 1.5 };
    QTest::newRow("1 at first: the desktop's font left alone")
        << QVariantList { 1.0, 1.5 } << QList<qreal> { 1.5 };
    // The program has taken the font over by then, and Qt no longer sets it.
    QTest::newRow("back to 1: the desktop's own size")
        << QVariantList { 1.25, 1.0 } << QList<qreal> { 1.25, 1.0 };
    QTest::newRow("a value that is no factor changes nothing")
        << QVariantList { 1.25, 0.0, QStringLiteral("1.5"), 1.75 } << QList<qreal> { 1.25, 1.75 };
}

void DesktopTextScaleTest::eachFactorScalesTheDesktopFont()
{
    QFETCH(QVariantList, values);
    QFETCH(QList<qreal>, factorsSet);

    // Created after init has installed the filter, so a font change made by the constructor would
    // be recorded too.
    DesktopTextScale textScale;
    for (const QVariant &value : values)
        textScale.follow(value);
    QCOMPARE(seen.sizes, timesDesktopFont(factorsSet));
}

// As qt6ct sets it when its settings change: the desktop's new font, unscaled.
void DesktopTextScaleTest::aFontTheDesktopSetsIsScaledToo()
{
    DesktopTextScale textScale;
    textScale.follow(1.25);
    // Set from outside textScale, yet the factor in force applies at once: 10 times 1.25 is 12.5.
    QApplication::setFont(dejaVuSans(10));
    QCOMPARE(QApplication::font().pointSizeF(), 12.5);
    QCOMPARE(QApplication::font().family(), QStringLiteral("DejaVu Sans"));
    // The new factor starts from the unscaled 10 points and gives 15; starting from 12.5 would
    // give 18.75.
    textScale.follow(1.5);
    QCOMPARE(QApplication::font().pointSizeF(), 15.0);
}

// Qt stops following the theme's font once the program has set the application font; a change of the
// theme, of which every window is told, brings the theme's font back, scaled.
void DesktopTextScaleTest::aThemeChangeScalesTheThemesFont()
{
    QWindow window;
    DesktopTextScale textScale;
    textScale.follow(1.25);
    // Moves the application font away from the theme's, so that the theme change has something to
    // bring back.
    QApplication::setFont(dejaVuSans(10));

    QEvent themeChange(QEvent::ThemeChange);
    // sendEvent delivers before it returns, so the font can be checked without an event loop, and
    // the event may live on the stack.
    QCoreApplication::sendEvent(&window, &themeChange);
    QCOMPARE(QApplication::font().pointSizeF(), desktopFont.pointSizeF() * 1.25);
    QCOMPARE(QApplication::font().family(), desktopFont.family());
}

QTEST_MAIN(DesktopTextScaleTest)
#include "tst_desktop_text_scale.moc"
