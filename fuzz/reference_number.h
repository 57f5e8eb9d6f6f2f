#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace grading::reference {

// std::regex walks the text recursively, character by character, so longer texts could exhaust the stack.
inline constexpr std::size_t longestText = 4096;

// Reads the number at the start of a text of at most longestText characters the slow, plainly right way:
// a regular expression of the number form, then strtod in the C locale. Empty for a number beyond the
// double range.
std::optional<double> readLeadingNumberSlowly(std::string_view text);

} // namespace grading::reference
