/*
 * Compares the message built for a startup id with the exact bytes expected, row by row. The rows
 * cover when the id is put in quotes, what is escaped inside them, and what passes through
 * unchanged.
 */
#include "desktop/startup_message.h"

#include <QtTest>

// The message that ends a launch's feedback on X11, as a desktop parses it: an id it would read otherwise
// names no launch of its, and its feedback stays.
class StartupMessageTest : public QObject
{
    Q_OBJECT

private slots:
    void namesTheLaunchAsTheProtocolReadsIt_data();
    void namesTheLaunchAsTheProtocolReadsIt();
};

void StartupMessageTest::namesTheLaunchAsTheProtocolReadsIt_data()
{
    QTest::addColumn<QByteArray>("startupId");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("an id of plain characters goes in as it is, as Qt writes it")
        << QByteArray("kwin-1234-5-host-0_TIME42") << QByteArray("remove: ID=kwin-1234-5-host-0_TIME42");
    QTest::newRow("an id with a space, as GNOME's hold the program's name, is quoted")
        << QByteArray("gnome-shell/Tarnwick Grader/1-2-host_TIME3")
        << QByteArray(R"(remove: ID="gnome-shell/Tarnwick Grader/1-2-host_TIME3")");
    // No space here, yet the value is quoted: a quote or a backslash in the id is enough to call
    // for it.
    QTest::newRow("a quote inside is escaped")
        << QByteArray(R"(say"hi"_TIME3)") << QByteArray(R"(remove: ID="say\"hi\"_TIME3")");
    QTest::newRow("a backslash inside is escaped, not taken for an escape")
        << QByteArray(R"(C:\dir\_TIME3)") << QByteArray(R"(remove: ID="C:\\dir\\_TIME3")");
    // The quote gains one backslash and the backslash becomes two. Escaping quotes first and
    // backslashes in a second pass would double the backslash just added, and the quote would then
    // end the value early.
    QTest::newRow("a space, a quote and a backslash together")
        << QByteArray(R"(a "b\ c)") << QByteArray(R"(remove: ID="a \"b\\ c")");
    // Real tab and newline bytes, not escape sequences: they stay as they are within the quotes.
    QTest::newRow("a tab or a line break ends a value as a space does")
        << QByteArray("a\tb\nc") << QByteArray("remove: ID=\"a\tb\nc\"");
    QTest::newRow("UTF-8 beyond ASCII goes in byte for byte")
        << QByteArray("gnome-shell/Tarnwick Grädér ✓/1_TIME3")
        << QByteArray("remove: ID=\"gnome-shell/Tarnwick Grädér ✓/1_TIME3\"");
    QTest::newRow("UTF-8 without a space needs no quotes")
        << QByteArray("Grädér✓_TIME3") << QByteArray("remove: ID=Grädér✓_TIME3");
    QTest::newRow("an empty id is quoted, so that the message still holds a value")
        << QByteArray() << QByteArray(R"(remove: ID="")");
}

void StartupMessageTest::namesTheLaunchAsTheProtocolReadsIt()
{
    QFETCH(QByteArray, startupId);
    QFETCH(QByteArray, message);

    QCOMPARE(startupRemoveMessage(startupId), message);
}

// Runs without an application object, as the message is made from bytes alone and nothing here
// waits for events.
QTEST_APPLESS_MAIN(StartupMessageTest)
#include "tst_startup_message.moc"
