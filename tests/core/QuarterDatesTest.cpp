#include "src/core/workdays/QuarterDates.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx::core;

namespace {

TEST(QuarterDates, StartEndAndThePreviousQuarter)
{
    const struct {
        QDate date;
        QDate start;
        QDate end;
        QDate previousStart;
    } cases[] = {
        {QDate(2024, 2, 15), QDate(2024, 1, 1), QDate(2024, 3, 31), QDate(2023, 10, 1)},
        {QDate(2024, 1, 1), QDate(2024, 1, 1), QDate(2024, 3, 31), QDate(2023, 10, 1)},
        {QDate(2024, 4, 1), QDate(2024, 4, 1), QDate(2024, 6, 30), QDate(2024, 1, 1)},
        {QDate(2024, 6, 30), QDate(2024, 4, 1), QDate(2024, 6, 30), QDate(2024, 1, 1)},
        {QDate(2023, 8, 31), QDate(2023, 7, 1), QDate(2023, 9, 30), QDate(2023, 4, 1)},
        {QDate(2023, 12, 31), QDate(2023, 10, 1), QDate(2023, 12, 31), QDate(2023, 7, 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(QuarterStart(c.date), c.start);
        EXPECT_EQ(QuarterEnd(c.date), c.end);
        EXPECT_EQ(PrevQuarterStart(c.date), c.previousStart);
    }
}

TEST(QuarterDates, RangeOfEachQuarterAndNoOther)
{
    EXPECT_EQ(GetQuarterRange(2024, 1), std::make_pair(QDate(2024, 1, 1), QDate(2024, 3, 31)));
    EXPECT_EQ(GetQuarterRange(2024, 2), std::make_pair(QDate(2024, 4, 1), QDate(2024, 6, 30)));
    EXPECT_EQ(GetQuarterRange(2024, 3), std::make_pair(QDate(2024, 7, 1), QDate(2024, 9, 30)));
    EXPECT_EQ(GetQuarterRange(2024, 4), std::make_pair(QDate(2024, 10, 1), QDate(2024, 12, 31)));
    for (const int quarter : {0, 5, -1}) {
        try {
            GetQuarterRange(2024, quarter);
            ADD_FAILURE() << "quarter " << quarter << " was accepted";
        } catch (const std::out_of_range &e) {
            EXPECT_STREQ(e.what(), "Kwartał może być z zakresu 1..4");
        }
    }
}

TEST(QuarterDates, TheLastDayBelongsToTheQuarterOnlyAtMidnight)
{
    const struct {
        QDateTime moment;
        bool inFirstQuarter;
    } cases[] = {
        {QDateTime(QDate(2024, 3, 31), QTime(0, 0)), true},
        {QDateTime(QDate(2024, 3, 31), QTime(10, 0)), false},
        {QDateTime(QDate(2024, 3, 31), QTime(0, 0, 0, 1)), false},
        {QDateTime(QDate(2024, 1, 1), QTime(0, 0)), true},
        {QDateTime(QDate(2024, 2, 15), QTime(23, 59)), true},
        {QDateTime(QDate(2023, 12, 31), QTime(23, 59)), false},
        {QDateTime(QDate(2024, 4, 1), QTime(0, 0)), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DateInQuarter(2024, 1, c.moment), c.inFirstQuarter) << c.moment.toString(Qt::ISODate).toStdString();
    EXPECT_THROW(DateInQuarter(2024, 7, QDateTime(QDate(2024, 1, 1), QTime(0, 0))), std::out_of_range);
}

} // namespace
