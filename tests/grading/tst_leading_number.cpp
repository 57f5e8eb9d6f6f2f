/*
 * Checks which part of a text readLeadingNumber takes as a number and that the result is the
 * nearest double. Leading white space may be skipped, text after the number is ignored, and a text
 * that starts with no number gives 0. The suites differ just in their rows, which pass through one
 * test that compares results bit for bit. They run from syntax, through text that merely looks
 * like a number, to rounding at the limits of a double.
 */
#include "grading/leading_number.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace grading {
namespace {

constexpr double smallestSubnormal = std::numeric_limits<double>::denorm_min();
// min() is the smallest normal double, so one subnormal step below it lies the largest subnormal.
constexpr double largestSubnormal = std::numeric_limits<double>::min() - smallestSubnormal;
constexpr double largestDouble = std::numeric_limits<double>::max();
// The double after 1, which is 1 + 2^-52.
const double justAboveOne = std::nextafter(1.0, 2.0);

// Exactly halfway between 1 and the next double.
const std::string halfwayAboveOne = "1.00000000000000011102230246251565404236316680908203125";
// The padded text is 1000 characters long, the point among them, so it has 999 digits and the 1
// added after it is the thousandth.
const std::size_t longMantissaDigits = 1000;

struct ReadCase
{
    std::string name;
    std::string text;
    double expected;
};

// Prints just the name, as the text of one row is over a megabyte long.
void PrintTo(const ReadCase &readCase, std::ostream *out)
{
    *out << readCase.name;
}

class ReadLeadingNumber : public testing::TestWithParam<ReadCase>
{
};

// Bit patterns are compared so that -0.0 and 0.0 count as different.
TEST_P(ReadLeadingNumber, ReadsTheNearestDouble)
{
    const double actual = readLeadingNumber(GetParam().text);
    // hexfloat shows each double exactly, so that two neighbours do not look the same in a failure
    // message.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(GetParam().expected))
        << std::hexfloat << "read " << actual << ", expected " << GetParam().expected;
}

// Four characters count as white space: space, tab, return and new line. The C library's strtod
// would skip \v and \f too. A sign must touch its number, and by itself it gives 0.0, not -0.0;
// "-0" does keep its sign.
INSTANTIATE_TEST_SUITE_P(WhiteSpaceAndSigns, ReadLeadingNumber,
    testing::Values(ReadCase { "Empty", "", 0.0 }, ReadCase { "OnlyWhiteSpace", " \t\r\n", 0.0 },
        ReadCase { "SkipsSpaceTabReturnAndNewLine", " \t\r\n8.5", 8.5 },
        ReadCase { "VerticalTabIsNotSkipped", "\v8", 0.0 }, ReadCase { "FormFeedIsNotSkipped", "\f8", 0.0 },
        ReadCase { "NoBreakSpaceIsNotSkipped", "\u00a08", 0.0 }, ReadCase { "Plus", "+7", 7.0 },
        ReadCase { "Minus", "-7.5", -7.5 }, ReadCase { "MinusZeroKeepsItsSign", "-0", -0.0 },
        ReadCase { "SignAlone", "-", 0.0 }, ReadCase { "SignThenSpace", "- 5", 0.0 },
        ReadCase { "TwoSigns", "+-5", 0.0 }),
    [](const auto &row) { return row.param.name; });

// One digit on either side of the point is enough, and a point without digits is no number. The
// comma ends the number, so "8,5" is 8 and not 8.5.
INSTANTIATE_TEST_SUITE_P(DecimalPoint, ReadLeadingNumber,
    testing::Values(ReadCase { "PointAlone", ".", 0.0 }, ReadCase { "SignedPointAlone", "-.", 0.0 },
        ReadCase { "PointFirst", ".5", 0.5 }, ReadCase { "MinusPointFirst", "-.5", -0.5 },
        ReadCase { "PointLast", "5.", 5.0 }, ReadCase { "SecondPointEndsTheNumber", "1.2.3", 1.2 },
        ReadCase { "CommaEndsTheNumber", "8,5", 8.0 },
        ReadCase { "LeadingZeros", "00000000000000000000000000012.5", 12.5 }),
    [](const auto &row) { return row.param.name; });

// An e without digits after it is left as trailing text, so "9e+" is 9. Digits and exponent have
// to be weighed together: the 1 after 400 zeros stands for 1e-401, and with e400 that makes 0.1,
// though 1e400 by itself is out of range. With e50 it is 1e-351, which underflows to 0.
INSTANTIATE_TEST_SUITE_P(Exponent, ReadLeadingNumber,
    testing::Values(ReadCase { "Lowercase", "1e3", 1000.0 }, ReadCase { "Uppercase", "1E3", 1000.0 },
        ReadCase { "Negative", "25e-1", 2.5 }, ReadCase { "ExplicitPlus", "1e+2", 100.0 },
        ReadCase { "AfterPointLast", "5.e1", 50.0 }, ReadCase { "AfterPointFirst", ".5e1", 5.0 },
        ReadCase { "WithoutNumberBefore", ".e5", 0.0 }, ReadCase { "WithoutDigits", "9e", 9.0 },
        ReadCase { "SignWithoutDigits", "9e+", 9.0 }, ReadCase { "SignThenLetter", "9e+x", 9.0 },
        ReadCase { "ManyLeadingZeros", "1e0000000000000000000000000000002", 100.0 },
        ReadCase { "ZeroWithHugeExponent", "0e99999999999999999999", 0.0 },
        ReadCase { "HugeNegativeExponent", "1e-99999999999999999999", 0.0 },
        ReadCase { "LongFractionBalancedByExponent", "0." + std::string(400, '0') + "1e400", 0.1 },
        ReadCase { "LongIntegerBalancedByExponent", "1" + std::string(400, '0') + "e-400", 1.0 },
        ReadCase { "LongFractionOutweighsExponent", "0." + std::string(400, '0') + "1e50", 0.0 }),
    [](const auto &row) { return row.param.name; });

// The explicit length 3 keeps the NUL and the 5 in the string. The literals are split because
// "\05" and "\xff9" would each be read as one longer escape.
INSTANTIATE_TEST_SUITE_P(TrailingText, ReadLeadingNumber,
    testing::Values(ReadCase { "Letters", "9abc", 9.0 }, ReadCase { "InvalidUtf8", "9\xff", 9.0 },
        ReadCase { "NulCharacter",
            std::string("9\0"
                        "5",
                3),
            9.0 },
        ReadCase { "InvalidUtf8First",
            "\xff"
            "9",
            0.0 }),
    [](const auto &row) { return row.param.name; });

// strtod would accept the first seven as infinity, NaN or hexadecimal numbers. Here "0x10" ends at
// the x and gives its leading 0.
INSTANTIATE_TEST_SUITE_P(NotNumbers, ReadLeadingNumber,
    testing::Values(ReadCase { "Inf", "inf", 0.0 }, ReadCase { "MinusInf", "-INF", 0.0 },
        ReadCase { "Infinity", "infinity", 0.0 }, ReadCase { "Nan", "nan", 0.0 },
        ReadCase { "NanWithPayload", "NaN(123)", 0.0 }, ReadCase { "HexReadsLeadingZero", "0x10", 0.0 },
        ReadCase { "HexFloat", "0X1p4", 0.0 }, ReadCase { "BasicHexPrefix", "&H10", 0.0 }),
    [](const auto &row) { return row.param.name; });

// Text pasted from a word processor, a web page or another script. Only ASCII digits, signs and the
// period make a number, so each of these counts as no number at all, never as a misread one.
INSTANTIATE_TEST_SUITE_P(PastedFromElsewhere, ReadLeadingNumber,
    testing::Values(ReadCase { "MinusSignU2212", "\u22125", 0.0 },
        ReadCase { "FullWidthDigits", "\uff19\uff0e\uff15", 0.0 },
        ReadCase { "ArabicIndicDigits", "\u0669\u066b\u0665", 0.0 },
        ReadCase { "LeadingByteOrderMark", "\ufeff9", 0.0 }),
    [](const auto &row) { return row.param.name; });

// The halfway text ties to 1, the even neighbour. A single 1 as its thousandth digit puts it above
// the tie, so digits may not be dropped however late they come. 1.7976931348623158e308 lies above
// the largest double but below the halfway point to 2^1024, so it rounds down and does not
// overflow.
INSTANTIATE_TEST_SUITE_P(CorrectRounding, ReadLeadingNumber,
    testing::Values(ReadCase { "DigitsBeyondDoublePrecision", "0.1000000000000000055511151231257827", 0.1 },
        ReadCase { "HalfwayTiesToEven", halfwayAboveOne, 1.0 },
        ReadCase { "LastOfThousandDigitsBreaksTheTie",
            halfwayAboveOne + std::string(longMantissaDigits - halfwayAboveOne.size(), '0') + "1",
            justAboveOne },
        ReadCase { "OneMegabyteOfZeros", "8." + std::string(1 << 20, '0'), 8.0 },
        ReadCase { "LargestDouble", "1.7976931348623157e308", largestDouble },
        ReadCase { "JustBelowDoubleRoundingLimit", "1.7976931348623158e308", largestDouble }),
    [](const auto &row) { return row.param.name; });

// Half the smallest subnormal lies between the texts ending in 27e-324 and 28e-324, so the one
// goes to 0 and the other up to the smallest. Underflow gives zero with the sign of the text and
// is no error.
INSTANTIATE_TEST_SUITE_P(Subnormals, ReadLeadingNumber,
    testing::Values(ReadCase { "Smallest", "4.9406564584124654e-324", smallestSubnormal },
        ReadCase { "RoundedUpToSmallest", "3e-324", smallestSubnormal },
        ReadCase { "JustAboveHalfOfSmallest", "2.4703282292062328e-324", smallestSubnormal },
        ReadCase { "JustBelowHalfOfSmallestUnderflows", "2.4703282292062327e-324", 0.0 },
        ReadCase { "UnderflowKeepsSign", "-2e-324", -0.0 }, ReadCase { "FarBelowSmallest", "1e-400", 0.0 },
        ReadCase { "Largest", "2.2250738585072011e-308", largestSubnormal }),
    [](const auto &row) { return row.param.name; });

} // namespace
} // namespace grading
