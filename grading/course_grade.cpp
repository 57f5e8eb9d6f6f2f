#include "grading/course_grade.h"

#include "grading/leading_number.h"

#include <cmath>
#include <stdexcept>

namespace grading {

namespace {

constexpr float excellentAverage = 9.0f;
constexpr float goodAverage = 8.0f;
constexpr float satisfactoryAverage = 7.0f;

// Halfway between FLT_MAX and 2^128. Rounding to nearest (ties to even, and FLT_MAX is odd) sends
// every double of this size or more to infinity. Converting such a double to float is undefined
// behaviour in C++, so it is caught before the conversion.
constexpr double floatRoundingLimit = 0x1.ffffffp127;

[[noreturn]] void throwTooLarge()
{
    throw std::overflow_error("scores too large to grade");
}

float roundToFloat(double value)
{
    if (std::fabs(value) >= floatRoundingLimit)
        throwTooLarge();
    return static_cast<float>(value);
}

} // namespace

std::string_view displayWord(CourseGrade grade)
{
    switch (grade) {
    case CourseGrade::Excellent:
        return "Excellent";
    case CourseGrade::Good:
        return "Good";
    case CourseGrade::Satisfactory:
        return "Satisfactory";
    case CourseGrade::Unsatisfactory:
        return "Unsatisfactory";
    }
    throw std::invalid_argument("not a course grade");
}

CourseGrade computeCourseGrade(const std::array<std::string_view, 5> &scores)
{
    double sum = 0.0;
    for (const std::string_view score : scores) {
        sum += readLeadingNumber(score);
        if (!std::isfinite(sum))
            throwTooLarge();
    }
    const double quotient = sum / static_cast<double>(scores.size());
    const float average = roundToFloat(quotient);

    if (average >= excellentAverage)
        return CourseGrade::Excellent;
    if (average >= goodAverage)
        return CourseGrade::Good;
    if (average >= satisfactoryAverage)
        return CourseGrade::Satisfactory;
    return CourseGrade::Unsatisfactory;
}

} // namespace grading
