#pragma once

#include <string_view>

namespace grading {

// Reads the number at the start of the text as the double nearest to it, whatever the process's locale.
// Spaces, tabs, carriage returns and line feeds before it are skipped. The number is the longest prefix
// made of an optional sign, digits with at most one period and at least one digit, and an optional
// exponent ('e' or 'E', optional sign, digits); whatever follows it is ignored. A text that does not start
// with a number reads 0, and a number too small for a double reads as zero with its sign.
// Throws std::overflow_error for a number beyond the double range.
double readLeadingNumber(std::string_view text);

} // namespace grading
