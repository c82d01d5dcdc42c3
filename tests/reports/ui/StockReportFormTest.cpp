/*
 * Tests the stocktaking, voucher and currency-movement reports that print through a report form
 * instead of text lines. Each test builds a report from the fixture's service and params, then
 * reads it one of three ways: as laid-out text compared with a golden file, as form sums compared
 * with the engine's STANY columns, or through every launcher in both printing modes. SetUp pins
 * the graphic-printing, print-time and printed-by settings before any report is built, so the
 * laid-out text is the same on each run.
 */
#include "reports/StockReportsTest.h"
#include "reports/ui/LaidOutForm.h"

#include "printing/ScopedPrinterList.h"
#include "src/reports/ReportLaunchers.h"
#include "support/ScriptedMessages.h"

#include "src/reports/RemanentForms.h"
#include "src/reports/TCurrencyMovementReport.h"
#include "src/reports/TRemanent.h"
#include "src/reports/TReportKPKW.h"

namespace wx::test {
namespace {

class StockReportFormTest : public StockReportsTest {
protected:
    // The base SetUp runs first, so these three settings land on the database it prepares and
    // override any value it wrote.
    void SetUp() override
    {
        StockReportsTest::SetUp();
        setting(core::param::kGraphicReportPrinting, true);
        setting(core::param::kShowReportPrintTime, false);
        setting(core::param::kShowReportPrintedBy, true);
    }
};

TEST_F(StockReportFormTest, BothStocktakingFormsShowTheirRowsSummariesAndSectionsAsTheirGoldenFiles)
{
    // The same checks run for TRemanent and then TRemanentV2 through the base pointer, and each
    // variant is compared with its own golden file.
    for (const bool v2 : {false, true}) {
        std::unique_ptr<reports::TRemanent> report = v2 ? std::make_unique<reports::TRemanentV2>(service, params)
                                                        : std::make_unique<reports::TRemanent>(service, params);
        // This is an ASSERT because every later step reads the form, and a report without one
        // would leave nothing to lay out.
        ASSERT_TRUE(report->HasReportForm());
        report->SetTitle(QStringLiteral("Raport zakupu i sprzedaży walut za okres 2024-03-04 - 2024-03-05"));
        report->SetParams(QVariantList{kReportDay1, kReportDay2});
        report->BuildReport();
        ASSERT_NE(report->ReportForm(), nullptr);
        // A report with a form puts nothing in its text lines; the form is its only output.
        EXPECT_TRUE(report->Lines().isEmpty());
        const QString text = laidOutText(*report->ReportForm());
        const QString golden = v2 ? QStringLiteral("remanent-v2-form.txt") : QStringLiteral("remanent-form.txt");
        // The golden file's name is streamed with a failure, so the message tells which of the two
        // variants differed.
        EXPECT_EQ(text, goldenText(golden, text)) << golden.toStdString();
        // Both section captions must appear in the laid-out text for both variants, whatever the
        // golden files hold.
        EXPECT_TRUE(text.contains(QStringLiteral("Wpłaty/wypłaty bankowe (do PZKAN)")));
        EXPECT_TRUE(text.contains(QStringLiteral("Wpłaty/wypłaty pozabankowe")));
    }
}

TEST_F(StockReportFormTest, TheFormsClosingValueIsTheEnginesAndOutsideBankRowsOfACurrencyShareALine)
{
    // A second outside-bank movement of EUR: a supply beside the outflow.
    office.saveTransaction(kReportDay2, 2, {{kSupply, QStringLiteral("EUR"), money("30"), money("129")}});
    // Each day is reported alone, as a range from the day to itself.
    for (const QDate &day : {kReportDay1, kReportDay2}) {
        reports::TRemanent report(service, params);
        report.SetParams(QVariantList{day, day});
        report.BuildReport();
        const reports::RemanentForm &form = *report.ReportForm();
        // The lambda sums one STANY column for that day over every currency but PLN. The column
        // name goes into the SQL text by arg, and the day is bound as :D.
        const auto engine = [&](const char *column) {
            return queryValue(attachment,
                              QStringLiteral("select sum(%1) from STANY where DATA = :D and WALUTA <> 'PLN'")
                                  .arg(QLatin1String(column)),
                              {{"D", day}})
                .value<Money>();
        };
        // The form's BZW and BZ totals must equal the engine's BZW_CALC and BZ_CALC sums for the
        // same day.
        EXPECT_EQ(form.Sum(QStringLiteral("BZW")), engine("BZW_CALC"));
        EXPECT_EQ(form.Sum(QStringLiteral("BZ")), engine("BZ_CALC"));
        if (day == kReportDay2) {
            // On the second day the supply of 30 saved above and the outflow of 100 both land in a
            // single EUR row, not in two rows.
            ASSERT_EQ(form.NonBank().size(), 1u);
            EXPECT_EQ(form.NonBank()[0].currency, QStringLiteral("EUR"));
            EXPECT_EQ(form.NonBank()[0].outflow, money("100"));
            EXPECT_EQ(form.NonBank()[0].supply, money("30"));
        } else {
            EXPECT_TRUE(form.NonBank().empty());
            // On a day without outside-bank movement, the section is left out of the laid-out text
            // as well as the list. The const_cast is there because laidOutText takes a non-const
            // form.
            EXPECT_FALSE(laidOutText(const_cast<reports::RemanentForm &>(form)).contains(QStringLiteral("bankowe (do PZKAN)")));
        }
    }
}

TEST_F(StockReportFormTest, TheDocumentsPrintOnTheirVoucherForms)
{
    // A KP/KW voucher built for document 1 gets a form and no text lines.
    reports::TReportKPKW kpkw(service, params);
    kpkw.SetParams(QVariantList{documentOf(1)});
    kpkw.BuildReport();
    EXPECT_TRUE(kpkw.HasReportForm());
    EXPECT_TRUE(kpkw.Lines().isEmpty());

    reports::TCurrencyMovementReport movement(service, params, false);
    movement.SetParams(QVariantList{linkOf(5)});
    movement.BuildReport();
    EXPECT_TRUE(movement.HasReportForm());

    // An id the test data lacks yields a report without a form, rather than a failure.
    reports::TReportKPKW missing(service, params);
    missing.SetParams(QVariantList{qint64(999999)});
    missing.BuildReport();
    EXPECT_FALSE(missing.HasReportForm());
}

TEST_F(StockReportFormTest, EveryLauncherOfTheseReportsRunsToItsPreviewWithoutAMessage)
{
    // One printer, "Raporty", is listed and also named as the default, so each launcher reaches
    // its preview without asking for a printer.
    ScopedPrinterList printers{{QStringLiteral("Raporty")}, QStringLiteral("Raporty")};
    ScriptedMessages messages;
    reports::ReportLaunchers launchers(service, params, table);
    // Settings are read by key from the fixture's sql object.
    launchers.SetServices({[this](const QString &key) { return sql.GetValue(key); }, false});
    // Every launcher runs once with text printing and once with graphic printing.
    for (const bool graphic : {false, true}) {
        setting(core::param::kGraphicReportPrinting, graphic);
        launchers.PrintBuySellReport(true, kReportDay1, kReportDay2);
        launchers.PrintBuySellReportV2(true, kReportDay1, kReportDay2);
        launchers.PrintDayStocktaking(kReportDay2);
        launchers.PrintSettlementsReport(false, true, kReportDay1, kReportDay2);
        launchers.PrintOperationStatistics(1, true, kReportDay1, kReportDay2);
        launchers.PrintCashStateReport(kReportDay2);
        launchers.PrintKpKwDocument(true, documentOf(2));
        launchers.PrintCurrencyMovement(true, linkOf(6));
    }
    // On failure the last message's text is printed. The count guard keeps last() from being
    // called on an empty list.
    EXPECT_EQ(messages.count(), 0) << qPrintable(messages.count() ? messages.last().text : QString());
}

} // namespace
} // namespace wx::test
