#include "grading/course_grade.h"
#include "grading/leading_number.h"

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <locale>
#include <string>

namespace grading {
namespace {

constexpr const char *commaLocale = "de_DE.UTF-8";

// Set by scripts/test.sh, which has just installed everything the tests need: there a test that cannot
// run shows that something is broken.
bool everyTestMustRun()
{
    const char *value = std::getenv("TARNWICK_REQUIRE_EVERY_TEST");
    return value && *value;
}

// Switches the whole process to a locale whose decimal separator is a comma, as a user's desktop may.
class CommaDecimalLocale : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::setlocale(LC_ALL, commaLocale)) {
            const std::string missing = std::string("locale ") + commaLocale
                + " is not installed: install Debian's " + COMMA_LOCALE_PACKAGES
                + " and generate the locale (scripts/setup.sh test does both)";
            if (everyTestMustRun())
                FAIL() << missing << ". Not skipped, as TARNWICK_REQUIRE_EVERY_TEST asks every test to run.";
            GTEST_SKIP() << missing;
        }
        std::locale::global(std::locale(commaLocale));
        ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    }

    void TearDown() override
    {
        std::locale::global(previousGlobal);
        std::setlocale(LC_ALL, previousC.c_str());
    }

private:
    std::locale previousGlobal;
    std::string previousC = std::setlocale(LC_ALL, nullptr);
};

TEST_F(CommaDecimalLocale, PeriodStaysTheDecimalPoint)
{
    EXPECT_EQ(readLeadingNumber("8.5"), 8.5);
    EXPECT_EQ(readLeadingNumber("8,5"), 8.0);
    EXPECT_EQ(computeCourseGrade({ "8.5", "8.5", "9.5", "9.5", "9" }), CourseGrade::Excellent);
}

} // namespace
} // namespace grading
