/*
 * Checks that namesGnome finds GNOME in a colon-separated list of desktop names, whatever its
 * letter case, and as a whole entry. The _data method fills a table of lists and expected answers,
 * and Qt Test runs the test method of the same name once for each row.
 */
#include "desktop/desktop_settings.h"

#include <QtTest>

// Which of the desktop's settings the program follows.
class DesktopSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void gnomeIsFoundAmongTheDesktopsNamed_data();
    void gnomeIsFoundAmongTheDesktopsNamed();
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
    // A search for the bare text GNOME would match here too; with no plain GNOME entry beside it,
    // the list must be refused.
    QTest::newRow("a desktop named after GNOME alone") << QStringLiteral("GNOME-Classic") << false;
    QTest::newRow("none named") << QString() << false;
}

void DesktopSettingsTest::gnomeIsFoundAmongTheDesktopsNamed()
{
    QFETCH(QString, currentDesktops);
    QFETCH(bool, gnome);
    QCOMPARE(namesGnome(currentDesktops), gnome);
}

QTEST_MAIN(DesktopSettingsTest)
#include "tst_desktop_settings.moc"
