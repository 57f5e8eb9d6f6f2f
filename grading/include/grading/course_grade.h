#pragma once

#include <array>
#include <string_view>

namespace grading {

enum class CourseGrade { Excellent, Good, Satisfactory, Unsatisfactory };

std::string_view displayWord(CourseGrade grade);

// Grades the five quiz scores, given as UTF-8 texts in quiz order, by their average rounded to single
// precision. Each text counts as the number it starts with (see readLeadingNumber), or 0 if none.
// Throws std::overflow_error when a score, the running sum or the average leaves the range it is kept in.
CourseGrade computeCourseGrade(const std::array<std::string_view, 5> &scores);

} // namespace grading
