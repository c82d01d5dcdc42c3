/*
 * Checks that summed money columns keep a separate total for each report and each column, even
 * when report texts are built inside one another. TwoMoneyReports builds two reports over rows
 * held in memory, each with one summed KWOTA column. b's after-record hook adds the current row to
 * its columns. Each test sets a's hook to call AccumulateMoneyColumns, builds texts with Reset and
 * BuildText, and reads the totals through the MoneyColumn pointers that AddMoneyColumn returned.
 */
#include "printing/TabularReportFixture.h"

#include "src/reports/MoneyColumn.h"

#include <gtest/gtest.h>

namespace wx::reports {
namespace {

Money money(const char *text)
{
    // value() on an empty optional throws, so a badly written test amount fails loudly instead of
    // turning into zero.
    return Money::parse(QString::fromLatin1(text)).value();
}

// Two reports over amounts, each with a summed money column.
class TwoMoneyReports : public ::testing::Test {
protected:
    PinnedRegionalSettings polish;
    core::RowsInMemory rowsA, rowsB;
    core::TTabularReport a{&rowsA}, b{&rowsB};
    MoneyColumn *sumA = nullptr, *sumB = nullptr;

    void SetUp() override
    {
        for (auto *rows : {&rowsA, &rowsB})
            rows->fields = {{"KWOTA", {QStringLiteral("Kwota"), 1, 10}}};
        rowsA.rows = {{{"KWOTA", QStringLiteral("1.10")}}, {{"KWOTA", QStringLiteral("2.20")}}};
        // The null middle value adds nothing: 5.00 + 0.05 gives 5.05.
        rowsB.rows = {{{"KWOTA", QStringLiteral("5.00")}}, {{"KWOTA", QVariant()}}, {{"KWOTA", QStringLiteral("0.05")}}};
        sumA = AddMoneyColumn(a, &rowsA, QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 10, QStringLiteral("0.00"), true);
        sumB = AddMoneyColumn(b, &rowsB, QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 10, QStringLiteral("0.00"), true);
        b.OnAfterRecord = [](core::TTabularReport &report) { AccumulateMoneyColumns(report); };
    }
};

TEST_F(TwoMoneyReports, EachSumsItsOwnRecordsWhenTheirTextsAreBuiltInTurn)
{
    // b's whole text is built after each of a's records, so the two passes interleave.
    a.OnAfterRecord = [this](core::TTabularReport &report) {
        AccumulateMoneyColumns(report);
        QString text;
        // b is reset before every rebuild, so although its text is built once per record of a, b's
        // total ends at 5.05 and not at twice that.
        b.Reset();
        b.BuildText(text);
    };
    QString text;
    a.Reset();
    a.BuildText(text);
    EXPECT_EQ(sumA->Total(), money("3.30"));
    EXPECT_EQ(sumB->Total(), money("5.05"));
    EXPECT_TRUE(text.contains(QStringLiteral("      3.30"))) << text.toStdString();
}

TEST_F(TwoMoneyReports, AColumnAddedBetweenTextsAndACallOutsideOneAreSummedToo)
{
    a.OnAfterRecord = [](core::TTabularReport &report) { AccumulateMoneyColumns(report); };
    QString text;
    a.BuildText(text);
    // The column is added after the first build, so only the second build sums it: 1.10 + 2.20 =
    // 3.30.
    MoneyColumn *again = AddMoneyColumn(a, &rowsA, QStringLiteral("KWOTA"), QString(), 10, QStringLiteral("0.00"), true);
    a.Reset();
    a.BuildText(text);
    EXPECT_EQ(again->Total(), money("3.30"));
    // Moves the rows to the first one (1.10), so the direct call below adds 1.10 to every summed
    // column of a: 3.30 + 1.10 = 4.40 for both.
    rowsA.first();
    AccumulateMoneyColumns(a);
    EXPECT_EQ(sumA->Total(), money("4.40"));
    EXPECT_EQ(again->Total(), money("4.40"));
}

} // namespace
} // namespace wx::reports
