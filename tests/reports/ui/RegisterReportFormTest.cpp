/*
 * Checks the graphic forms of the transaction and supply registers and of the two turnover
 * reports: their totals, their day headings and their laid-out text against golden files. One test
 * puts names of two lines into the customers and checks that their rows grow and nothing prints
 * over them. Graphic printing is on and print time off for every test.
 */
#include "reports/RegisterReportsTest.h"

#include "reports/ui/LaidOutForm.h"
#include "src/reports/ReportLaunchers.h"
#include "src/reports/TRapTransForm.h"
#include "src/reports/TRaportTransakcji.h"
#include "src/reports/TurnoverReportForms.h"
#include "src/reports/TurnoverReports.h"

namespace wx::test {
namespace {

class RegisterReportFormTest : public RegisterReportsTest {
protected:
    void SetUp() override
    {
        RegisterReportsTest::SetUp();
        setting(core::param::kGraphicReportPrinting, true);
        setting(core::param::kShowReportPrintTime, false);
        setting(core::param::kShowReportPrintedBy, true);
    }
};

TEST_F(RegisterReportFormTest, TheRegisterFormGroupsByDaySumsValidLinesAndShowsDepositsWhenAsked)
{
    // Runs the register twice, without and with deposits; both runs check that the deposit line
    // appears only when asked, but only the run without deposits is compared with the golden file.
    for (bool deposits : {false, true}) {
        // True picks the trade register with the report-trans query; the next test builds the
        // supply register with false and report-trans56.
        reports::TRaportTransakcji report(service, params, sql("report-trans"), true);
        report.SetTitle(QStringLiteral("Rejestr transakcji za okres 2024-03-04 - 2024-03-05"));
        report.SetShowDeposits(deposits);
        report.SetParams(QVariantList{kReportDay1, kReportDay2, QString(), QString()});
        report.BuildReport();
        ASSERT_NE(report.ReportForm(), nullptr);
        EXPECT_TRUE(report.Lines().isEmpty());
        reports::TRapTransForm &form = *report.ReportForm();
        EXPECT_EQ(form.totals[0], money("486.20")); // the cancelled purchase of 41.00 is left out
        EXPECT_EQ(form.totals[1], money("5225.97"));
        const QString text = laidOutText(form);
        EXPECT_TRUE(text.contains(QStringLiteral("Poniedziałek")) && text.contains(QStringLiteral("Wtorek")));
        EXPECT_EQ(text.contains(QStringLiteral("Wpłaty do depozytu:")), deposits);
        if (!deposits) {
            EXPECT_EQ(text, goldenText(QStringLiteral("register-form.txt"), text));
        }
    }
    // PolishDayName is also checked on the weekend days, which the 4–5 March data never prints.
    EXPECT_EQ(reports::PolishDayName(QDate(2024, 3, 10)), QStringLiteral("Niedziela"));
    EXPECT_EQ(reports::PolishDayName(QDate(2024, 3, 9)), QStringLiteral("Sobota"));
}

// A customer of two lines (a name, then the address) grows its row: the
// address prints under the name and the next row's customer below it. The
// preview and the printer lay the form out alike, each for its device. The
// supply register's descriptions, typed on several lines, do the same.
TEST_F(RegisterReportFormTest, ACustomerOfTwoLinesGrowsItsRowAndNothingPrintsOverIt)
{
    // Only the first transaction of desk 1 on the first day gets a name and an address split by a
    // line feed.
    runCommitted(attachment,
                 QStringLiteral("update TRANSAKCJA_KLIENT set NAZWA = :N where DATA = :D and NRKASY = 1 and NRTRANS = 1"),
                 {{"N", QStringLiteral("Adam Nowak\nul. Polna 2, Warszawa")}, {"D", kReportDay1}});
    // Desk 2's lines on the second day get a CR LF break, so both kinds of line break reach the
    // layout.
    runCommitted(attachment, QStringLiteral("update TRANSAKCJA_KLIENT set NAZWA = :N where DATA = :D and NRKASY = 2"),
                 {{"N", QStringLiteral("Zasilenie z banku\r\nPKO BP, oddział 2")}, {"D", kReportDay2}});
    // Each case names its golden file, whether the report is the trade register, and the title it
    // prints.
    const struct {
        const char *golden;
        bool trade;
        QString title;
    } cases[] = {
        {"register-form-lines.txt", true, QStringLiteral("Rejestr transakcji za okres 2024-03-04 - 2024-03-05")},
        {"supply-register-form-lines.txt", false, reports::SupplyRegisterTitle(kReportDay1, kReportDay2)},
    };
    for (const auto &c : cases) {
        // Tags any failure with the golden file's name, so the two cases can be told apart.
        SCOPED_TRACE(c.golden);
        reports::TRaportTransakcji report(service, params, sql(c.trade ? "report-trans" : "report-trans56"), c.trade);
        report.SetTitle(c.title);
        report.SetParams(QVariantList{kReportDay1, kReportDay2, QString(), QString()});
        report.BuildReport();
        ASSERT_NE(report.ReportForm(), nullptr);
        reports::TRapTransForm &form = *report.ReportForm();
        // laidOutLines joins the texts that start at one height into one line, so the golden file
        // shows where each row starts; a text's own breaks appear as \n.
        const QString lines = laidOutLines(form);
        EXPECT_EQ(lines, goldenText(QLatin1String(c.golden), lines));
        EXPECT_EQ(overlappingTexts(form), QStringList());
    }
}

TEST_F(RegisterReportFormTest, TurnoverFormsPrintZeroAsDashesAndSumTheValues)
{
    // Opens 6 March as well, so the period report runs over three days; the test expects zeros
    // printed as dashes.
    openDay(QDate(2024, 3, 6));
    {
        reports::TObrotyOkresowe report(service, params);
        report.SetTitle(QStringLiteral("Obroty za okres 2024-03-04 - 2024-03-06"));
        report.SetParams(QVariantList{kReportDay1, QDate(2024, 3, 6)});
        report.BuildReport();
        ASSERT_NE(report.ReportForm(), nullptr);
        // ZAKW matches the registers' purchase total 486.20 and KW the cash report's other
        // payments 350.50.
        EXPECT_EQ(report.ReportForm()->Sum(QStringLiteral("ZAKW")), money("486.20"));
        EXPECT_EQ(report.ReportForm()->Sum(QStringLiteral("KW")), money("350.50"));
        const QString text = laidOutText(*report.ReportForm());
        EXPECT_TRUE(text.contains(QStringLiteral("--")));
        EXPECT_EQ(text, goldenText(QStringLiteral("daily-turnover-form.txt"), text));
    }
    {
        // The summary runs over the two data days only; its SPRW sum equals the sales total
        // 5225.97 of the other reports.
        reports::TOkresSumarycznie report(service, params);
        report.SetTitle(QStringLiteral("Obroty za okres 2024-03-04 - 2024-03-05"));
        report.SetParams(QVariantList{kReportDay1, kReportDay2});
        report.BuildReport();
        ASSERT_NE(report.ReportForm(), nullptr);
        EXPECT_EQ(report.ReportForm()->Sum(QStringLiteral("SPRW")), money("5225.97"));
        const QString text = laidOutText(*report.ReportForm());
        EXPECT_EQ(text, goldenText(QStringLiteral("turnover-summary-form.txt"), text));
    }
}

} // namespace
} // namespace wx::test
