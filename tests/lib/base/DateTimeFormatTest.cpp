#include "lib/base/DateTimeFormat.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

using namespace wx;

TEST(DateTimeFormat, FormatLetters)
{
    const RegionalSettings pl = RegionalSettings::polish();
    const QDateTime at(QDate(2024, 3, 5), QTime(7, 8, 9, 45)); // a Tuesday
    struct Case { const char *format; const char *expected; };
    const Case cases[] = {
        {"yyyy-mm-dd hh:nn:ss.zzz", "2024-03-05 07:08:09.045"},
        {"yyyy-MM-dd HH:mm:ss", "2024-03-05 07:08:09"},
        {"yy/m/d h:n:s z", "24-3-5 7:8:9 45"},
        {"dddd, d mmmm yyyy", "wtorek, 5 marzec 2024"},
        {"ddd dd mmm", "wt. 05 mar"},
        {"ddddd", "2024-03-05"},
        {"hh\"h\"nn 'mm'", "07h08 mm"},
        {"mm:ss", "03:09"},
        {"hh:mm", "07:08"},
        {"hh mm dd mm", "07 08 05 03"},
        {"[x]", "[x]"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.format), at, pl), QString::fromUtf8(c.expected)) << c.format;

    EXPECT_EQ(formatDateTime("dddd", QDate(2024, 3, 10), pl), "niedziela");
    EXPECT_EQ(formatDateTime("dddd", QDate(2024, 3, 11), pl), QString::fromUtf8("poniedziałek"));
    EXPECT_EQ(formatDateTime("mmmm", QDate(2024, 10, 1), pl), QString::fromUtf8("październik"));
    EXPECT_EQ(formatDateTime("yyyy", QDateTime(), pl), "");
}

TEST(DateTimeFormat, ShortDateAndLongTimeFollowTheSettings)
{
    const RegionalSettings pl = RegionalSettings::polish();
    EXPECT_EQ(formatShortDate(QDate(2024, 12, 31), pl), "2024-12-31");
    EXPECT_EQ(formatLongTime(QTime(23, 5, 0), pl), "23:05:00");
    EXPECT_EQ(formatShortDate(QDate(), pl), "");

    RegionalSettings other = pl;
    other.shortDateFormat = "dd/mm/yyyy";
    other.dateSeparator = '.';
    other.longTimeFormat = "hh:nn";
    other.timeSeparator = '.';
    EXPECT_EQ(formatShortDate(QDate(2024, 12, 31), other), "31.12.2024");
    EXPECT_EQ(formatLongTime(QTime(23, 5, 0), other), "23.05");

    const RegionalSettings saved = RegionalSettings::current();
    RegionalSettings::setCurrent(other);
    EXPECT_EQ(formatShortDate(QDate(2024, 12, 31)), "31.12.2024");
    RegionalSettings::setCurrent(saved);
}
