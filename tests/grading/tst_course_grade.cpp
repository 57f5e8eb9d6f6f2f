/*
 * Checks the path from five score texts to the word shown for the grade, or to the refusal of
 * scores too large to grade. One parameterized test serves all suites: a row holds either the word
 * expected or no word, and that choice decides whether the test compares the result or expects
 * std::overflow_error. The suites group the rows by the step they strain, which are the
 * thresholds, the rounding to float, the reading of a score, the running sum and the average.
 */
#include "grading/course_grade.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace grading {
namespace {

using Scores = std::array<std::string, 5>;

// With five equal scores the average is the score, provided the sum is exact, as it is for the
// constants below.
Scores fiveTimes(const std::string &score)
{
    return { score, score, score, score, score };
}

// The only way the test reaches computeCourseGrade, so rows for a word and rows for an overflow go
// through the same call.
CourseGrade grade(const Scores &scores)
{
    return computeCourseGrade({ scores[0], scores[1], scores[2], scores[3], scores[4] });
}

// Near the top of the float range, each a double of which five add up exactly: the largest float
// (2^128 - 2^104), the midpoint between it and 2^128 from which on rounding to float overflows, and the
// double 2^100 below that midpoint.
const std::string largestFloat = "340282346638528859811704183484516925440";
// Rounds down to the largest float, so it can still be graded.
const std::string justBelowFloatRoundingLimit = "340282355512083061409309993961439363072";
// Equals 2^128 - 2^103. Rounding to even takes this tie up to 2^128, beyond the float range, so
// the limit itself is refused.
const std::string floatRoundingLimit = "340282356779733661637539395458142568448";

// The smallest decimal number that rounds to infinity: halfway between the largest double and 2^1024.
const std::string doubleRoundingLimit
    = "179769313486231580793728971405303415079934132710037826936173778980444968"
      "292764750946649017977587207096330286416692887910946555547851940402630657"
      "488671505820681908902000708383676273854845817711531764475730270069855571"
      "366959622842914819860834936475292719074168444365510704342711559699508093"
      "042880177904174497792";

// Too large to grade: the rule throws std::overflow_error.
const std::optional<std::string> tooLarge;

struct GradeCase
{
    // Forms part of the test's name through rowName. Within a suite it must be unique, and
    // googletest accepts just ASCII letters, digits and underscores.
    std::string name;
    Scores scores;
    std::optional<std::string> word; // the word the user sees, or tooLarge
};

// Must share a namespace with GradeCase for googletest to find it. It keeps the 400-digit scores
// out of the test output.
void PrintTo(const GradeCase &gradeCase, std::ostream *out)
{
    *out << gradeCase.name;
}

class CourseGradeRule : public testing::TestWithParam<GradeCase>
{
};

// Each row's test is named after the row.
std::string rowName(const testing::TestParamInfo<GradeCase> &row)
{
    return row.param.name;
}

TEST_P(CourseGradeRule, GradesTheSinglePrecisionAverageOrRefusesIt)
{
    const GradeCase &row = GetParam();
    // An empty optional, as tooLarge is, selects the overflow check, so the word is read only when
    // there is one. An exception thrown in the first branch fails the row as well.
    if (row.word)
        EXPECT_EQ(displayWord(grade(row.scores)), *row.word);
    else
        EXPECT_THROW(grade(row.scores), std::overflow_error);
}

// Each threshold belongs to the better grade: 10, 10, 10, 10 and 5 make 45, and 45 / 5 is exactly
// 9, so Excellent. Empty scores count as 0 but do not shrink the divisor.
INSTANTIATE_TEST_SUITE_P(Thresholds, CourseGradeRule,
    testing::Values(GradeCase { "AllNinesAreExcellent", { "9", "9", "9", "9", "9" }, "Excellent" },
        GradeCase { "AllEightsAreGood", { "8", "8", "8", "8", "8" }, "Good" },
        GradeCase { "AllSevensAreSatisfactory", { "7", "7", "7", "7", "7" }, "Satisfactory" },
        GradeCase { "AllSixesAreUnsatisfactory", { "6", "6", "6", "6", "6" }, "Unsatisfactory" },
        GradeCase { "AverageOfExactlyNineIsExcellent", { "10", "10", "10", "10", "5" }, "Excellent" },
        GradeCase { "AllEmptyCountAsZeros", { "", "", "", "", "" }, "Unsatisfactory" },
        GradeCase { "EmptyScoresStillCountAsOneOfFive", { "45", "", "", "", "" }, "Excellent" },
        GradeCase { "ScoresAboveTenCount", { "50", "", "", "", "" }, "Excellent" },
        GradeCase { "TextWithoutNumberCountsAsZero", { "ten", "10", "10", "10", "10" }, "Good" },
        GradeCase { "NegativeScoresCount", { "-10", "10", "10", "10", "10" }, "Unsatisfactory" }),
    rowName);

// These rows fail if the average is compared as a double. Four nines and 8.9999999 average
// 8.99999998, below 9 as a double, but the nearest float is 9. With 8.9995 the average is 8.9999,
// many floats below 9, and stays Good.
INSTANTIATE_TEST_SUITE_P(SinglePrecision, CourseGradeRule,
    testing::Values(
        GradeCase { "RoundsJustBelowNineUpToNine", { "9", "9", "9", "9", "8.9999999" }, "Excellent" },
        GradeCase { "KeepsFurtherBelowNineBelow", { "9", "9", "9", "9", "8.9995" }, "Good" },
        GradeCase {
            "RoundsTieBelowNineToEvenNine", { "9", "9", "9", "9", "8.999997615814208984375" }, "Excellent" },
        GradeCase { "RoundsJustBelowEightUpToEight", { "8", "8", "8", "8", "7.9999999" }, "Good" },
        GradeCase { "KeepsFurtherBelowEightBelow", { "8", "8", "8", "8", "7.999998" }, "Satisfactory" },
        GradeCase { "RoundsJustBelowSevenUpToSeven", { "6.9999999", "7", "7", "7", "7" }, "Satisfactory" },
        GradeCase { "KeepsFurtherBelowSevenBelow", { "7", "7", "7", "7", "6.999998" }, "Unsatisfactory" }),
    rowName);

// Sums five times the largest float are no trouble for a double, so the average comes back into
// float range. For the cancelling pair the order matters: the sum goes to the largest double, back
// to 0, then to 45.
INSTANTIATE_TEST_SUITE_P(NearTheRangeEdges, CourseGradeRule,
    testing::Values(GradeCase { "AverageOfLargestFloat", fiveTimes(largestFloat), "Excellent" },
        GradeCase {
            "AverageJustBelowFloatRoundingLimit", fiveTimes(justBelowFloatRoundingLimit), "Excellent" },
        GradeCase { "NegativeAverageJustAboveMinusFloatRoundingLimit",
            fiveTimes("-" + justBelowFloatRoundingLimit), "Unsatisfactory" },
        GradeCase { "LargestDoublesCancelOut",
            { "1.7976931348623157e308", "-1.7976931348623157e308", "45", "", "" }, "Excellent" }),
    rowName);

// One score beyond the double range refuses the whole grade, in whichever place it stands and with
// either sign. An exponent too long for a 64-bit integer must be taken as too large, not wrapped
// round to a small one.
INSTANTIATE_TEST_SUITE_P(ScoresOutOfRange, CourseGradeRule,
    testing::Values(GradeCase { "ScoreAboveDoubleRange", { "9", "1e400", "9", "9", "9" }, tooLarge },
        GradeCase { "ScoreBelowNegativeDoubleRange", { "-1e400", "9", "9", "9", "9" }, tooLarge },
        GradeCase { "FourHundredNines", { std::string(400, '9'), "", "", "", "" }, tooLarge },
        GradeCase { "ExponentBeyondInt64", { "1e99999999999999999999", "", "", "", "" }, tooLarge },
        GradeCase { "LongIntegerPartOutweighsNegativeExponent",
            { "1" + std::string(400, '0') + "e-90", "", "", "", "" }, tooLarge },
        GradeCase {
            "DoubleRoundingLimitRoundsToInfinity", { doubleRoundingLimit, "", "", "", "" }, tooLarge }),
    rowName);

// Every score can be read by itself; it is the sum after the second one, 2e308 in size, that
// passes the largest double of about 1.8e308.
INSTANTIATE_TEST_SUITE_P(RunningSumOutOfRange, CourseGradeRule,
    testing::Values(GradeCase { "TwoLargeScores", { "1e308", "1e308", "", "", "" }, tooLarge },
        GradeCase { "TwoLargeNegativeScores", { "-1e308", "-1e308", "", "", "" }, tooLarge },
        GradeCase { "LaterScoreCannotBringItBack", { "1e308", "1e308", "-1e308", "", "" }, tooLarge }),
    rowName);

// The sums fit a double here, and the step to float is what fails: five times 1e39 averages 1e39,
// above the largest float of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(SinglePrecisionAverageOutOfRange, CourseGradeRule,
    testing::Values(GradeCase { "AverageAboveFloatRange", fiveTimes("1e39"), tooLarge },
        GradeCase { "AverageBelowNegativeFloatRange", fiveTimes("-1e39"), tooLarge },
        GradeCase { "SingleLargeScore", { "1e308", "", "", "", "" }, tooLarge },
        GradeCase { "AverageAtFloatRoundingLimit", fiveTimes(floatRoundingLimit), tooLarge }),
    rowName);

} // namespace
} // namespace grading
