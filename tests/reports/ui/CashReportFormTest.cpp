/*
 * Checks that the cash report and its summary, printed as graphic forms, fill the form's totals
 * and lay out into text that matches golden files with no texts painted over one another. Each
 * test runs on the data CashReportsTest prepares. Print time is off unless a test turns it on.
 */
#include "reports/CashReportsTest.h"

#include "reports/ui/LaidOutForm.h"
#include "src/reports/CashReportForms.h"
#include "src/reports/TRaportKasowy.h"
#include "src/reports/TRaportZasilen.h"

namespace wx::test {
namespace {

class CashReportFormTest : public CashReportsTest {
protected:
    void SetUp() override
    {
        CashReportsTest::SetUp();
        // With graphic printing on, the tests expect BuildReport to fill ReportForm() and leave
        // Lines() empty.
        setting(core::param::kGraphicReportPrinting, true);
        // Print time stays off so the golden text holds no clock; the printer's name is on, and
        // the first test checks that it is shown.
        setting(core::param::kShowReportPrintTime, false);
        setting(core::param::kShowReportPrintedBy, true);
    }
};

TEST_F(CashReportFormTest, TheCashReportFormShowsTheRowsTotalsAndLabelsAsItsGoldenFile)
{
    reports::TRaportKasowy report(service, params, table);
    ASSERT_TRUE(report.HasReportForm());
    // The period is both report days, so the totals are the sums over 4 and 5 March together.
    report.SetParams(QVariantList{kReportDay1, kReportDay2});
    report.BuildReport();
    ASSERT_NE(report.ReportForm(), nullptr);
    EXPECT_TRUE(report.Lines().isEmpty());
    reports::TRapKasForm &form = *report.ReportForm();
    EXPECT_EQ(form.purchases, money("486.20"));
    EXPECT_EQ(form.sales, money("5225.97"));
    EXPECT_EQ(form.otherReceipts, money("1000"));
    EXPECT_EQ(form.otherPayments, money("350.50"));
    const QString text = laidOutText(form);
    EXPECT_TRUE(text.contains(QStringLiteral("Wydrukował: Anna Nowak")));
    EXPECT_TRUE(text.contains(QStringLiteral("Wexlor ver ")));
    EXPECT_EQ(text, goldenText(QStringLiteral("cash-report-form.txt"), text));
    // The customer's line with its detail breaks in its column rather than
    // run over the descriptions and amounts.
    EXPECT_EQ(overlappingTexts(form), QStringList());
}

TEST_F(CashReportFormTest, TheSummaryFormShowsTheSumsAndThePrintTimeWhenAsked)
{
    // Turned on after SetUp and before the build; only the start of the print time text is
    // checked, so the test doesn't rest on the exact time.
    setting(core::param::kShowReportPrintTime, true);
    reports::TRaportZasilen report(service, params, table, false);
    // One day as both bounds: receipts 1225 and payments 600 are the first day's sums alone.
    report.SetParams(QVariantList{kReportDay1, kReportDay1});
    report.BuildReport();
    ASSERT_NE(report.ReportForm(), nullptr);
    EXPECT_EQ(report.ReportForm()->receipts, money("1225"));
    EXPECT_EQ(report.ReportForm()->payments, money("600"));
    const QString text = laidOutText(*report.ReportForm());
    EXPECT_TRUE(text.contains(QStringLiteral("Czas wydruku: 20"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Raport kasowy z dnia 2024-03-04")));
    EXPECT_TRUE(text.contains(QStringLiteral("Strona:")));
    // The summary form must also lay out with no texts over one another.
    EXPECT_EQ(overlappingTexts(*report.ReportForm()), QStringList());
}

} // namespace
} // namespace wx::test
