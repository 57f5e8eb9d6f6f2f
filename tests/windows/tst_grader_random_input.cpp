// A long seeded run of random keyboard and mouse input on the grading window, as a careless user would
// give it, checking after every input that the window still behaves. The run is the same on every
// build; GRADER_RANDOM_SEED picks another one, and a failure names the seed and step that replay it.

#include "grading/course_grade.h"
#include "program_warning.h"
#include "windows/grader.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

// CI replays this run every time. The standard library's distributions differ between vendors, so a
// seed replays exactly only with the same standard library (libstdc++ here).
constexpr std::uint32_t defaultSeed = 20'250'611;
constexpr int defaultStepCount = 4000;

// A long paste stays in its box until cleared and makes every later keystroke there lay out all of it
// again, so the run allows one per this many steps at most, to finish in seconds.
constexpr int stepsPerLongPaste = 200;
// Longer than the 32767 characters a QLineEdit keeps by default.
constexpr qsizetype longTextLength = 50'000;

constexpr int recentStepsReported = 12;
constexpr int patienceMs = 5000;

const QStringList gradeWords = { "Excellent", "Good", "Satisfactory", "Unsatisfactory" };

using Scores = std::array<QString, 5>;

struct CheckFailed
{
    QString what;
};

void expect(bool condition, const QString &what)
{
    if (!condition)
        throw CheckFailed { what };
}

// Scores can run to 50 000 characters; messages show how they start and how long they are. Typed text
// can hold "%1"-like runs, so every message here is filled in by one arg() call, never by a chain.
QString shown(const QString &text)
{
    constexpr qsizetype shownLength = 40;
    if (text.size() <= shownLength)
        return '"' + text + '"';
    return QStringLiteral("\"%1...\" (%2 characters)")
        .arg(text.left(shownLength), QString::number(text.size()));
}

QString shown(const Scores &scores)
{
    QStringList texts;
    for (const QString &score : scores)
        texts << shown(score);
    return texts.join(", ");
}

QString nameOf(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// What the window has to show for these scores: the grade rule's word for exactly the texts in the
// boxes, or nothing when they overflow. A different word means the texts reached the rule altered or
// out of order.
std::optional<QString> gradeFor(const Scores &scores)
{
    std::array<QByteArray, 5> utf8;
    std::array<std::string_view, 5> texts;
    for (std::size_t quiz = 0; quiz < scores.size(); ++quiz) {
        utf8[quiz] = scores[quiz].toUtf8();
        texts[quiz] = std::string_view(utf8[quiz].constData(), std::size_t(utf8[quiz].size()));
    }
    try {
        const std::string_view word = grading::displayWord(grading::computeCourseGrade(texts));
        return QString::fromUtf8(word.data(), qsizetype(word.size()));
    } catch (const std::overflow_error &) {
        return std::nullopt;
    }
}

template <typename Widget> Widget *findControl(const QWidget *window, const char *name)
{
    auto *found = window->findChild<Widget *>(QLatin1StringView(name));
    if (!found)
        throw CheckFailed { QStringLiteral("the grading window has no %1").arg(QLatin1StringView(name)) };
    return found;
}

struct EditingKey
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const EditingKey editingKeys[] = {
    { "Backspace", Qt::Key_Backspace, Qt::NoModifier },
    { "Delete", Qt::Key_Delete, Qt::NoModifier },
    { "Home", Qt::Key_Home, Qt::NoModifier },
    { "End", Qt::Key_End, Qt::NoModifier },
    { "Left", Qt::Key_Left, Qt::NoModifier },
    { "Right", Qt::Key_Right, Qt::NoModifier },
    { "Shift+Home", Qt::Key_Home, Qt::ShiftModifier },
    { "Shift+End", Qt::Key_End, Qt::ShiftModifier },
    { "Shift+Left", Qt::Key_Left, Qt::ShiftModifier },
    { "Shift+Right", Qt::Key_Right, Qt::ShiftModifier },
    { "Return", Qt::Key_Return, Qt::NoModifier },
    { "Enter", Qt::Key_Enter, Qt::KeypadModifier },
    { "Escape", Qt::Key_Escape, Qt::NoModifier },
    { "Ctrl+A", Qt::Key_A, Qt::ControlModifier },
    { "Ctrl+Z", Qt::Key_Z, Qt::ControlModifier },
    { "Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier },
    { "Ctrl+X", Qt::Key_X, Qt::ControlModifier },
    { "Ctrl+C", Qt::Key_C, Qt::ControlModifier },
};

// The ways a user answers the overflow warning; Key_unknown stands for a click on its OK button.
const EditingKey warningAnswers[] = {
    { "click OK", Qt::Key_unknown, Qt::NoModifier },
    { "Return", Qt::Key_Return, Qt::NoModifier },
    { "Enter", Qt::Key_Enter, Qt::KeypadModifier },
    { "Escape", Qt::Key_Escape, Qt::NoModifier },
    { "Space", Qt::Key_Space, Qt::NoModifier },
};

// Beyond ASCII: accented and full-width characters, a Unicode minus, a no-break space, an Arabic-Indic
// digit and a character outside the Basic Multilingual Plane, none of which starts a number.
const QStringList unusualCharacters = { QStringLiteral("é"), QStringLiteral("９"), QStringLiteral("−"),
    QStringLiteral("\u00a0"), QStringLiteral("٣"), QStringLiteral("😀") };

// One user, with one random source, acting on one grading window. Every input goes through key() or
// click(), and right after it the window is checked for what that input may and may not change.
class RandomUser
{
public:
    RandomUser(grader *window, std::uint32_t seed, int stepCount);

    void takeStep();
    void checkWindow() const;
    QString lastStep() const { return actionName + ": " + inputs.join("; "); }
    QString tally() const;

    // The actions; each is one thing a person does and may take several inputs.
    void typeScore();
    void retypeScore();
    void enterAllScores();
    void typeDigits();
    void typeNumberPunctuation();
    void typeAnything();
    void pressEditingKey();
    void pressTab();
    void pressBacktab();
    void pressSpace();
    void clickBox();
    void clickCompute();
    void clickClear();
    void pasteShortText();
    void pasteLongText();

private:
    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(generator); }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(generator); }
    template <typename T, std::size_t N> const T &pick(const T (&items)[N])
    {
        return items[std::size_t(uniform(0, int(N) - 1))];
    }
    QChar pickFrom(QStringView characters) { return characters[uniform(0, int(characters.size()) - 1)]; }

    QString randomScore();
    QString randomDigits(qsizetype count);
    QString randomLongText();

    void note(const QString &input) { inputs << input; }
    Scores scores() const;
    QWidget *focusedControl() const;
    QLineEdit *focusedBoxOrClickOne();

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {});
    void type(const QStringList &keystrokes);
    void click(QWidget *target, QPoint at = {});
    void clickInto(QLineEdit *box);
    void pasteInto(const QString &clip, const QString &what);
    void compute(const std::function<void()> &press);
    void clear(const std::function<void()> &press);
    void answerOverflowWarning(const Scores &scores);

    QPointer<grader> gradingWindow;
    std::array<QLineEdit *, 5> boxes;
    QLabel *gradeLabel;
    QPushButton *computeButton;
    QPushButton *clearButton;
    QPushButton *exitButton;
    // The tab chain: the five boxes, then Compute, Clear and Exit.
    std::array<QWidget *, 8> tabChain;

    std::mt19937 generator;
    std::discrete_distribution<std::size_t> chooseAction;
    int longPastesLeft;
    QString actionName;
    QStringList inputs;
    // The word Compute or Clear left in lblGrade; nothing else may change it.
    QString shownGrade;
    std::map<QString, int> outcomes;
};

struct Action
{
    const char *name;
    double weight;
    void (RandomUser::*perform)();
};

// Typing and moving about dominate, as they do for a person; every tenth action or so presses Compute.
const Action actions[] = {
    { "type a score", 8, &RandomUser::typeScore },
    { "retype a score", 16, &RandomUser::retypeScore },
    { "enter all five scores", 3, &RandomUser::enterAllScores },
    { "type digits", 8, &RandomUser::typeDigits },
    { "type signs, periods, exponents, commas or spaces", 8, &RandomUser::typeNumberPunctuation },
    { "type anything", 6, &RandomUser::typeAnything },
    { "press an editing key", 16, &RandomUser::pressEditingKey },
    { "press Tab", 6, &RandomUser::pressTab },
    { "press Shift+Tab", 4, &RandomUser::pressBacktab },
    { "press Space", 4, &RandomUser::pressSpace },
    { "click a score box", 10, &RandomUser::clickBox },
    { "click Compute Course Grade", 9, &RandomUser::clickCompute },
    { "click Clear", 3, &RandomUser::clickClear },
    { "paste a short text", 3, &RandomUser::pasteShortText },
    { "paste a long text", 0.5, &RandomUser::pasteLongText },
};

std::discrete_distribution<std::size_t> actionChooser()
{
    std::vector<double> weights;
    for (const Action &action : actions)
        weights.push_back(action.weight);
    return std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
}

RandomUser::RandomUser(grader *window, std::uint32_t seed, int stepCount)
    : gradingWindow(window)
    , boxes { findControl<QLineEdit>(window, "txtQuiz(0)"), findControl<QLineEdit>(window, "txtQuiz(1)"),
        findControl<QLineEdit>(window, "txtQuiz(2)"), findControl<QLineEdit>(window, "txtQuiz(3)"),
        findControl<QLineEdit>(window, "txtQuiz(4)") }
    , gradeLabel(findControl<QLabel>(window, "lblGrade"))
    , computeButton(findControl<QPushButton>(window, "btnGrade"))
    , clearButton(findControl<QPushButton>(window, "btnClear"))
    , exitButton(findControl<QPushButton>(window, "btnExit"))
    , generator(seed)
    , chooseAction(actionChooser())
    , longPastesLeft(stepCount / stepsPerLongPaste)
{
    for (std::size_t quiz = 0; quiz < boxes.size(); ++quiz)
        tabChain[quiz] = boxes[quiz];
    tabChain[5] = computeButton;
    tabChain[6] = clearButton;
    tabChain[7] = exitButton;
}

void RandomUser::takeStep()
{
    const Action &action = actions[chooseAction(generator)];
    actionName = QString::fromLatin1(action.name);
    inputs.clear();
    (this->*action.perform)();
    // Between a person's actions the event loop runs: the window repaints and deferred work happens.
    QCoreApplication::processEvents();
}

void RandomUser::checkWindow() const
{
    expect(!gradingWindow.isNull() && gradingWindow->isVisible(), "the grading window closed");
    expect(gradingWindow->findChildren<QMessageBox *>().isEmpty(), "a message box is still open");
    const QString grade = gradeLabel->text();
    expect(grade.isEmpty() || gradeWords.contains(grade), "lblGrade shows " + shown(grade));
    expect(grade == shownGrade,
        QStringLiteral("lblGrade changed from %1 to %2 without Compute or Clear")
            .arg(shown(shownGrade), shown(grade)));
    focusedControl();
}

QString RandomUser::tally() const
{
    QStringList counts;
    for (const auto &[outcome, count] : outcomes)
        counts << outcome + ' ' + QString::number(count);
    return counts.join(", ");
}

Scores RandomUser::scores() const
{
    Scores texts;
    for (std::size_t quiz = 0; quiz < boxes.size(); ++quiz)
        texts[quiz] = boxes[quiz]->text();
    return texts;
}

QWidget *RandomUser::focusedControl() const
{
    QWidget *focus = QApplication::focusWidget();
    expect(std::find(tabChain.begin(), tabChain.end(), focus) != tabChain.end(),
        "the keyboard focus is on " + nameOf(focus) + ", not on a score box or button");
    return focus;
}

// Pastes and retyped scores go into a box: a person clicks one first when a button has the focus.
QLineEdit *RandomUser::focusedBoxOrClickOne()
{
    if (auto *box = qobject_cast<QLineEdit *>(focusedControl()))
        return box;
    QLineEdit *box = boxes[std::size_t(uniform(0, 4))];
    clickInto(box);
    return box;
}

// A score-like number, mostly from 5 to 10 so that five of them average into every grade, sometimes
// signed, padded or with an exponent, which may be large enough to overflow.
QString RandomUser::randomScore()
{
    QString score = QString::number(chance(0.8) ? uniform(5, 10) : uniform(0, 99));
    if (chance(0.5))
        score += '.' + randomDigits(uniform(0, 3));
    if (chance(0.1))
        score.prepend(pickFrom(u"+-"));
    if (chance(0.1)) {
        score += pickFrom(u"eE");
        if (chance(0.3))
            score += pickFrom(u"+-");
        score += QString::number(uniform(0, 420));
    }
    if (chance(0.05))
        score.prepend(' ');
    return score;
}

QString RandomUser::randomDigits(qsizetype count)
{
    QString digits;
    digits.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        digits += QChar(u'0' + uniform(0, 9));
    return digits;
}

QString RandomUser::randomLongText()
{
    const qsizetype length = longTextLength;
    switch (uniform(0, 4)) {
    case 0: // a 50 000-digit number: far beyond any double
        return QChar(u'1' + uniform(0, 8)) + randomDigits(length - 1);
    case 1: // digits with an exponent no double reaches
        return randomDigits(length - 4) + "e400";
    case 2: // a fraction with 50 000 digits
        return "0." + randomDigits(length - 2);
    case 3: // leading zeros before an ordinary score
        return QString(length, u'0') + QString::number(uniform(0, 10));
    default: // a tiny number: rounds to zero
        return "0." + QString(length, u'0') + "1e-400";
    }
}

void RandomUser::typeScore()
{
    const QString score = randomScore();
    QStringList keystrokes;
    for (const QChar character : score)
        keystrokes << QString(character);
    type(keystrokes);
}

void RandomUser::retypeScore()
{
    focusedBoxOrClickOne();
    key(Qt::Key_A, Qt::ControlModifier);
    typeScore();
}

// The way the window is meant to be used: the scores typed in order from the first box, with Tab
// between them. Random typing alone seldom leaves five sensible scores for Compute.
void RandomUser::enterAllScores()
{
    clickInto(boxes[0]);
    for (std::size_t quiz = 0; quiz < boxes.size(); ++quiz) {
        if (quiz > 0)
            pressTab();
        key(Qt::Key_A, Qt::ControlModifier);
        typeScore();
    }
}

void RandomUser::typeDigits()
{
    QStringList keystrokes;
    for (const QChar digit : randomDigits(uniform(1, 6)))
        keystrokes << QString(digit);
    type(keystrokes);
}

void RandomUser::typeNumberPunctuation()
{
    QStringList keystrokes;
    for (int count = uniform(1, 3); count > 0; --count)
        keystrokes << QString(pickFrom(u"+-.,eE "));
    type(keystrokes);
}

void RandomUser::typeAnything()
{
    QStringList keystrokes;
    for (int count = uniform(1, 8); count > 0; --count) {
        if (chance(0.1))
            keystrokes << unusualCharacters[uniform(0, int(unusualCharacters.size()) - 1)];
        else
            keystrokes << QString(QChar(uniform(0x20, 0x7e)));
    }
    type(keystrokes);
}

void RandomUser::pressEditingKey()
{
    const EditingKey &editing = pick(editingKeys);
    note(QString::fromLatin1(editing.name));
    key(editing.key, editing.modifiers);
}

void RandomUser::pressTab()
{
    QWidget *from = focusedControl();
    const auto at = std::find(tabChain.begin(), tabChain.end(), from) - tabChain.begin();
    note("Tab");
    key(Qt::Key_Tab);
    QWidget *expected = tabChain[std::size_t(at + 1) % tabChain.size()];
    expect(QApplication::focusWidget() == expected,
        QStringLiteral("Tab from %1 went to %2, not %3")
            .arg(nameOf(from), nameOf(QApplication::focusWidget()), nameOf(expected)));
}

void RandomUser::pressBacktab()
{
    QWidget *from = focusedControl();
    const auto at = std::find(tabChain.begin(), tabChain.end(), from) - tabChain.begin();
    note("Shift+Tab");
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QWidget *expected = tabChain[std::size_t(at + std::ssize(tabChain) - 1) % tabChain.size()];
    expect(QApplication::focusWidget() == expected,
        QStringLiteral("Shift+Tab from %1 went to %2, not %3")
            .arg(nameOf(from), nameOf(QApplication::focusWidget()), nameOf(expected)));
}

void RandomUser::pressSpace()
{
    type({ QStringLiteral(" ") });
}

void RandomUser::clickBox()
{
    clickInto(boxes[std::size_t(uniform(0, 4))]);
}

void RandomUser::clickCompute()
{
    note("click Compute");
    compute([this] { click(computeButton); });
}

void RandomUser::clickClear()
{
    note("click Clear");
    clear([this] { click(clearButton); });
}

void RandomUser::pasteShortText()
{
    QString clip = randomScore();
    if (chance(0.3))
        clip += ' ' + randomScore();
    pasteInto(clip, shown(clip));
}

void RandomUser::pasteLongText()
{
    if (longPastesLeft == 0) {
        pasteShortText();
        return;
    }
    --longPastesLeft;
    const QString clip = randomLongText();
    pasteInto(clip, shown(clip));
}

// Sends one key press to whatever has the focus, as the keyboard does. Space on Compute or Clear
// presses that button; the random user never presses Exit, which would end the test's event loops.
void RandomUser::key(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QWidget *target = focusedControl();
    const auto send = [&] {
        if (text.isEmpty())
            QTest::keyClick(target, key, modifiers);
        else
            QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
    };

    if (key == Qt::Key_Space && modifiers == Qt::NoModifier && qobject_cast<QPushButton *>(target)) {
        if (target == computeButton)
            compute(send);
        else if (target == clearButton)
            clear(send);
        else
            note("(Space on Exit left unpressed)");
        return;
    }

    const Scores before = scores();
    send();
    const Scores after = scores();
    for (std::size_t quiz = 0; quiz < boxes.size(); ++quiz) {
        expect(after[quiz] == before[quiz] || boxes[quiz] == target,
            QStringLiteral("a key on %1 changed %2 from %3 to %4")
                .arg(nameOf(target), nameOf(boxes[quiz]), shown(before[quiz]), shown(after[quiz])));
    }
}

void RandomUser::type(const QStringList &keystrokes)
{
    note(QStringLiteral("type %1 on %2").arg(shown(keystrokes.join(QString())), nameOf(focusedControl())));
    for (const QString &keystroke : keystrokes) {
        const QChar first = keystroke.front();
        const Qt::Key code
            = first.unicode() < 0x80 ? QTest::asciiToKey(char(first.unicode())) : Qt::Key_unknown;
        key(code, Qt::NoModifier, keystroke);
    }
}

// A click goes to the window under the pointer, as a real one does, so that what lies under the pointer
// and a modal warning's block both count; QTest's widget clicks would hand it to the widget directly.
void RandomUser::click(QWidget *target, QPoint at)
{
    if (at.isNull())
        at = target->rect().center();
    QWidget *window = target->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, target->mapTo(window, at));
}

void RandomUser::clickInto(QLineEdit *box)
{
    const QPoint at(uniform(1, box->width() - 2), uniform(1, box->height() - 2));
    const QString where = QStringLiteral("(%1, %2)").arg(QString::number(at.x()), QString::number(at.y()));
    note("click " + nameOf(box) + " at " + where);
    const Scores before = scores();
    click(box, at);
    expect(scores() == before, "a click into " + nameOf(box) + " changed the scores to " + shown(scores()));
    expect(QApplication::focusWidget() == box,
        "a click into " + nameOf(box) + " left the focus on " + nameOf(QApplication::focusWidget()));
}

// A pasted text goes in whole where the caret or selection was, however long it is.
void RandomUser::pasteInto(const QString &clip, const QString &what)
{
    QLineEdit *box = focusedBoxOrClickOne();
    const QString text = box->text();
    const qsizetype from = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const qsizetype replaced = box->selectedText().size();
    const QString expected = text.left(from) + clip + text.mid(from + replaced);

    QApplication::clipboard()->setText(clip);
    note("Ctrl+V of " + what);
    key(Qt::Key_V, Qt::ControlModifier);
    expect(box->text() == expected,
        QStringLiteral("pasting %1 into %2 left %3, not %4")
            .arg(what, nameOf(box), shown(box->text()), shown(expected)));
}

void RandomUser::compute(const std::function<void()> &press)
{
    const Scores before = scores();
    const std::optional<QString> grade = gradeFor(before);
    press();
    expect(scores() == before,
        QStringLiteral("Compute changed the scores from %1 to %2").arg(shown(before), shown(scores())));
    if (grade) {
        expect(gradeLabel->text() == *grade,
            QStringLiteral("Compute showed %1 for %2, not %3")
                .arg(shown(gradeLabel->text()), shown(before), *grade));
        expect(gradingWindow->findChildren<QMessageBox *>().isEmpty(),
            "Compute warned about scores that grade as " + *grade + ": " + shown(before));
        expect(QApplication::focusWidget() == clearButton,
            "after Compute the focus is on " + nameOf(QApplication::focusWidget()) + ", not on Clear");
    } else {
        expect(gradeLabel->text().isEmpty(),
            QStringLiteral("Compute left %1 shown for overflowing scores %2")
                .arg(shown(gradeLabel->text()), shown(before)));
        answerOverflowWarning(before);
    }
    shownGrade = grade.value_or(QString());
    ++outcomes[grade.value_or(QStringLiteral("overflow"))];
}

void RandomUser::clear(const std::function<void()> &press)
{
    press();
    for (QLineEdit *box : boxes)
        expect(box->text().isEmpty(), "Clear left " + shown(box->text()) + " in " + nameOf(box));
    expect(gradeLabel->text().isEmpty(), "Clear left " + shown(gradeLabel->text()) + " in lblGrade");
    expect(QApplication::focusWidget() == boxes[0],
        "after Clear the focus is on " + nameOf(QApplication::focusWidget()) + ", not on txtQuiz(0)");
    shownGrade.clear();
}

// The warning blocks the grading window until the user answers it; then it goes away for good and the
// scores are still there to correct.
void RandomUser::answerOverflowWarning(const Scores &scores)
{
    const QList<QMessageBox *> warnings = gradingWindow->findChildren<QMessageBox *>();
    expect(warnings.size() == 1,
        QStringLiteral("overflowing scores %1 opened %2 message boxes, not one")
            .arg(shown(scores), QString::number(warnings.size())));
    QPointer<QMessageBox> warning = warnings.front();
    const QString why = whyNotAProgramWarning(warning);
    expect(why.isEmpty(), "overflowing scores " + shown(scores) + ": " + why);

    if (chance(0.2)) {
        QWidget *const behind[] = { computeButton, clearButton, boxes[std::size_t(uniform(0, 4))] };
        QWidget *blocked = pick(behind);
        note("click " + nameOf(blocked) + " behind the warning");
        click(blocked);
        expect(gradingWindow->findChildren<QMessageBox *>().size() == 1 && this->scores() == scores
                && gradeLabel->text().isEmpty() && QApplication::focusWidget() != blocked,
            "a click on " + nameOf(blocked) + " got past the overflow warning");
    }

    const EditingKey &answer = pick(warningAnswers);
    note(QString::fromLatin1(answer.name) + " on the warning");
    if (answer.key == Qt::Key_unknown) {
        QAbstractButton *ok = warning->button(QMessageBox::Ok);
        expect(ok, "the overflow warning has no OK button");
        click(ok);
    } else {
        // Not qWaitForWindowActive: QWindow counts a dialog as active while its parent window is.
        expect(QTest::qWaitFor([&] { return warning->isActiveWindow(); }, patienceMs),
            "the overflow warning never became the active window");
        QWidget *focus = QApplication::focusWidget();
        expect(focus && warning->isAncestorOf(focus),
            "the keyboard focus is on " + nameOf(focus) + ", outside the overflow warning");
        QTest::keyClick(focus, answer.key, answer.modifiers);
    }
    expect(QTest::qWaitFor([&] { return warning.isNull() || !warning->isVisible(); }, patienceMs),
        QStringLiteral("the overflow warning stayed open after %1").arg(answer.name));
    // Each overflow opens a new warning; one kept after its answer would pile up with every overflow.
    expect(QTest::qWaitFor([&] { return warning.isNull(); }, patienceMs),
        "the answered overflow warning was kept in memory");
    // On a desktop the window manager hands the keyboard back to the grading window once the warning
    // closes; the offscreen platform has no window manager, so the user's click on the window does it.
    if (!gradingWindow->isActiveWindow())
        gradingWindow->activateWindow();
    expect(QTest::qWaitFor([this] { return gradingWindow->isActiveWindow(); }, patienceMs),
        "the grading window did not become active again after the warning");
    expect(this->scores() == scores,
        QStringLiteral("answering the warning changed the scores from %1 to %2")
            .arg(shown(scores), shown(this->scores())));
    expect(gradeLabel->text().isEmpty(),
        "after the overflow warning lblGrade shows " + shown(gradeLabel->text()));
}

// The offscreen platform warns whenever a dialog's size hints change. That says nothing about the
// program; any other warning during the run does, and fails it.
QtMessageHandler testLogHandler = nullptr;

void dropOffscreenPlatformNoise(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1StringView("This plugin does not support propagateSizeHints()"))
        return;
    testLogHandler(type, context, message);
}

std::optional<std::uint32_t> seedFromEnvironment()
{
    if (!qEnvironmentVariableIsSet("GRADER_RANDOM_SEED"))
        return defaultSeed;
    bool valid = false;
    const uint seed = qEnvironmentVariable("GRADER_RANDOM_SEED").toUInt(&valid);
    return valid ? std::optional<std::uint32_t>(seed) : std::nullopt;
}

std::optional<int> stepCountFromEnvironment()
{
    if (!qEnvironmentVariableIsSet("GRADER_RANDOM_STEPS"))
        return defaultStepCount;
    bool valid = false;
    const int steps = qEnvironmentVariable("GRADER_RANDOM_STEPS").toInt(&valid);
    return valid && steps > 0 ? std::optional<int>(steps) : std::nullopt;
}

} // namespace

class GraderRandomInputTest : public QObject
{
    Q_OBJECT

private slots:
    void randomUseKeepsTheWindowConsistent();
};

void GraderRandomInputTest::randomUseKeepsTheWindowConsistent()
{
    const std::optional<std::uint32_t> seed = seedFromEnvironment();
    QVERIFY2(seed, "GRADER_RANDOM_SEED must be a whole number from 0 to 4294967295");
    const std::optional<int> stepCount = stepCountFromEnvironment();
    QVERIFY2(stepCount, "GRADER_RANDOM_STEPS must be a positive whole number");
    // A crash leaves no failure message behind, so the seed is told up front; GRADER_RANDOM_TRACE=1
    // tells every step as well, to find the one that crashed.
    qInfo("seed %u, %d steps", *seed, *stepCount);
    const bool trace = qEnvironmentVariableIsSet("GRADER_RANDOM_TRACE");

    testLogHandler = qInstallMessageHandler(dropOffscreenPlatformNoise);
    const auto restoreHandler = qScopeGuard([] { qInstallMessageHandler(testLogHandler); });
    QTest::failOnWarning(QRegularExpression(".*"));

    QPointer<grader> window = new grader;
    const auto closeWindow = qScopeGuard([&window] { delete window; });
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));

    std::optional<RandomUser> user;
    int step = 0;
    std::deque<QString> recentSteps;
    const auto failureReport = [&](const QString &what) {
        const QStringList earlier(recentSteps.begin(), recentSteps.end());
        return QStringLiteral("step %1 of %2, %3\n  %4\nthe steps before it:\n  %5\n"
                              "replay with GRADER_RANDOM_SEED=%6")
            .arg(QString::number(step), QString::number(*stepCount), user ? user->lastStep() : QString(),
                what, earlier.join("\n  "), QString::number(*seed));
    };

    try {
        user.emplace(window, *seed, *stepCount);
        for (step = 1; step <= *stepCount; ++step) {
            user->takeStep();
            user->checkWindow();
            if (trace)
                qInfo("step %d, %s", step, qPrintable(user->lastStep()));
            recentSteps.push_back(QString::number(step) + ": " + user->lastStep());
            if (recentSteps.size() > recentStepsReported)
                recentSteps.pop_front();
        }
    } catch (const CheckFailed &failure) {
        QFAIL(qPrintable(failureReport(failure.what)));
    } catch (const std::exception &error) {
        // Such as the grade rule throwing something other than overflow_error, which the window does not
        // catch and would not survive.
        QFAIL(qPrintable(failureReport(QStringLiteral("unexpected exception: %1").arg(error.what()))));
    }
    qInfo("outcomes of Compute: %s", qPrintable(user->tally()));
}

QTEST_MAIN(GraderRandomInputTest)
#include "tst_grader_random_input.moc"
