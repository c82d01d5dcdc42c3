#include "reports/RegisterReportsTest.h"

#include "reports/ui/LaidOutForm.h"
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
    for (bool deposits : {false, true}) {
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
    EXPECT_EQ(reports::PolishDayName(QDate(2024, 3, 10)), QStringLiteral("Niedziela"));
    EXPECT_EQ(reports::PolishDayName(QDate(2024, 3, 9)), QStringLiteral("Sobota"));
}

TEST_F(RegisterReportFormTest, TurnoverFormsPrintZeroAsDashesAndSumTheValues)
{
    openDay(QDate(2024, 3, 6));
    {
        reports::TObrotyOkresowe report(service, params);
        report.SetTitle(QStringLiteral("Obroty za okres 2024-03-04 - 2024-03-06"));
        report.SetParams(QVariantList{kReportDay1, QDate(2024, 3, 6)});
        report.BuildReport();
        ASSERT_NE(report.ReportForm(), nullptr);
        EXPECT_EQ(report.ReportForm()->Sum(QStringLiteral("ZAKW")), money("486.20"));
        EXPECT_EQ(report.ReportForm()->Sum(QStringLiteral("KW")), money("350.50"));
        const QString text = laidOutText(*report.ReportForm());
        EXPECT_TRUE(text.contains(QStringLiteral("--")));
        EXPECT_EQ(text, goldenText(QStringLiteral("daily-turnover-form.txt"), text));
    }
    {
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
