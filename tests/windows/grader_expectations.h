#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>

// What a user expects of the grading window, written here rather than read from the window: a test of the
// window against its own values could never fail.
namespace expected {

inline const QString graderTitle = QStringLiteral("Tarnwick Grader");

// At the standard interface font, 9 points at 96 dots per inch.
inline constexpr QSize graderClientArea(451, 258);

struct Control
{
    const char *name;
    QString caption; // what the control shows when the window opens
    QRect place; // in its parent: the quiz captions and boxes sit in Frame1, the rest in the window
};

// clang-format off
inline const std::array<Control, 16> graderControls = { {
    // name          caption                                  left  top  width height
    {"Frame1",       {},                                      {24,  24,  377,  129}},
    {"Label1(0)",    QStringLiteral("Quiz 1"),                {24,  40,   41,   17}},
    {"Label1(1)",    QStringLiteral("Quiz 2"),                {96,  40,   41,   17}},
    {"Label1(2)",    QStringLiteral("Quiz 3"),                {168, 40,   41,   17}},
    {"Label1(3)",    QStringLiteral("Quiz 4"),                {240, 40,   41,   17}},
    // The fifth column stands 8 pixels short of the others' spacing.
    {"Label1(4)",    QStringLiteral("Quiz 5"),                {304, 40,   41,   17}},
    {"txtQuiz(0)",   {},                                      {24,  64,   41,   33}},
    {"txtQuiz(1)",   {},                                      {96,  64,   41,   33}},
    {"txtQuiz(2)",   {},                                      {168, 64,   41,   33}},
    {"txtQuiz(3)",   {},                                      {240, 64,   41,   33}},
    {"txtQuiz(4)",   {},                                      {304, 64,   41,   33}},
    {"lblGrade",     {},                                      {328, 200,  81,   25}},
    {"Label2",       QStringLiteral("Course Grade"),          {328, 176,  81,   17}},
    {"btnGrade",     QStringLiteral("Compute Course Grade"),  {16,  192,  81,   33}},
    {"btnClear",     QStringLiteral("Clear"),                 {120, 192,  81,   33}},
    {"btnExit",      QStringLiteral("Exit"),                  {224, 192,  81,   33}},
} };
// clang-format on

// The grade label's own colour, whatever the desktop's palette or style sheet.
inline const QColor gradeBackground(128, 255, 255);

inline const std::array<QString, 4> gradeWords = { QStringLiteral("Excellent"), QStringLiteral("Good"),
    QStringLiteral("Satisfactory"), QStringLiteral("Unsatisfactory") };

} // namespace expected
