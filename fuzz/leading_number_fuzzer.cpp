/*
 * Gives each input to readLeadingNumber and to the slow reference reader and aborts when they
 * disagree, which the fuzzer records as a crash. One reports overflow by throwing and the other by
 * returning empty, so readOrOverflow first brings both to the empty form. The readings are then
 * compared bit by bit.
 */
#include "grading/leading_number.h"
#include "reference_number.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace {

std::optional<double> readOrOverflow(std::string_view text)
{
    try {
        return grading::readLeadingNumber(text);
    } catch (const std::overflow_error &) {
        return std::nullopt;
    }
}

// Bit patterns are compared, so -0.0 must come back as -0.0: both readings keep the sign of "-0" and of
// negative numbers that underflow.
bool sameReading(std::optional<double> a, std::optional<double> b)
{
    if (!a || !b)
        return !a && !b;
    return std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b);
}

void print(const char *label, std::optional<double> reading)
{
    if (reading)
        std::fprintf(stderr, "%s %a\n", label, *reading);
    else
        std::fprintf(stderr, "%s out of range\n", label);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    // Comes before the length check, so texts too long for the reference still run through
    // readLeadingNumber.
    const std::optional<double> actual = readOrOverflow(text);
    if (size > grading::reference::longestText)
        return 0;

    const std::optional<double> expected = grading::reference::readLeadingNumberSlowly(text);
    if (!sameReading(actual, expected)) {
        print("readLeadingNumber:", actual);
        print("reference:", expected);
        std::abort();
    }
    return 0;
}
