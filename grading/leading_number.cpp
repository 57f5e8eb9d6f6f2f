#include "grading/leading_number.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace grading {

namespace {

constexpr std::int64_t largestExponent = std::numeric_limits<std::int64_t>::max();

bool isSkippedWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSign(char c)
{
    return c == '+' || c == '-';
}

// from_chars reads the longest prefix of the form strtod accepts in the C locale, less hexadecimal and the
// plus sign. Besides our unsigned numbers that form admits only a minus sign and the words inf, infinity
// and nan, none of which can start a text that starts with a digit, or with a point and a digit. From
// there on from_chars reads exactly our number, and the text is scanned only once.
bool startsWithNumber(std::string_view text)
{
    const std::size_t firstDigit = !text.empty() && text.front() == '.' ? 1 : 0;
    return firstDigit < text.size() && isDigit(text[firstDigit]);
}

// The exponent part after the 'e', sign included. Exponents too long for int64 are capped, which still
// outweighs any digit position a text in memory can have.
std::int64_t exponentValue(std::string_view exponentPart)
{
    const bool negative = !exponentPart.empty() && exponentPart.front() == '-';
    if (!exponentPart.empty() && isSign(exponentPart.front()))
        exponentPart.remove_prefix(1);

    std::int64_t value = 0;
    for (const char digit : exponentPart) {
        if (value > (largestExponent - 9) / 10)
            return negative ? -largestExponent : largestExponent;
        value = value * 10 + (digit - '0');
    }
    return negative ? -value : value;
}

// For a number, read by from_chars and not zero, that lies outside the double range: it is then either
// far above 1 (overflow) or far below it (underflow), and the power of ten of its first significant digit
// tells which.
bool isAtLeastOne(std::string_view number)
{
    const std::size_t exponentMark = std::min(number.find_first_of("eE"), number.size());
    const std::string_view mantissa = number.substr(0, exponentMark);
    const std::int64_t exponent = exponentValue(number.substr(std::min(exponentMark + 1, number.size())));

    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstSignificant = mantissa.find_first_not_of("0.");
    const std::int64_t leadingPower = firstSignificant < point
        ? static_cast<std::int64_t>(point - firstSignificant) - 1
        : -static_cast<std::int64_t>(firstSignificant - point);
    return exponent >= -leadingPower;
}

} // namespace

double readLeadingNumber(std::string_view text)
{
    while (!text.empty() && isSkippedWhiteSpace(text.front()))
        text.remove_prefix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && isSign(text.front()))
        text.remove_prefix(1);
    if (!startsWithNumber(text))
        return 0.0;

    double magnitude = 0.0;
    const std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Underflow to zero and overflow both come back as result_out_of_range.
    if (result.ec == std::errc::result_out_of_range) {
        if (isAtLeastOne(text.substr(0, static_cast<std::size_t>(result.ptr - text.data()))))
            throw std::overflow_error("number beyond the range of double");
        magnitude = 0.0;
    }
    return negative ? -magnitude : magnitude;
}

} // namespace grading
