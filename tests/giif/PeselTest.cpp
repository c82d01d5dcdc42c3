#include "src/giif/Pesel.h"

#include <gtest/gtest.h>

namespace wx::giif {
namespace {

struct PeselCase {
    const char *pesel;
    QDate birth; // null: not a valid PESEL
};

class PeselTest : public testing::TestWithParam<PeselCase> {};

TEST_P(PeselTest, ValidityAndDateOfBirth)
{
    const PeselCase &c = GetParam();
    const QString pesel = QString::fromLatin1(c.pesel);
    EXPECT_EQ(IsValidPesel(pesel), !c.birth.isNull()) << c.pesel;
    EXPECT_EQ(PeselBirthDate(pesel), c.birth) << c.pesel;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PeselTest,
    testing::Values(PeselCase{"44051401359", QDate(1944, 5, 14)},
                    PeselCase{"85123100013", QDate(1985, 12, 31)},
                    // Month code 21-32: the 2000s; 41-52 the 2100s; 81-92 the 1800s.
                    PeselCase{"05321500017", QDate(2005, 12, 15)},
                    PeselCase{"00410100017", QDate(2100, 1, 1)},
                    PeselCase{"90810100010", QDate(1890, 1, 1)},
                    // 29 February only in a leap year; 1900 is not one, 2000 is.
                    PeselCase{"00222901239", QDate(2000, 2, 29)},
                    PeselCase{"01222901236", QDate()},
                    PeselCase{"00022901233", QDate()},
                    PeselCase{"85043100012", QDate()},   // 31 April
                    PeselCase{"99130100014", QDate()},   // month code 13
                    PeselCase{"44051401358", QDate()},   // check digit
                    PeselCase{"4405140135A", QDate()},   // a letter: invalid, no exception
                    PeselCase{"440514 1359", QDate()},
                    PeselCase{"4405140135", QDate()},
                    PeselCase{"", QDate()}));

TEST(PeselParts, LeapYears)
{
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2023));
}

} // namespace
} // namespace wx::giif
