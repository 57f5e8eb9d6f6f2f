#include "grading/course_grade.h"
#include "grading/leading_number.h"

#include <clocale>
#include <gtest/gtest.h>
#include <locale>
#include <string>

namespace grading {
namespace {

constexpr const char *commaLocale = "de_DE.UTF-8";

// Switches the whole process to a locale whose decimal separator is a comma, as a user's desktop may.
class CommaDecimalLocale : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::setlocale(LC_ALL, commaLocale))
            GTEST_SKIP() << "locale " << commaLocale << " is not installed (generate it with locale-gen)";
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
