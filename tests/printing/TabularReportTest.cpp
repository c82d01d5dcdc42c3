#include "TabularReportFixture.h"

#include "lib/base/DateTimeFormat.h"

#include <gtest/gtest.h>

using namespace wx::core;

namespace {

TEST_F(TabularReportText, PrintsHeadersCaptionsRecordsSumsAndFooterAsTheGoldenFile)
{
    EXPECT_EQ(text(), golden("tabular-report.txt"));
}

TEST_F(TabularReportText, AResetOutputNumbersFromOneAndCountsOnce)
{
    const QByteArray first = text();
    report.Reset();
    EXPECT_EQ(text(), first);
}

TEST_F(TabularReportText, ANumberWiderThanItsColumnIsFilledWithHashesAndTextIsCut)
{
    rows.rows = {{{"WALUTA", QStringLiteral("DOLAR USA")}, {"KWOTA", 12345678.9}}};
    EXPECT_EQ(text(), golden("tabular-report-overflow.txt"));
}

TEST(ReportColumnCell, PadsAndCutsByTheColumn)
{
    PinnedRegionalSettings polish;
    const struct {
        std::int16_t type;
        QVariant value;
        const char *format;
        int alignment;
        const char *expected;
    } cases[] = {
        {kReportFloat, 1234.5, "0.00", 1, "   1234.50"},
        {kReportFloat, 1234567890.5, "0.00", 1, "##########"},
        {kReportInteger, qlonglong(12345678901), "", 0, "##########"},
        {kReportString, QStringLiteral("abcdefghijkl"), "", 1, "abcdefghij"},
        {kReportBoolean, true, "", 0, "tak       "},
        {kReportBoolean, false, "", 2, "   nie    "},
        {kReportString, QVariant(), "", 0, "          "},
    };
    for (const auto &c : cases) {
        TReportColumn column(c.type);
        column.Value = c.value;
        column.DisplayFormat = QLatin1String(c.format);
        column.Alignment = std::uint8_t(c.alignment);
        QString text;
        column.GetCellText(text);
        EXPECT_EQ(text, QLatin1String(c.expected)) << c.expected;
    }
}

} // namespace

namespace {

TEST(TabularReportMacros, ExpandInAnyLetterCaseWithAlignmentAndWidth)
{
    PinnedRegionalSettings polish;
    TTabularReport report(nullptr);
    const QString today = wx::formatShortDate(QDate::currentDate());
    EXPECT_EQ(report.ExpandReportMacros(QStringLiteral("[%date:R:12%]")), u'[' + AlignText(today, 1, 12) + u']');
    EXPECT_EQ(report.ExpandReportMacros(QStringLiteral("%PAGENO:C:5% %X%")), QStringLiteral("  1   %X%"));
}

} // namespace
