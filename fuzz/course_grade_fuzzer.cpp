#include "grading/course_grade.h"
#include "reference_number.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace {

using Scores = std::array<std::string_view, 5>;

// Scores are cut from the input at this byte; the last score keeps the rest of the input.
constexpr char scoreSeparator = '|';

Scores cutIntoScores(std::string_view input)
{
    Scores scores;
    for (std::size_t i = 0; i + 1 < scores.size(); ++i) {
        const std::size_t end = std::min(input.find(scoreSeparator), input.size());
        scores[i] = input.substr(0, end);
        input.remove_prefix(std::min(end + 1, input.size()));
    }
    scores.back() = input;
    return scores;
}

// Whether rounding the value to the nearest float (ties to even) gives at least the threshold, found
// without converting to float: compare with the midpoint between the threshold and the float below it.
bool roundsToAtLeast(double value, float threshold)
{
    const double midpoint = (static_cast<double>(std::nextafter(threshold, 0.0f)) + threshold) / 2;
    const bool thresholdIsEven = (std::bit_cast<std::uint32_t>(threshold) & 1) == 0;
    return value > midpoint || (value == midpoint && thresholdIsEven);
}

// Whether rounding the value to the nearest float gives an infinity: at or beyond the midpoint between
// the largest float and 2^128, a tie going to 2^128 as the largest float is odd.
bool roundsToInfinity(double value)
{
    const double largestFloat = std::numeric_limits<float>::max();
    return std::fabs(value) >= (largestFloat + std::ldexp(1.0, std::numeric_limits<float>::max_exponent)) / 2;
}

// Empty when a score, the sum or the average leaves its range.
std::optional<grading::CourseGrade> gradeSlowly(const Scores &scores)
{
    double sum = 0.0;
    for (const std::string_view score : scores) {
        const std::optional<double> value = grading::reference::readLeadingNumberSlowly(score);
        if (!value)
            return std::nullopt;
        sum += *value;
        if (std::isinf(sum))
            return std::nullopt;
    }
    const double average = sum / static_cast<double>(scores.size());
    if (roundsToInfinity(average))
        return std::nullopt;
    if (roundsToAtLeast(average, 9.0f))
        return grading::CourseGrade::Excellent;
    if (roundsToAtLeast(average, 8.0f))
        return grading::CourseGrade::Good;
    if (roundsToAtLeast(average, 7.0f))
        return grading::CourseGrade::Satisfactory;
    return grading::CourseGrade::Unsatisfactory;
}

std::optional<grading::CourseGrade> gradeOrOverflow(const Scores &scores)
{
    try {
        return grading::computeCourseGrade(scores);
    } catch (const std::overflow_error &) {
        return std::nullopt;
    }
}

void print(const char *label, std::optional<grading::CourseGrade> grade)
{
    std::fprintf(stderr, "%s %s\n", label, grade ? grading::displayWord(*grade).data() : "out of range");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Scores scores = cutIntoScores(std::string_view(reinterpret_cast<const char *>(data), size));
    const std::optional<grading::CourseGrade> actual = gradeOrOverflow(scores);
    for (const std::string_view score : scores) {
        if (score.size() > grading::reference::longestText)
            return 0;
    }

    const std::optional<grading::CourseGrade> expected = gradeSlowly(scores);
    if (actual != expected) {
        print("computeCourseGrade:", actual);
        print("reference:", expected);
        std::abort();
    }
    return 0;
}
