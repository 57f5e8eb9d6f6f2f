/*
 * Checks the grade computed from five score texts, whose average is rounded to single precision
 * before it is held against 9, 8 and 7. Rows in one group of suites name the grade expected, and
 * rows in the other must end in std::overflow_error; both reach computeCourseGrade through the
 * helper grade. The closing tests check displayWord by itself, which the grade rows rely on for
 * their comparison.
 */
#include "grading/course_grade.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>

namespace grading {
namespace {

using Scores = std::array<std::string, 5>;

// Makes the average equal to the score itself, as long as the sum of the five is exact. That lets
// a row place the average on a chosen value.
Scores fiveTimes(const std::string &score)
{
    return { score, score, score, score, score };
}

// Spreads the array over the five inputs, so that a row can hold its scores as one value.
CourseGrade grade(const Scores &scores)
{
    return computeCourseGrade({ scores[0], scores[1], scores[2], scores[3], scores[4] });
}

// Near the top of the float range, each a double of which five add up exactly: the largest float
// (2^128 - 2^104), the midpoint between it and 2^128 from which on rounding to float overflows, and the
// double 2^100 below that midpoint.
const std::string kLargestFloat = "340282346638528859811704183484516925440";
const std::string kJustBelowFloatRoundingLimit = "340282355512083061409309993961439363072";
// A tie goes to the even neighbour, here 2^128, which a float cannot hold. So this value already
// overflows, while the one above still rounds down to the largest float.
const std::string kFloatRoundingLimit = "340282356779733661637539395458142568448";

// The smallest decimal number that rounds to infinity: halfway between the largest double and 2^1024.
const std::string kDoubleRoundingLimit
    = "179769313486231580793728971405303415079934132710037826936173778980444968"
      "292764750946649017977587207096330286416692887910946555547851940402630657"
      "488671505820681908902000708383676273854845817711531764475730270069855571"
      "366959622842914819860834936475292719074168444365510704342711559699508093"
      "042880177904174497792";

struct GradeCase
{
    // Becomes part of the test's name, so it must be unique within its suite and made of ASCII
    // letters, digits or underscores.
    std::string name;
    Scores scores;
    CourseGrade expected;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GradeCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const GradeCase &gradeCase, std::ostream *out)
{
    *out << gradeCase.name;
}

class CourseGradeRule : public testing::TestWithParam<GradeCase>
{
};

TEST_P(CourseGradeRule, GradesTheSinglePrecisionAverage)
{
    // Comparing words makes a failure readable. As both sides go through displayWord, a misspelt
    // word would go unnoticed here; NamesEachGrade below pins the spelling.
    EXPECT_EQ(displayWord(grade(GetParam().scores)), displayWord(GetParam().expected));
}

// The sum is divided by five however many scores are empty: 45 alone gives exactly 9, and 50 alone
// gives 10. Text without a number counts as 0, so "ten" and four tens average 8, and a -10 pulls
// four tens down to 6.
INSTANTIATE_TEST_SUITE_P(Thresholds, CourseGradeRule,
    testing::Values(GradeCase { "AllNinesAreExcellent", { "9", "9", "9", "9", "9" }, CourseGrade::Excellent },
        GradeCase { "AllEightsAreGood", { "8", "8", "8", "8", "8" }, CourseGrade::Good },
        GradeCase { "AllSevensAreSatisfactory", { "7", "7", "7", "7", "7" }, CourseGrade::Satisfactory },
        GradeCase { "AllSixesAreUnsatisfactory", { "6", "6", "6", "6", "6" }, CourseGrade::Unsatisfactory },
        GradeCase {
            "AverageOfExactlyNineIsExcellent", { "10", "10", "10", "10", "5" }, CourseGrade::Excellent },
        GradeCase { "AllEmptyCountAsZeros", { "", "", "", "", "" }, CourseGrade::Unsatisfactory },
        GradeCase { "EmptyScoresStillCountAsOneOfFive", { "45", "", "", "", "" }, CourseGrade::Excellent },
        GradeCase { "ScoresAboveTenCount", { "50", "", "", "", "" }, CourseGrade::Excellent },
        GradeCase { "TextWithoutNumberCountsAsZero", { "ten", "10", "10", "10", "10" }, CourseGrade::Good },
        GradeCase { "NegativeScoresCount", { "-10", "10", "10", "10", "10" }, CourseGrade::Unsatisfactory }),
    [](const auto &row) { return row.param.name; });

// Just below 9 floats lie 2^-20 apart, and just below 8 and 7 they lie 2^-21 apart, about 4.8e-7.
// With 7.999998 the average is 7.9999996, nearer to the float below 8 than to 8, so the grade
// drops. The tie row averages 9 - 2^-21, halfway between two floats, and goes to 9, whose last bit
// is even.
INSTANTIATE_TEST_SUITE_P(SinglePrecision, CourseGradeRule,
    testing::Values(GradeCase { "RoundsJustBelowNineUpToNine", { "9", "9", "9", "9", "8.9999999" },
                        CourseGrade::Excellent },
        GradeCase { "KeepsFurtherBelowNineBelow", { "9", "9", "9", "9", "8.9995" }, CourseGrade::Good },
        GradeCase { "RoundsTieBelowNineToEvenNine", { "9", "9", "9", "9", "8.999997615814208984375" },
            CourseGrade::Excellent },
        GradeCase { "RoundsJustBelowEightUpToEight", { "8", "8", "8", "8", "7.9999999" }, CourseGrade::Good },
        GradeCase {
            "KeepsFurtherBelowEightBelow", { "8", "8", "8", "8", "7.999998" }, CourseGrade::Satisfactory },
        GradeCase {
            "RoundsJustBelowSevenUpToSeven", { "6.9999999", "7", "7", "7", "7" }, CourseGrade::Satisfactory },
        GradeCase {
            "KeepsFurtherBelowSevenBelow", { "7", "7", "7", "7", "6.999998" }, CourseGrade::Unsatisfactory }),
    [](const auto &row) { return row.param.name; });

// Scores may be huge as long as the running sum and the average stay in range. In the last row the
// two largest doubles cancel to 0 before 45 is added, so the average is 9.
INSTANTIATE_TEST_SUITE_P(NearTheRangeEdges, CourseGradeRule,
    testing::Values(GradeCase { "AverageOfLargestFloat", fiveTimes(kLargestFloat), CourseGrade::Excellent },
        GradeCase { "AverageJustBelowFloatRoundingLimit", fiveTimes(kJustBelowFloatRoundingLimit),
            CourseGrade::Excellent },
        GradeCase { "NegativeAverageJustAboveMinusFloatRoundingLimit",
            fiveTimes("-" + kJustBelowFloatRoundingLimit), CourseGrade::Unsatisfactory },
        GradeCase { "LargestDoublesCancelOut",
            { "1.7976931348623157e308", "-1.7976931348623157e308", "45", "", "" }, CourseGrade::Excellent }),
    [](const auto &row) { return row.param.name; });

struct OutOfRangeCase
{
    std::string name;
    Scores scores;
};

void PrintTo(const OutOfRangeCase &outOfRangeCase, std::ostream *out)
{
    *out << outOfRangeCase.name;
}

// Takes its own row type, since these rows have no grade to expect.
class CourseGradeOutOfRange : public testing::TestWithParam<OutOfRangeCase>
{
};

TEST_P(CourseGradeOutOfRange, ThrowsOverflowError)
{
    EXPECT_THROW(grade(GetParam().scores), std::overflow_error);
}

// Here a single score is already too large for a double, whatever the others are. The exponent
// cannot be judged alone: 1 with 400 zeros and e-90 is 1e310, still above the largest double of
// about 1.8e308.
INSTANTIATE_TEST_SUITE_P(Scores, CourseGradeOutOfRange,
    testing::Values(OutOfRangeCase { "ScoreAboveDoubleRange", { "9", "1e400", "9", "9", "9" } },
        OutOfRangeCase { "ScoreBelowNegativeDoubleRange", { "-1e400", "9", "9", "9", "9" } },
        OutOfRangeCase { "FourHundredNines", { std::string(400, '9'), "", "", "", "" } },
        OutOfRangeCase { "ExponentBeyondInt64", { "1e99999999999999999999", "", "", "", "" } },
        OutOfRangeCase { "LongIntegerPartOutweighsNegativeExponent",
            { "1" + std::string(400, '0') + "e-90", "", "", "", "" } },
        OutOfRangeCase { "DoubleRoundingLimitRoundsToInfinity", { kDoubleRoundingLimit, "", "", "", "" } }),
    [](const auto &row) { return row.param.name; });

// Each score fits a double, but the first two add up to 2e308 or -2e308, which does not.
INSTANTIATE_TEST_SUITE_P(RunningSum, CourseGradeOutOfRange,
    testing::Values(OutOfRangeCase { "TwoLargeScores", { "1e308", "1e308", "", "", "" } },
        OutOfRangeCase { "TwoLargeNegativeScores", { "-1e308", "-1e308", "", "", "" } },
        OutOfRangeCase { "LaterScoreCannotBringItBack", { "1e308", "1e308", "-1e308", "", "" } }),
    [](const auto &row) { return row.param.name; });

// The sum fits a double, but the average does not fit a float, whose largest value is about
// 3.4e38. A single 1e308 still averages 2e307.
INSTANTIATE_TEST_SUITE_P(SinglePrecisionAverage, CourseGradeOutOfRange,
    testing::Values(OutOfRangeCase { "AverageAboveFloatRange", fiveTimes("1e39") },
        OutOfRangeCase { "AverageBelowNegativeFloatRange", fiveTimes("-1e39") },
        OutOfRangeCase { "SingleLargeScore", { "1e308", "", "", "", "" } },
        OutOfRangeCase { "AverageAtFloatRoundingLimit", fiveTimes(kFloatRoundingLimit) }),
    [](const auto &row) { return row.param.name; });

TEST(DisplayWord, NamesEachGrade)
{
    EXPECT_EQ(displayWord(CourseGrade::Excellent), "Excellent");
    EXPECT_EQ(displayWord(CourseGrade::Good), "Good");
    EXPECT_EQ(displayWord(CourseGrade::Satisfactory), "Satisfactory");
    EXPECT_EQ(displayWord(CourseGrade::Unsatisfactory), "Unsatisfactory");
}

TEST(DisplayWord, RejectsValueOutsideTheEnumeration)
{
    // A cast can produce a CourseGrade equal to none of the enumerators. displayWord must throw
    // for it, not return some word.
    EXPECT_THROW(displayWord(static_cast<CourseGrade>(4)), std::invalid_argument);
}

} // namespace
} // namespace grading
