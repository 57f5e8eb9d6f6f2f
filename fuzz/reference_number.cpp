#include "reference_number.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <regex>
#include <string>

namespace grading::reference {

std::optional<double> readLeadingNumberSlowly(std::string_view text)
{
    static const std::regex number(
        R"(^[ \t\r\n]*([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?))", std::regex::ECMAScript);
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);

    std::cmatch match;
    if (!std::regex_search(
            text.data(), text.data() + text.size(), match, number, std::regex_constants::match_continuous))
        return 0.0;

    const std::string written = match[1].str();
    char *end = nullptr;
    errno = 0;
    const double value = strtod_l(written.c_str(), &end, cLocale);
    // The expression and strtod must agree on where the number ends.
    if (end != written.c_str() + written.size())
        std::abort();
    // strtod also reports ERANGE for results that underflow, which are then still the nearest double.
    if (errno == ERANGE && std::isinf(value))
        return std::nullopt;
    return value;
}

} // namespace grading::reference
