#include "program_warning.h"
#include "windows/grader.h"
#include "windows/score_box.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QtTest>
#include <algorithm>
#include <optional>

namespace {

// Every road by which a whole text comes into a score box at once.
enum class Road { ControlV, ShiftInsert, ContextMenu, Drop, MiddleClick };

constexpr qsizetype limit = ScoreBox::insertionLimit;

// A middle click pastes the X selection, which the offscreen platform has not: the rows that paste so are
// left out there, and tst_score_box_on_x, which runs them on X, sets this to have them required.
constexpr const char *middleClickRequired = "SCORE_BOX_MIDDLE_CLICK_REQUIRED";

bool hasSelection()
{
    return QGuiApplication::clipboard()->supportsSelection();
}

QString digits(qsizetype count)
{
    return QString(count, QLatin1Char('4'));
}

} // namespace

Q_DECLARE_METATYPE(Road)

class ScoreBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void insertsWholeOrRefusesWhole_data();
    void insertsWholeOrRefusesWhole();
    void refusalSaysWhyAndLeavesTheWindowAsItWas_data();
    void refusalSaysWhyAndLeavesTheWindowAsItWas();
    void typingGoesOnPastTheLimit();

private:
    QLineEdit *box() const { return window->findChild<QLineEdit *>(QStringLiteral("txtQuiz(0)")); }
    QMessageBox *warning() const { return window->findChild<QMessageBox *>(); }

    void insert(Road road, const QString &text);
    void pasteThroughTheContextMenu();
    void drop(const QString &text);

    QPointer<grader> window;
    std::optional<bool> dropAccepted;
};

void ScoreBoxTest::initTestCase()
{
    // Checked here rather than where the rows are made: a failure there ends the whole run unreported.
    if (qEnvironmentVariableIsSet(middleClickRequired))
        QVERIFY2(hasSelection(), "the platform has no selection, so no middle-click paste can be tried");
    // The warning is English and groups its digits the English way, whatever the user's locale; the
    // warning's own test tries other locales.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void ScoreBoxTest::init()
{
    window = new grader;
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(QApplication::focusWidget(), box());
}

void ScoreBoxTest::cleanup()
{
    delete window;
    dropAccepted.reset();
    QApplication::clipboard()->clear();
}

void ScoreBoxTest::insert(Road road, const QString &text)
{
    switch (road) {
    case Road::ControlV:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
        break;
    case Road::ShiftInsert:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box(), Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Road::ContextMenu:
        QApplication::clipboard()->setText(text);
        pasteThroughTheContextMenu();
        break;
    case Road::Drop:
        drop(text);
        break;
    case Road::MiddleClick:
        // As when the text was selected in another program: the press puts the cursor where the box's
        // text ends, the release pastes the selection there.
        QApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(box(), Qt::MiddleButton, {}, QPoint(box()->width() - 2, box()->height() / 2));
        break;
    }
}

// The platform turns a right click into a context-menu event; the user then chooses Paste in the menu.
// The choice is made by triggering the action, as a click does: not every platform delivers a simulated
// click to a popup.
void ScoreBoxTest::pasteThroughTheContextMenu()
{
    const QPoint at = box()->rect().center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, box()->mapToGlobal(at));
    QApplication::sendEvent(box(), &rightClick);
    QMenu *menu = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }));
    const QList<QAction *> actions = menu->actions();
    const auto paste = std::find_if(actions.cbegin(), actions.cend(),
        [](const QAction *action) { return action->text().startsWith(QStringLiteral("&Paste")); });
    QVERIFY(paste != actions.cend());
    QVERIFY((*paste)->isEnabled());
    (*paste)->trigger();
    menu->close();
    QVERIFY(QTest::qWaitFor([&] { return !QApplication::activePopupWidget(); }));
}

// The events a platform delivers while text from another program is dragged over the box and let go
// where the box's text ends.
void ScoreBoxTest::drop(const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPoint end(box()->width() - 2, box()->height() / 2);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;

    QDragEnterEvent enter(end, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box(), &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(end, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box(), &move);
    QVERIFY(move.isAccepted());
    QDropEvent release(end, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box(), &release);
    dropAccepted = release.isAccepted();
}

void ScoreBoxTest::insertsWholeOrRefusesWhole_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<int>("selectedAtEnd"); // of the typed "12345", selected with Shift+Left
    QTest::addColumn<qsizetype>("inserted");
    QTest::addColumn<bool>("fits");

    const struct
    {
        const char *name;
        Road road;
    } roads[] = { { "Ctrl+V", Road::ControlV }, { "Shift+Insert", Road::ShiftInsert },
        { "context menu Paste", Road::ContextMenu }, { "drop", Road::Drop },
        { "middle click", Road::MiddleClick } };

    for (const auto &[name, road] : roads) {
        if (road == Road::MiddleClick && !hasSelection())
            continue;
        QTest::addRow("%s filling the box to the limit", name) << road << 0 << limit - 5 << true;
        QTest::addRow("%s one character too many", name) << road << 0 << limit - 4 << false;
    }
    for (const auto &[name, road] : roads) {
        if (road == Road::Drop || road == Road::MiddleClick)
            continue;
        QTest::addRow("%s replacing a selection that makes room", name) << road << 3 << limit - 2 << true;
        QTest::addRow("%s replacing a selection one character short", name)
            << road << 3 << limit - 1 << false;
    }
    // A drop lands at one point and leaves the selection in place, a middle click's press moves the
    // cursor and deselects: neither makes room.
    QTest::newRow("drop over a selection, one character too many") << Road::Drop << 3 << limit - 4 << false;
    if (hasSelection()) {
        QTest::newRow("middle click over a selection, one character too many")
            << Road::MiddleClick << 3 << limit - 4 << false;
    }
}

void ScoreBoxTest::insertsWholeOrRefusesWhole()
{
    QFETCH(Road, road);
    QFETCH(int, selectedAtEnd);
    QFETCH(qsizetype, inserted);
    QFETCH(bool, fits);

    QTest::keyClicks(box(), QStringLiteral("12345"));
    for (int i = 0; i < selectedAtEnd; ++i)
        QTest::keyClick(box(), Qt::Key_Left, Qt::ShiftModifier);
    const QString kept = box()->text().left(box()->text().size() - selectedAtEnd);
    const QString text = digits(inserted);

    insert(road, text);

    // Only an accepted drop lets the program the text came from delete its copy after a move.
    if (road == Road::Drop)
        QCOMPARE(dropAccepted, std::optional(fits));
    if (fits) {
        QCOMPARE(box()->text().size(), kept.size() + inserted);
        QCOMPARE(box()->text(), kept + text);
        QVERIFY(!warning());
        return;
    }
    QCOMPARE(box()->text(), QStringLiteral("12345"));
    QVERIFY(QTest::qWaitFor([&] { return warning() && warning()->isVisible(); }));
    QVERIFY(warning()->text().contains(QLocale().toString(inserted)));

    const QPointer<QMessageBox> closing = warning();
    QTest::keyClick(closing, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return !closing; }));
    QCOMPARE(box()->text(), QStringLiteral("12345"));
}

void ScoreBoxTest::refusalSaysWhyAndLeavesTheWindowAsItWas_data()
{
    QTest::addColumn<QLocale>("userLocale");
    QTest::newRow("English (United States)") << QLocale(QLocale::English, QLocale::UnitedStates);
    // German groups digits with a period: "200.000" would read as two hundred in an English sentence.
    QTest::newRow("German (Germany)") << QLocale(QLocale::German, QLocale::Germany);
}

void ScoreBoxTest::refusalSaysWhyAndLeavesTheWindowAsItWas()
{
    QFETCH(QLocale, userLocale);
    QLocale::setDefault(userLocale);
    const auto restoreLocale
        = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });

    QTest::keyClicks(box(), QStringLiteral("7"));
    insert(Road::ControlV, digits(limit));

    QVERIFY(QTest::qWaitFor([&] { return warning() && warning()->isVisible(); }));
    const QString why = whyNotAProgramWarning(warning());
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QCOMPARE(warning()->text(),
        "The text was not inserted: it has 200,000 characters, and a score box holds at most 200,000 "
        "characters in all. The box keeps what it had.");

    const QPointer<QMessageBox> closing = warning();
    QTest::mouseClick(closing->button(QMessageBox::Ok), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !closing; }));

    // The box takes typing and a paste that fits as before.
    QTest::mouseClick(box(), Qt::LeftButton);
    QTest::keyClick(box(), Qt::Key_End);
    QTest::keyClicks(box(), QStringLiteral(".5"));
    insert(Road::ControlV, QStringLiteral("0"));
    QCOMPARE(box()->text(), "7.50");
}

// Only what comes in whole is limited: a user who types on in a box filled by a paste just under the
// limit gets every key.
void ScoreBoxTest::typingGoesOnPastTheLimit()
{
    const QString pasted = digits(limit - 2);
    insert(Road::ControlV, pasted);
    QCOMPARE(box()->text().size(), limit - 2);

    QTest::keyClicks(box(), QStringLiteral("12345"));

    QCOMPARE(box()->text().size(), limit + 3);
    QCOMPARE(box()->text(), pasted + QStringLiteral("12345"));
    QVERIFY(!warning());
}

QTEST_MAIN(ScoreBoxTest)
#include "tst_score_box.moc"
