#include "desktop/desktop_portal.h"
#include "fake_portal.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QtTest>

namespace {

const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colourScheme = QStringLiteral("color-scheme");
const QString contrast = QStringLiteral("contrast");

// The values handed to the settings' handlers, in order, each with its "namespace key".
using Handed = QList<std::pair<QString, QVariant>>;

// "namespace key" for one of the appearance settings, as the fake portal and the values handed name it.
QString named(const QString &key)
{
    return appearance + ' ' + key;
}

} // namespace

struct ValuesSeen
{
    Handed values;

    DesktopPortal::Handler of(const QString &nameSpace, const QString &key)
    {
        const QString name = nameSpace + ' ' + key;
        return [this, name](const QVariant &value) { values.append({ name, value }); };
    }
};

// A reader of the colour scheme and the contrast, reading from its making on.
struct ReadingBoth
{
    ValuesSeen seen;
    DesktopPortal reader;

    ReadingBoth()
    {
        reader.follow(appearance, colourScheme, seen.of(appearance, colourScheme));
        reader.follow(appearance, contrast, seen.of(appearance, contrast));
        reader.start();
    }
};

// The desktop portal's settings read and followed on a private session bus.
class DesktopPortalTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void valuesAreFreedOfTheirWrapping_data();
    void valuesAreFreedOfTheirWrapping();
    void eachSettingIsReadAtTheStart_data();
    void eachSettingIsReadAtTheStart();
    void aChangeIsNotUndoneByAnOlderAnswer();
    void changesOfTheSettingsFollowedAloneAreHandedOn();
    void aColourIsHandedAsAListOfItsComponents();
    void aPortalThatComesOntoTheBusIsReadAnew();
    void aPortalThatReplacesAnotherIsRead();
    void anOlderAnswerNeverStands_data();
    void anOlderAnswerNeverStands();

private:
    FakePortal portal { QStringLiteral("portal") };

    // QtDBus may tell of one arrival of the portal twice: as the bus signals it, and as it learns the
    // name's owner; the same value read twice changes nothing.
    enum class Repeats { Counted, Ignored };
    bool waitForValues(const ValuesSeen &seen, const Handed &wanted, Repeats repeats = Repeats::Counted);
};

void DesktopPortalTest::initTestCase()
{
    QVERIFY2(portal.serves(), "the test runs on a session bus of its own (dbus-run-session)");
    QVERIFY(portal.connection.registerService(portalService));
}

void DesktopPortalTest::init()
{
    portal.answers.clear();
    portal.changeDuringRead.reset();
    portal.holdAnswersOf.clear();
    portal.reads = 0;
}

// Else shows what came instead.
bool DesktopPortalTest::waitForValues(const ValuesSeen &seen, const Handed &wanted, Repeats repeats)
{
    const auto handed = [&seen, repeats] {
        Handed values = seen.values;
        if (repeats == Repeats::Ignored)
            values.erase(std::unique(values.begin(), values.end()), values.end());
        return values;
    };
    if (QTest::qWaitFor([&] { return handed() == wanted; }))
        return true;
    qWarning() << "handed" << seen.values << "wanted" << wanted;
    return false;
}

void DesktopPortalTest::valuesAreFreedOfTheirWrapping_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("wrapped twice, as Read answers") << wrapped(wrapped(1u)) << QVariant(1u);
    QTest::newRow("wrapped once, as ReadOne and SettingChanged give it") << wrapped(1.25) << QVariant(1.25);
    QTest::newRow("not wrapped") << QVariant(true) << QVariant(true);
    QTest::newRow("no value") << QVariant() << QVariant();
}

void DesktopPortalTest::valuesAreFreedOfTheirWrapping()
{
    QFETCH(QVariant, answer);
    QFETCH(QVariant, value);
    QCOMPARE(DesktopPortal::unwrapped(answer), value);
}

void DesktopPortalTest::eachSettingIsReadAtTheStart_data()
{
    QTest::addColumn<QVariant>("colourSchemeAnswer");
    QTest::addColumn<QVariant>("contrastAnswer");
    QTest::addColumn<Handed>("handed");

    const QString scheme = named(colourScheme);
    const QString high = named(contrast);
    QTest::newRow("both answered") << QVariant(1u) << QVariant(1u) << Handed { { scheme, 1u }, { high, 1u } };
    QTest::newRow("a setting the portal does not have")
        << QVariant(1u) << QVariant() << Handed { { scheme, 1u } };
    QTest::newRow("a portal without settings") << QVariant() << QVariant() << Handed();
}

void DesktopPortalTest::eachSettingIsReadAtTheStart()
{
    QFETCH(QVariant, colourSchemeAnswer);
    QFETCH(QVariant, contrastAnswer);
    QFETCH(Handed, handed);

    portal.answers.insert(named(colourScheme), colourSchemeAnswer);
    portal.answers.insert(named(contrast), contrastAnswer);
    ReadingBoth reading;
    QVERIFY(QTest::qWaitFor([this] { return portal.reads == 2; }));
    // The portal answers in order; a change signalled after the answers is handed on after them.
    portal.change(appearance, colourScheme, 0u);
    handed.append({ named(colourScheme), 0u });
    QVERIFY(waitForValues(reading.seen, handed));
}

// The portal signals the change while it works on Read, and answers Read with the setting as it was
// before: the answer is older than the change and must not undo it. Another setting's answer still counts.
void DesktopPortalTest::aChangeIsNotUndoneByAnOlderAnswer()
{
    portal.answers.insert(named(colourScheme), 0u);
    portal.answers.insert(named(contrast), 1u);
    portal.changeDuringRead = { named(colourScheme), 1u };
    ReadingBoth reading;
    QVERIFY(QTest::qWaitFor([this] { return portal.reads == 2; }));
    // The last word: were the older answer taken, it would come after the change.
    portal.change(appearance, contrast, 0u);
    QVERIFY(waitForValues(
        reading.seen, { { named(colourScheme), 1u }, { named(contrast), 1u }, { named(contrast), 0u } }));
}

void DesktopPortalTest::changesOfTheSettingsFollowedAloneAreHandedOn()
{
    ValuesSeen seen;
    DesktopPortal reader;
    reader.follow(appearance, colourScheme, seen.of(appearance, colourScheme));
    reader.start();
    QVERIFY(QTest::qWaitFor([this] { return portal.reads == 1; }));

    portal.change(appearance, colourScheme, 1u);
    portal.change(appearance, contrast, 1u);
    portal.change(QStringLiteral("org.gnome.desktop.interface"), colourScheme, QStringLiteral("prefer-dark"));
    portal.change(appearance, colourScheme, 0u);
    QVERIFY(waitForValues(seen, { { named(colourScheme), 1u }, { named(colourScheme), 0u } }));
}

// The accent colour, a structure of three numbers on the bus, as it comes from Read and from a change.
void DesktopPortalTest::aColourIsHandedAsAListOfItsComponents()
{
    const QString accentColour = QStringLiteral("accent-color");
    const auto colour = [](double red, double green, double blue) {
        QDBusArgument structure;
        structure.beginStructure();
        structure << red << green << blue;
        structure.endStructure();
        return QVariant::fromValue(structure);
    };
    portal.answers.insert(named(accentColour), colour(0.25, 0.5, 1));
    ValuesSeen seen;
    DesktopPortal reader;
    reader.follow(appearance, accentColour, seen.of(appearance, accentColour));
    reader.start();
    QVERIFY(QTest::qWaitFor([this] { return portal.reads == 1; }));
    portal.change(appearance, accentColour, colour(0.835, 0.38, 0.6));
    QVERIFY(waitForValues(seen,
        { { named(accentColour), QVariantList { 0.25, 0.5, 1.0 } },
            { named(accentColour), QVariantList { 0.835, 0.38, 0.6 } } }));
}

// A portal that comes only after the reading started, then ends and comes back with other values, as it
// does when it is updated or crashes: whatever it has is read as it comes onto the bus.
void DesktopPortalTest::aPortalThatComesOntoTheBusIsReadAnew()
{
    QDBusConnection &bus = portal.connection;
    QVERIFY(bus.unregisterService(portalService));
    portal.answers.insert(named(colourScheme), 1u);
    ReadingBoth reading;
    // The bus handles a connection's messages in order: once it answers this, the reads have found no
    // portal.
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(portalService).value());

    QVERIFY(bus.registerService(portalService));
    QVERIFY(waitForValues(reading.seen, { { named(colourScheme), 1u } }, Repeats::Ignored));

    QVERIFY(bus.unregisterService(portalService));
    portal.answers.insert(named(colourScheme), 0u);
    portal.answers.insert(named(contrast), 1u);
    QVERIFY(bus.registerService(portalService));
    const Handed handed { { named(colourScheme), 1u }, { named(colourScheme), 0u }, { named(contrast), 1u } };
    QVERIFY(waitForValues(reading.seen, handed, Repeats::Ignored));
}

// A portal started in the place of another, as with --replace: the name passes from one owner to the next
// without ever being free, and what the new one has is read.
void DesktopPortalTest::aPortalThatReplacesAnotherIsRead()
{
    using Bus = QDBusConnectionInterface;
    QDBusConnection &bus = portal.connection;
    QVERIFY(bus.unregisterService(portalService));
    QCOMPARE(
        bus.interface()->registerService(portalService, Bus::DontQueueService, Bus::AllowReplacement).value(),
        Bus::ServiceRegistered);
    portal.answers.insert(named(colourScheme), 0u);
    ReadingBoth reading;
    QVERIFY(waitForValues(reading.seen, { { named(colourScheme), 0u } }));

    FakePortal replacement { QStringLiteral("replacement") };
    // The name back to the portal the other tests play, however this ends.
    const auto giveBack = qScopeGuard([&] {
        replacement.connection.unregisterService(portalService);
        bus.registerService(portalService);
    });
    replacement.answers.insert(named(colourScheme), 1u);
    replacement.answers.insert(named(contrast), 1u);
    QVERIFY(replacement.serves());
    QCOMPARE(replacement.connection.interface()
                 ->registerService(portalService, Bus::ReplaceExistingService, Bus::DontAllowReplacement)
                 .value(),
        Bus::ServiceRegistered);
    const Handed handed { { named(colourScheme), 0u }, { named(colourScheme), 1u }, { named(contrast), 1u } };
    QVERIFY(waitForValues(reading.seen, handed, Repeats::Ignored));
}

// The first reading is answered last, after the portal came back with another value, unsignalled, and was
// read again: the newer answer stands against the older one, and so does a change signalled meanwhile,
// while what the portal had when it came back is taken all the same.
void DesktopPortalTest::anOlderAnswerNeverStands_data()
{
    QTest::addColumn<bool>("changeSignalled");
    QTest::addColumn<Handed>("handed");

    const QString scheme = named(colourScheme);
    // The last word: were the older answer taken, it would come before this.
    const std::pair<QString, QVariant> lastWord { named(contrast), 1u };
    QTest::newRow("the portal read again") << false << Handed { { scheme, 2u }, lastWord };
    QTest::newRow("a change signalled, then the portal read again")
        << true << Handed { { scheme, 1u }, { scheme, 2u }, lastWord };
}

void DesktopPortalTest::anOlderAnswerNeverStands()
{
    QFETCH(bool, changeSignalled);
    QFETCH(Handed, handed);

    portal.answers.insert(named(colourScheme), 0u);
    portal.holdAnswersOf = named(colourScheme);
    ReadingBoth reading;
    QVERIFY(QTest::qWaitFor([this] { return portal.reads == 2; }));
    if (changeSignalled) {
        portal.answers.insert(named(colourScheme), 1u);
        portal.change(appearance, colourScheme, 1u);
        QVERIFY(waitForValues(reading.seen, { { named(colourScheme), 1u } }));
    }
    QDBusConnection &bus = portal.connection;
    QVERIFY(bus.unregisterService(portalService));
    portal.answers.insert(named(colourScheme), 2u);
    QVERIFY(bus.registerService(portalService));
    QVERIFY(QTest::qWaitFor([this] { return portal.reads >= 4; }));

    portal.answerHeldNewestFirst();
    portal.change(appearance, contrast, 1u);
    QVERIFY(waitForValues(reading.seen, handed, Repeats::Ignored));
}

QTEST_GUILESS_MAIN(DesktopPortalTest)
#include "tst_desktop_portal.moc"
