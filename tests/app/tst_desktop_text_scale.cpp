/*
 * Checks how DesktopTextScale takes the text-scaling factor from the desktop portal and scales the
 * application font by it. FakePortal plays the portal on a second connection to a private session
 * bus: Read answers the request sent by follow(), and change() sends the SettingChanged signal.
 * FontSizesSeen records the resulting font sizes in order, and the tests compare that list with
 * the desktop font's size times the wanted factors. Two further tests call factorIn and scaled
 * directly, without the bus.
 */
#include "app/desktop_text_scale.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFontDatabase>
#include <QtTest>
#include <limits>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString gnomeInterface = QStringLiteral("org.gnome.desktop.interface");
const QString factorKey = QStringLiteral("text-scaling-factor");
// Its own connection to the bus, so that the program's side meets it as it meets the real portal: under
// a name that another connection owns.
const QString portalConnection = QStringLiteral("portal");

// A QDBusVariant goes on the bus as D-Bus's variant type, and nested calls give nested variants.
QVariant wrapped(const QVariant &value)
{
    return QVariant::fromValue(QDBusVariant(value));
}

} // namespace

// The desktop portal's settings as the tests want them answered, on the test's private session bus.
class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // What Read answers for the text-scaling factor, as it goes on the bus; none is the portal's error
    // for a setting it does not have.
    QVariant answer;
    int reads = 0;

    // Leaves answer as it is: only the signal carries the new value, so a program that called Read
    // again would get the old one.
    void change(const QString &nameSpace, const QString &key, const QVariant &value) const
    {
        QDBusMessage changed
            = QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
        changed << nameSpace << key << wrapped(value);
        QDBusConnection(portalConnection).send(changed);
    }

public slots:
    QDBusVariant Read(const QString &nameSpace, const QString &key)
    {
        ++reads;
        if (nameSpace != gnomeInterface || key != factorKey || !answer.isValid()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                QStringLiteral("Requested setting not found"));
            // sendErrorReply has already answered the caller and turns off the automatic reply, so
            // this empty value is not sent.
            return {};
        }
        return QDBusVariant(answer);
    }
};

// Every application font the program sets, by its size in points.
class FontSizesSeen : public QObject
{
public:
    QList<qreal> sizes;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter on the application object also sees events on their way to other objects, so
        // without the check for qApp one change of font could be counted several times.
        if (event->type() == QEvent::ApplicationFontChange && watched == qApp)
            sizes << QApplication::font().pointSizeF();
        return QObject::eventFilter(watched, event);
    }
};

// GNOME's text-scaling factor, read from a portal on a private session bus, and the font scaled by it.
class DesktopTextScaleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void factorIsTakenFromTheAnswer_data();
    void factorIsTakenFromTheAnswer();
    void fontIsScaledInItsOwnUnit_data();
    void fontIsScaledInItsOwnUnit();

    void factorIsReadAtTheStart_data();
    void factorIsReadAtTheStart();
    void changesOfTheFactorAloneTakeEffect();

private:
    FakePortal portal;
    FontSizesSeen seen;
    QFont desktopFont;

    QList<qreal> desktopFontTimes(const QList<qreal> &factors) const;
};

void DesktopTextScaleTest::initTestCase()
{
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, portalConnection);
    QVERIFY2(bus.isConnected(), "the test runs on a session bus of its own (dbus-run-session)");
    // The object is in place before the name is taken, so that nobody finds the service without
    // it. Its slots are exported under the interface named in FakePortal's class info.
    QVERIFY(bus.registerObject(portalPath, &portal, QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(portalService));

    desktopFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The sizes seen are compared in points.
    QVERIFY(desktopFont.pointSizeF() > 0);
}

// The font is put back before the list is emptied and the filter installed, so the reset is not
// among the sizes a test sees. The invalid answer makes Read reply with an error until a test sets
// another.
void DesktopTextScaleTest::init()
{
    portal.answer = QVariant();
    portal.reads = 0;
    QApplication::setFont(desktopFont);
    seen.sizes.clear();
    qApp->installEventFilter(&seen);
}

void DesktopTextScaleTest::cleanup()
{
    qApp->removeEventFilter(&seen);
}

QList<qreal> DesktopTextScaleTest::desktopFontTimes(const QList<qreal> &factors) const
{
    QList<qreal> sizes;
    for (const qreal factor : factors)
        sizes << desktopFont.pointSizeF() * factor;
    return sizes;
}

void DesktopTextScaleTest::factorIsTakenFromTheAnswer_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<std::optional<double>>("factor");

    QTest::newRow("wrapped twice, as Read answers") << wrapped(wrapped(1.25)) << std::optional(1.25);
    QTest::newRow("wrapped once, as ReadOne and SettingChanged give it")
        << wrapped(1.25) << std::optional(1.25);
    QTest::newRow("smaller than the desktop's font") << wrapped(0.75) << std::optional(0.75);
    // Finite positive factors out of range move to the nearer limit, 0.01 to 0.5 and 1e300 to 3.0,
    // while zero, negative and non-finite ones further down give no factor at all.
    QTest::newRow("below GNOME's range, at its least") << wrapped(0.01) << std::optional(0.5);
    QTest::newRow("above GNOME's range, at its most") << wrapped(1e300) << std::optional(3.0);
    QTest::newRow("zero") << wrapped(0.0) << std::optional<double>();
    QTest::newRow("negative") << wrapped(-1.25) << std::optional<double>();
    QTest::newRow("not a number") << wrapped(std::numeric_limits<double>::quiet_NaN())
                                  << std::optional<double>();
    QTest::newRow("infinite") << wrapped(std::numeric_limits<double>::infinity()) << std::optional<double>();
    QTest::newRow("a whole number, not GNOME's type") << wrapped(2) << std::optional<double>();
    QTest::newRow("a number as text") << wrapped(QStringLiteral("1.25")) << std::optional<double>();
    QTest::newRow("no value") << QVariant() << std::optional<double>();
}

void DesktopTextScaleTest::factorIsTakenFromTheAnswer()
{
    QFETCH(QVariant, answer);
    QFETCH(std::optional<double>, factor);
    QCOMPARE(DesktopTextScale::factorIn(answer), factor);
}

void DesktopTextScaleTest::fontIsScaledInItsOwnUnit_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<double>("factor");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<int>("pixels");

    QFont inPoints(QStringLiteral("DejaVu Sans"));
    inPoints.setPointSizeF(9);
    QFont inPixels(QStringLiteral("DejaVu Sans"));
    inPixels.setPixelSize(13);

    // QFont reports -1 for the unit its size was not set in, so the rows also show that the unit
    // is kept. 9 points times 1.25 is 11.25; 13 pixels give 16.25, rounded to 16.
    QTest::newRow("points, kept to the fraction") << inPoints << 1.25 << 11.25 << -1;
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

void DesktopTextScaleTest::factorIsReadAtTheStart_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QList<qreal>>("factorsSet");

    // Each run ends with a change to 1.5, which the program takes after the answer.
    QTest::newRow("1.25 in Read's two wrappings") << wrapped(wrapped(1.25)) << QList<qreal> { 1.25, 1.5 };
    QTest::newRow("1.25 in one wrapping") << wrapped(1.25) << QList<qreal> { 1.25, 1.5 };
    // A factor of 1 must not set the font even once, so the first size seen is that of the later
    // change to 1.5.
    QTest::newRow("1: the desktop's font left alone") << wrapped(wrapped(1.0)) << QList<qreal> { 1.5 };
    QTest::newRow("0: ignored") << wrapped(wrapped(0.0)) << QList<qreal> { 1.5 };
    QTest::newRow("the portal's error: no such setting") << QVariant() << QList<qreal> { 1.5 };
}

void DesktopTextScaleTest::factorIsReadAtTheStart()
{
    QFETCH(QVariant, answer);
    QFETCH(QList<qreal>, factorsSet);

    portal.answer = answer;
    DesktopTextScale textScale;
    textScale.follow();
    // The portal's slot runs in this thread's event loop, so the request from follow() is served
    // while the test waits here.
    QVERIFY(QTest::qWaitFor([this] { return portal.reads == 1; }));
    // Sent after Read's answer, and handled after it.
    portal.change(gnomeInterface, factorKey, 1.5);
    const QList<qreal> wanted = desktopFontTimes(factorsSet);
    // Else shows what came instead.
    if (!QTest::qWaitFor([&] { return seen.sizes == wanted; }))
        QCOMPARE(seen.sizes, wanted);
}

// Sends four changes that must be ignored between those that count: a wrong namespace and key, a
// wrong namespace, a wrong key and a factor of zero. Had one of the first three been taken, twice
// the desktop's size would stand between 1.5 and 1.0 in the list.
void DesktopTextScaleTest::changesOfTheFactorAloneTakeEffect()
{
    portal.answer = wrapped(wrapped(1.25));
    DesktopTextScale textScale;
    textScale.follow();
    QVERIFY(QTest::qWaitFor([this] { return portal.reads == 1; }));

    portal.change(gnomeInterface, factorKey, 1.5);
    portal.change(QStringLiteral("org.gnome.desktop.a11y.magnifier"), QStringLiteral("mag-factor"), 2.0);
    portal.change(QStringLiteral("org.gnome.desktop.a11y.magnifier"), factorKey, 2.0);
    portal.change(gnomeInterface, QStringLiteral("scaling-factor"), 2.0);
    portal.change(gnomeInterface, factorKey, 0.0);
    // Back to the desktop's own size, which the program has taken over by now.
    portal.change(gnomeInterface, factorKey, 1.0);
    portal.change(gnomeInterface, factorKey, 1.75);
    const QList<qreal> wanted = desktopFontTimes({ 1.25, 1.5, 1.0, 1.75 });
    if (!QTest::qWaitFor([&] { return seen.sizes == wanted; }))
        QCOMPARE(seen.sizes, wanted);
}

// Creates the QApplication before the test object, whose QFont member needs it.
QTEST_MAIN(DesktopTextScaleTest)
#include "tst_desktop_text_scale.moc"
