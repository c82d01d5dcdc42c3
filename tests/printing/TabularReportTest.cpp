/*
 * Tests TTabularReport text output and the column cells behind it. Whole texts are compared with
 * golden files: after a Reset, with hooks that read only the rows, and with other line breaks. A
 * table of cases covers cell padding, cutting, hash fill and value types. Other cases cover a
 * field column moved to rows with another field order, date columns and settings read per text,
 * and macro expansion with alignment and width.
 */
#include "TabularReportFixture.h"

#include "lib/base/DateTimeFormat.h"
#include "src/printing/RowSetRows.h"

#include <gtest/gtest.h>

#include <limits>

using namespace wx::core;

namespace {

TEST_F(TabularReportText, PrintsHeadersCaptionsRecordsSumsAndFooterAsTheGoldenFile)
{
    EXPECT_EQ(text(), golden("tabular-report.txt"));
}

TEST_F(TabularReportText, AResetOutputNumbersFromOneAndCountsOnce)
{
    // Reset must restore numbering and summaries, so a second text matches the first instead of
    // continuing the count.
    const QByteArray first = text();
    report.Reset();
    EXPECT_EQ(text(), first);
}

TEST_F(TabularReportText, ANumberWiderThanItsColumnIsFilledWithHashesAndTextIsCut)
{
    // A single row with a 9-character text in a 6-wide column and an amount wider than its 10-wide
    // column.
    rows.rows = {{{"WALUTA", QStringLiteral("DOLAR USA")}, {"KWOTA", 12345678.9}}};
    EXPECT_EQ(text(), golden("tabular-report-overflow.txt"));
}

TEST(ReportColumnCell, PadsAndCutsByTheColumn)
{
    PinnedRegionalSettings polish;
    // Every column here has the default width of 10. Alignment 0 is left, 1 right and 2 centred,
    // and centring puts the odd blank on the right, as in "   abc    ".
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
        {kReportString, QString(), "", 1, "          "},
        {kReportString, QStringLiteral("ab"), "", 1, "        ab"},
        {kReportString, QStringLiteral("abc"), "", 2, "   abc    "},
        {kReportString, QStringLiteral("abcdefg"), "", 1, "   abcdefg"},
        {kReportString, QStringLiteral("abcdefghij"), "", 2, "abcdefghij"},
        {kReportInteger, -42, "", 1, "       -42"},
        {kReportInteger, qlonglong(-7), "", 2, "    -7    "},
        {kReportInteger, qlonglong(-123456789), "", 0, "-123456789"},
        {kReportInteger, qlonglong(-1234567890), "", 0, "##########"},
        {kReportInteger, 0, "", 0, "0         "},
        {kReportInteger, 42, "0.0", 1, "      42.0"},
        {kReportDate, QDate(2026, 3, 1), "yyyy/mm/dd", 0, "2026-03-01"},
        {kReportString, QTime(1, 2), "", 0, "???       "},
    };
    // Among the cases, -123456789 fills the 10 places exactly while -1234567890 needs 11 and turns
    // to hashes. A "0.0" format applies to integers too, and the date's '/' prints as the pinned
    // settings' separator.
    for (const auto &c : cases) {
        TReportColumn column(c.type);
        column.Value = c.value;
        column.DisplayFormat = QLatin1String(c.format);
        column.Alignment = std::uint8_t(c.alignment);
        QString text;
        column.GetCellText(text);
        EXPECT_EQ(text, QLatin1String(c.expected)) << c.expected;
        // The same cell written into a line, behind what it already holds.
        QString line = QStringLiteral("ab");
        // The cell goes after what the line already holds, followed by the given suffix.
        column.AppendCellText(line, u" |");
        EXPECT_EQ(line, QStringLiteral("ab") + QLatin1String(c.expected) + QStringLiteral(" |")) << c.expected;
    }
}

TEST(ReportColumnCell, AnIntegerIsWrittenInFullWhateverItsSize)
{
    TReportColumn column(kReportInteger);
    // Width 20 fits the minimum qlonglong, "-9223372036854775808", which is 20 characters, so
    // neither limit turns to hashes.
    column.Width = 20;
    for (const qlonglong value : {std::numeric_limits<qlonglong>::min(), std::numeric_limits<qlonglong>::max()}) {
        column.Value = value;
        QString line;
        column.AppendCellText(line);
        EXPECT_EQ(line.trimmed(), QString::number(value));
    }
}

TEST_F(TabularReportText, HooksThatReadOnlyTheRowsGiveTheSameTextAndSums)
{
    // With the flag off, the hooks read only the rows; the text must still match the golden file,
    // including after a Reset.
    report.HooksReadColumnValues = false;
    EXPECT_EQ(text(), golden("tabular-report.txt"));
    report.Reset();
    EXPECT_EQ(text(), golden("tabular-report.txt"));
}

// A text typed in the program breaks its lines with LF alone, older records
// with CR LF: every break shows as one blank, whether or not the hooks read
// the column values.
TEST_F(TabularReportText, AFieldBrokenWithLfOrCrAlonePrintsAsOneWithCrLf)
{
    // Each break variant is printed in both hook modes, with a Reset before each text so numbering
    // starts at 1.
    for (const char *lineBreak : {"\n", "\r"}) {
        SCOPED_TRACE(lineBreak[0] == '\n' ? "LF" : "CR");
        rows.rows[1]["WALUTA"] = QStringLiteral("EUR") + QLatin1String(lineBreak) + QStringLiteral("nowe");
        for (const bool hooksRead : {true, false}) {
            report.HooksReadColumnValues = hooksRead;
            report.Reset();
            EXPECT_EQ(text(), golden("tabular-report.txt")) << "hooks read the values: " << hooksRead;
        }
    }
}

// A column finds its field's place once for each text: moved to other rows
// whose fields stand in another order, it reads its own field from them, and
// outside a text it reads by name.
TEST(ReportFieldColumn, ReadsItsFieldFromTheRowsItIsGivenForEachText)
{
    // Builds a one-row RowSet with two 8-character string fields named in the given order.
    const auto table = [](const QStringList &names, const QVariantList &values) {
        using wx::db::FieldType;
        wx::db::RowSet rows{wx::db::FieldList({{names[0], FieldType::String, 8}, {names[1], FieldType::String, 8}})};
        rows.appendRow(values);
        return rows;
    };
    // WALUTA is the first field here and the second one in the other rows.
    RowSetRows first(table({"WALUTA", "KRAJ"}, {"USD", "USA"}));
    RowSetRows second(table({"KRAJ", "WALUTA"}, {"Szwajcaria", "CHF"}));
    TTabularReport report(&first);
    report.CaptionLines = 0;
    TDataFieldColumn *column = report.AddFieldColumn(kReportString, &first, QStringLiteral("WALUTA"));
    const auto record = [&] {
        report.Reset();
        return report.BuildLines().value(1).trimmed();
    };

    EXPECT_EQ(record(), u"USD");
    // Both the report and the column move to the new rows, and CHF proves the column looked up
    // WALUTA at its new place.
    report.DataSet = column->DataSet = &second;
    EXPECT_EQ(record(), u"CHF");
    // Outside a text the column reads by name from the current row, so the rows are first
    // positioned with first().
    second.first();
    QString text;
    column->GetText(text);
    EXPECT_EQ(text, u"CHF");
}

// A date column over a day's records, dates and date-times mixed.
class DateColumnText : public ::testing::Test {
protected:
    PinnedRegionalSettings polish;
    RowsInMemory rows;
    TTabularReport report{&rows};

    void SetUp() override
    {
        rows.fields = {{"DATA", {QStringLiteral("Data"), 0, 16}}};
        const QDate day(2026, 3, 1);
        // Repeated values and dates mixed with date-times check that each record shows its own
        // value; a plain date prints as 00:00.
        for (const QVariant &value : {QVariant(day), QVariant(day), QVariant(QDateTime(day, QTime(13, 45))),
                                      QVariant(QDateTime(day, QTime(9, 5))), QVariant(QDateTime(day, QTime(9, 5))),
                                      QVariant(day.addDays(1)), QVariant(day)})
            rows.rows.append({{"DATA", value}});
        report.AddFieldColumn(kReportDate, &rows, QStringLiteral("DATA"))->DisplayFormat =
            QStringLiteral("yyyy/mm/dd hh:nn");
        report.CaptionLines = 0;
        report.HooksReadColumnValues = false;
    }

    QStringList records()
    {
        report.Reset();
        QStringList lines = report.BuildLines();
        return lines.mid(1, rows.rows.size());
    }
};

TEST_F(DateColumnText, EachRecordShowsItsOwnDateAndTime)
{
    EXPECT_EQ(records(), QStringList({QStringLiteral(" 2026-03-01 00:00 "), QStringLiteral(" 2026-03-01 00:00 "),
                                      QStringLiteral(" 2026-03-01 13:45 "), QStringLiteral(" 2026-03-01 09:05 "),
                                      QStringLiteral(" 2026-03-01 09:05 "), QStringLiteral(" 2026-03-02 00:00 "),
                                      QStringLiteral(" 2026-03-01 00:00 ")}));
}

TEST_F(DateColumnText, AnotherTextFollowsTheRegionalSettingsOfItsTime)
{
    // The first text is built under the Polish settings; the second, after the separator changes
    // to '.', must use the new separator rather than one kept from the first.
    records();
    wx::RegionalSettings dotted = wx::RegionalSettings::polish();
    dotted.dateSeparator = u'.';
    PinnedRegionalSettings pinned(dotted);
    EXPECT_EQ(records().first(), QStringLiteral(" 2026.03.01 00:00 "));
}

} // namespace

namespace {

TEST(TabularReportMacros, ExpandInAnyLetterCaseWithAlignmentAndWidth)
{
    PinnedRegionalSettings polish;
    // Macro expansion needs no rows, so the report has none.
    TTabularReport report(nullptr);
    const QString today = wx::formatShortDate(QDate::currentDate());
    EXPECT_EQ(report.ExpandReportMacros(QStringLiteral("[%date:R:12%]")), u'[' + AlignText(today, 1, 12) + u']');
    // Before any printing the page number is 1, centred in 5 as "  1  ", and the unknown %X% stays
    // as written.
    EXPECT_EQ(report.ExpandReportMacros(QStringLiteral("%PAGENO:C:5% %X%")), QStringLiteral("  1   %X%"));
}

} // namespace
