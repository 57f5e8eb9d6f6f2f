/*
 * Checks which desktop names count as GNOME, then follows a portal's settings through to the
 * application's style and palette. The first test needs no bus: it runs namesGnome over a table of
 * desktop lists. The second fills a FakePortal, puts it on the session bus under portalService,
 * and only then calls followDesktopSettings, so the answers are there for the first read.
 */
#include "desktop/dark_look.h"
#include "desktop/desktop_settings.h"
#include "desktop/edges_and_focus_style.h"
#include "fake_portal.h"

#include <QApplication>
#include <QDBusArgument>
#include <QtTest>

// Which of the desktop's settings the program follows.
class DesktopSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void gnomeIsFoundAmongTheDesktopsNamed_data();
    void gnomeIsFoundAmongTheDesktopsNamed();
    void theFreedesktopSettingsAloneAreFollowedOnGnome();
};

// GNOME's own settings are followed on GNOME alone.
void DesktopSettingsTest::gnomeIsFoundAmongTheDesktopsNamed_data()
{
    QTest::addColumn<QString>("currentDesktops");
    QTest::addColumn<bool>("gnome");

    QTest::newRow("GNOME") << QStringLiteral("GNOME") << true;
    QTest::newRow("Ubuntu's GNOME") << QStringLiteral("ubuntu:GNOME") << true;
    QTest::newRow("GNOME Flashback") << QStringLiteral("GNOME-Flashback:GNOME") << true;
    QTest::newRow("in lower case") << QStringLiteral("gnome") << true;
    QTest::newRow("KDE") << QStringLiteral("KDE") << false;
    // A name counts only as a whole entry between colons: "GNOME-Flashback:GNOME" passes by its
    // second entry, while this one has none that is just GNOME.
    QTest::newRow("a desktop named after GNOME alone") << QStringLiteral("GNOME-Classic") << false;
    QTest::newRow("none named") << QString() << false;
}

void DesktopSettingsTest::gnomeIsFoundAmongTheDesktopsNamed()
{
    QFETCH(QString, currentDesktops);
    QFETCH(bool, gnome);
    QCOMPARE(namesGnome(currentDesktops), gnome);
}

// A portal that publishes the appearance settings every desktop shares, and none of GNOME's own, as newer
// portals may: each is followed all the same.
void DesktopSettingsTest::theFreedesktopSettingsAloneAreFollowedOnGnome()
{
    // The space at the end is part of the key: answers are stored under "namespace key".
    const QString appearance = QStringLiteral("org.freedesktop.appearance ");
    QDBusArgument pink;
    pink.beginStructure();
    pink << 0.835 << 0.380 << 0.600;
    pink.endStructure();
    FakePortal portal { QStringLiteral("portal") };
    portal.answers.insert(appearance + QStringLiteral("color-scheme"), 1u);
    portal.answers.insert(appearance + QStringLiteral("contrast"), 1u);
    portal.answers.insert(appearance + QStringLiteral("accent-color"), QVariant::fromValue(pink));
    QVERIFY2(portal.serves(), "the test runs on a session bus of its own (dbus-run-session)");
    QVERIFY(portal.connection.registerService(portalService));
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");

    followDesktopSettings();
    // Asked anew at each poll, as the style may be replaced meanwhile; the cast gives null while
    // another style is set, hence the check before look().
    const auto edges = [] { return qobject_cast<EdgesAndFocusStyle *>(QApplication::style()); };
    QVERIFY(QTest::qWaitFor([&edges] { return edges() && edges()->look().strong; }));
    const QColor pinksSelection
        = darkPalette(QColor::fromRgbF(0.835f, 0.380f, 0.600f)).color(QPalette::Highlight);
    // Waited for separately, since strong edges show only that the contrast has arrived, not the
    // accent colour.
    QVERIFY(QTest::qWaitFor(
        [&] { return QApplication::palette().color(QPalette::Highlight) == pinksSelection; }));
    QVERIFY(isDark(QApplication::palette()));
}

QTEST_MAIN(DesktopSettingsTest)
#include "tst_desktop_settings.moc"
