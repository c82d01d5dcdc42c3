/*
 * Checks the transaction and supply registers and the turnover and average-rate reports against
 * golden text files, using the fixture's named SQL statements. Most cases build a report the same
 * way: construct it with the service, params and a statement, pin the clock, set the title and
 * options, call SetParams with two dates and two condition strings, then BuildReport and read
 * Lines(). Other cases check totals, the validation of spliced conditions, macro expansion and the
 * refusal of parameters of the wrong shape.
 */
#include "reports/RegisterReportsTest.h"

#include "src/reports/ReportLaunchers.h"
#include "src/reports/SqlMacros.h"
#include "src/reports/TRaportTransakcji.h"
#include "src/reports/TurnoverReports.h"

#include <stdexcept>

namespace wx::test {
namespace {

// One register layout: trade chooses the "report-trans" or "report-trans56" statement and the
// title, and k1 and k2 become the third and fourth parameters.
struct RegisterCase {
    const char *golden;
    bool trade;
    QDate d1, d2;
    QString k1, k2;
    bool quantitiesOnly = false;
    bool showDeposits = false;
    QString subtitle = {};
};

// Joins the lines with '\n' and adds a final newline, so a whole printout compares with a golden
// file as one string.
QString text(printing::TDefaultReport &report)
{
    return report.Lines().join(u'\n') + u'\n';
}

TEST_F(RegisterReportsTest, RegistersPrintEachLayoutAsItsGoldenFile)
{
    const RegisterCase cases[] = {
        {"register-day.txt", true, kReportDay1, kReportDay1, {}, {}},
        {"register-period-desk1.txt", true, kReportDay1, kReportDay2, QStringLiteral("1=1"), QStringLiteral("A.NRKASY=1")},
        {"register-quantities.txt", true, kReportDay1, kReportDay2, {}, {}, true},
        {"register-filtered.txt", true, kReportDay1, kReportDay2,
         QStringLiteral("(A.WALUTA='USD')\r\nand b.przelew=0"), {}, false, true,
         QStringLiteral("Wybrane waluty: USD")},
        {"supply-register-period.txt", false, kReportDay1, kReportDay2, {}, {}},
    };
    for (const RegisterCase &c : cases) {
        reports::TRaportTransakcji report(service, params, sql(c.trade ? "report-trans" : "report-trans56"), c.trade);
        // A fixed clock keeps the printed time identical to the one in the golden file.
        report.SetClock([] { return kPrintTime; });
        // The supply register's title is built from its dates; the trade register uses one fixed
        // title.
        report.SetTitle(c.trade ? QStringLiteral("Rejestr transakcji") : reports::SupplyRegisterTitle(c.d1, c.d2));
        report.SetQuantitiesOnly(c.quantitiesOnly);
        report.SetShowDeposits(c.showDeposits);
        report.SetSubtitle(c.subtitle);
        // Parameter order is start date, end date, the first condition, the second condition.
        report.SetParams(QVariantList{c.d1, c.d2, c.k1, c.k2});
        report.BuildReport();
        const QString printed = text(report);
        EXPECT_EQ(printed, goldenText(QLatin1String(c.golden), printed)) << c.golden;
    }
}

TEST_F(RegisterReportsTest, OnlyValidLinesCountInTheTotalsAndEachDeskHasItsOwn)
{
    const struct {
        QString k2;
        const char *purchases, *sales;
        int lines;
    } cases[] = {
        {QString(), "400", "225", 3}, // the cancelled purchase prints but is not summed
        {QStringLiteral("A.NRKASY=1"), "400", "0", 2},
        {QStringLiteral("A.NRKASY=2"), "0", "225", 1},
    };
    for (const auto &c : cases) {
        reports::TRaportTransakcji report(service, params, sql("report-trans"), true);
        report.SetParams(QVariantList{kReportDay1, kReportDay1, QString(), c.k2});
        report.BuildReport();
        EXPECT_EQ(report.purchases, money(c.purchases)) << c.k2.toStdString();
        EXPECT_EQ(report.sales, money(c.sales)) << c.k2.toStdString();
        // Counts the printed lines that carry the date text, which includes the cancelled line
        // left out of the sums.
        EXPECT_EQ(report.Lines().filter(QStringLiteral("2024-03-04")).size(), c.lines) << c.k2.toStdString();
    }
    // With trade false the report sums supplies and takings instead, and purchases stay at a
    // default Money.
    reports::TRaportTransakcji supplies(service, params, sql("report-trans56"), false);
    supplies.SetParams(QVariantList{kReportDay1, kReportDay2, QString(), QString()});
    supplies.BuildReport();
    EXPECT_EQ(supplies.supplies, money("2000"));
    EXPECT_EQ(supplies.takings, money("430"));
    EXPECT_EQ(supplies.purchases, Money());
}

TEST_F(RegisterReportsTest, AQueryThatFailsWhileItsRowsAreReadLeavesNoText)
{
    // The second row divides by zero: the text is built as the rows come, and
    // none of it may stay behind.
    reports::TRaportTransakcji report(
        service, params,
        QStringLiteral("select current_date as DATA, 1 / N as NRKASY from (select 1 as N from rdb$database "
                       "union all select 0 from rdb$database)"),
        true);
    report.SetParams(QVariantList{kReportDay1, kReportDay1, QString(), QString()});
    // std::exception is the base type, so any error raised while the second row is read satisfies
    // the check.
    EXPECT_THROW(report.BuildReport(), std::exception);
    EXPECT_TRUE(report.Lines().isEmpty());
}

TEST_F(RegisterReportsTest, QuantitiesOnlyDropsThePriceAndValueColumns)
{
    // Indexed by the bool: widths[0] is the full layout, widths[1] the quantities-only one.
    int widths[2] = {};
    for (bool quantitiesOnly : {false, true}) {
        reports::TRaportTransakcji report(service, params, sql("report-trans"), true);
        report.SetQuantitiesOnly(quantitiesOnly);
        report.SetParams(QVariantList{kReportDay1, kReportDay1, QString(), QString()});
        report.BuildReport();
        widths[quantitiesOnly] = int(report.Lines().filter(QStringLiteral("2024-03-04")).first().size());
    }
    // The price and value columns together take 24 characters of each line.
    EXPECT_EQ(widths[0] - widths[1], 24);
}

TEST_F(RegisterReportsTest, FooterMacrosNameTheirTotalsAndTheDepositsHaveLabels)
{
    reports::TRaportTransakcji report(service, params, sql("report-trans"), true);
    // The deposit fields are set directly without a build, so every other footer total stays zero
    // and prints 0.00.
    report.depositsIn = money("150");
    report.depositsOut = money("20.5");
    const auto line = [](const char *label, const char *figure) {
        // Each footer line is the label padded to 20 characters followed by the figure
        // right-aligned in 20, 40 characters in all.
        return QString::fromUtf8(label).leftJustified(20) + QString::fromLatin1(figure).rightJustified(20);
    };
    const struct {
        const char *macro, *label, *figure;
    } cases[] = {
        {"%ZAKW%", " Zakup dewiz:", "0.00"},          {"%SPRW%", " Sprzedaż dewiz:", "0.00"},
        {"%MMP%", " Wpłaty dewiz:", "0.00"},          {"%MMR%", " Wypłaty dewiz:", "0.00"},
        {"%DEPP%", " Wpłaty do depozytu:", "150.00"}, {"%DEPZ%", " Zwroty z depozytu:", "20.50"},
    };
    for (const auto &c : cases) {
        QString value;
        report.LocalDecodeMacros(QLatin1String(c.macro), value);
        EXPECT_EQ(value, line(c.label, c.figure)) << c.macro;
    }
    QString other = QStringLiteral("x");
    // A macro this report does not decode clears the output string rather than leaving "x" in it.
    report.LocalDecodeMacros(QStringLiteral("%BZ%"), other);
    EXPECT_TRUE(other.isEmpty());
}

TEST(RegisterConditions, OnlyTheLaunchersConditionsAreSplicedIntoTheQuery)
{
    const struct {
        const char *condition;
        bool accepted;
    } cases[] = {
        {"1=1", true},
        {"A.NRKASY=12", true},
        {"(A.WALUTA='USD' or A.WALUTA='EUR')\r\nand (A.RODZAJ=1 or A.RODZAJ=2)\r\nand a.status=0\r\nand b.przelew=0", true},
        {"(A.WALUTA='001')\r\nand b.przelew=0", true},
        {"1=1 or 1=1", false},
        {"A.NRKASY=1 or 1=1", false},
        {"(A.WALUTA='USD' or 1=1)", false},
        {"(A.WALUTA='US'')", false},
        {"b.przelew=0\r\nor a.status=0", false},
        {"b.przelew=0; delete from TRANSAKCJE", false},
        {"A.NRKASY=1 --", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(reports::IsLauncherCondition(QString::fromLatin1(c.condition)), c.accepted) << c.condition;

    PinnedRegionalSettings polish;
    QTemporaryDir dir;
    core::TAppParams params(dir.path());
    // Every method that could reach a database throws logic_error, so the checks below show
    // SetParams validates its parameters without querying.
    struct NoDatabase : core::IDatabase {
        void Reconnect() override {}
        bool IsReadOnly() const override { return true; }
        db::Transaction NewTransaction(bool) override { return {}; }
        db::Statement NewQuery(db::Transaction &, const QString &) override { throw std::logic_error("no database"); }
        db::ProcedureCall NewStoredProc(const QString &) override { throw std::logic_error("no database"); }
        db::Attachment &GetConnection() override { throw std::logic_error("no database"); }
        core::ISqlDataHelper &GetSqlHelper() override { throw std::logic_error("no database"); }
    } none;
    reports::TRaportTransakcji report(none, params, QStringLiteral("select 1 from RDB$DATABASE where @@k1%1=1@"), true);
    const QDate day(2024, 3, 4);
    // An unaccepted condition is refused with invalid_argument before it reaches the statement's
    // macro.
    EXPECT_THROW(report.SetParams(QVariantList{day, day, QStringLiteral("1=1 or NAZWA like '%'"), QString()}),
                 std::invalid_argument);
    // A lone date, not a list, is refused too, while a null QVariant is accepted without error.
    EXPECT_THROW(report.SetParams(QVariant(day)), std::invalid_argument);
    EXPECT_NO_THROW(report.SetParams(QVariant()));
}

TEST(RegisterConditions, MacrosTakeTheirValueOrTheirDefault)
{
    // A macro reads @@name%default@; the lone '@' inside the quoted literal is left untouched.
    const QString text = QStringLiteral("where @@k1%1=1@ and @@k2%1=1@ and x = '@'");
    // With an empty map every macro takes its default.
    EXPECT_EQ(reports::ExpandSqlMacros(text, {}), QStringLiteral("where 1=1 and 1=1 and x = '@'"));
    EXPECT_EQ(reports::ExpandSqlMacros(text, {{QStringLiteral("k2"), QStringLiteral("A.NRKASY=3")}}),
              QStringLiteral("where 1=1 and A.NRKASY=3 and x = '@'"));
}

TEST(RegisterConditions, TheLauncherPassesTheFilterAndTheChosenDesk)
{
    reports::TransactionRegisterRequest request;
    request.d1 = request.d2 = QDate(2024, 3, 4);
    // mid(2) skips the two dates; a default request gives 1=1 for both the filter and the desk
    // condition.
    EXPECT_EQ(reports::TransactionRegisterParams(request).mid(2), (QVariantList{QStringLiteral("1=1"), QStringLiteral("1=1")}));
    request.allDesks = false;
    request.desk = 2;
    request.filter = QStringLiteral("b.przelew=0");
    EXPECT_EQ(reports::TransactionRegisterParams(request).mid(2),
              (QVariantList{QStringLiteral("b.przelew=0"), QStringLiteral("A.NRKASY=2")}));
    // Desk 0 with allDesks false still gives 1=1 for the desk condition, not A.NRKASY=0.
    request.desk = 0;
    EXPECT_EQ(reports::TransactionRegisterParams(request).at(3), QVariant(QStringLiteral("1=1")));
}

TEST_F(RegisterReportsTest, TurnoverAndRateReportsPrintAsTheirGoldenFiles)
{
    // Opening a day without lines extends the period so the last day prints with empty cells.
    openDay(QDate(2024, 3, 6)); // a working day without lines: empty cells
    // The clock is pinned by each caller before run, and the title and parameters must be set
    // before BuildReport.
    const auto run = [this](printing::TDefaultReport &report, const QString &title, const QVariant &parameters) {
        report.SetTitle(title);
        report.SetParams(parameters);
        report.BuildReport();
        return text(report);
    };
    {
        reports::TObrotyOkresowe report(service, params);
        report.SetClock([] { return kPrintTime; });
        const QString printed = run(report, reports::TurnoverTitle(kReportDay1, QDate(2024, 3, 6)),
                                    QVariantList{kReportDay1, QDate(2024, 3, 6)});
        EXPECT_EQ(printed, goldenText(QStringLiteral("daily-turnover.txt"), printed));
    }
    {
        reports::TOkresSumarycznie report(service, params);
        report.SetClock([] { return kPrintTime; });
        const QString printed =
            run(report, reports::TurnoverTitle(kReportDay1, kReportDay2), QVariantList{kReportDay1, kReportDay2});
        EXPECT_EQ(printed, goldenText(QStringLiteral("turnover-summary.txt"), printed));
    }
    // The average-rate report takes one date rather than a list; its golden file is named by the
    // day of the month, e.g. a 4th gives average-rates-4.txt.
    for (const QDate &day : {kReportDay1, kReportDay2}) {
        reports::TKursySrednie report(service, params);
        report.SetClock([] { return kPrintTime; });
        const QString printed = run(report, reports::AverageRatesTitle(day), day);
        const QString golden = QStringLiteral("average-rates-%1.txt").arg(day.day());
        EXPECT_EQ(printed, goldenText(golden, printed)) << golden.toStdString();
    }
}

TEST_F(RegisterReportsTest, ACurrencyWithoutOpeningStockHasNoRateChangeAndARateOfZero)
{
    office.addCurrency(QStringLiteral("GBP"), 9);
    const QDate day(2024, 3, 6);
    openDay(day);
    // A supply of 100 GBP for 500 on a day when GBP has no opening stock.
    office.saveTransaction(day, 1, {{kSupply, QStringLiteral("GBP"), money("100"), money("500")}});
    reports::TKursySrednie report(service, params);
    report.SetParams(day);
    report.BuildReport();
    // The spaces around the code match the currency cell and not other text.
    const QStringList lines = report.Lines().filter(QStringLiteral(" GBP "));
    ASSERT_EQ(lines.size(), 1) << qPrintable(report.Lines().join(u'\n'));
    // waluta | początkowy | zakupu | FIFO | zmiana | sprzedaży | marża | prowizja
    const QStringList cells = lines.first().simplified().split(u' ');
    ASSERT_EQ(cells.size(), 7) << qPrintable(lines.first()); // the change is empty
    EXPECT_EQ(cells[1], QStringLiteral("0"));
    // The expected 5 matches 500 divided by 100, since the opening stock adds nothing.
    EXPECT_EQ(cells[3], QStringLiteral("5"));
}

TEST_F(RegisterReportsTest, TurnoverReportsRefuseParametersThatAreNotAPeriod)
{
    reports::TObrotyOkresowe turnover(service, params);
    reports::TOkresSumarycznie summary(service, params);
    // Both casts give the initializer list a single element type.
    for (printing::TDefaultReport *report : {static_cast<printing::TDefaultReport *>(&turnover),
                                             static_cast<printing::TDefaultReport *>(&summary)}) {
        try {
            report->SetParams(QVariant(kReportDay1));
            // Reached only when SetParams accepted a single date.
            ADD_FAILURE() << "accepted a single date";
        } catch (const std::invalid_argument &error) {
            EXPECT_STREQ(error.what(), "Raport obroty - niepoprawne parametry");
        }
        // A null QVariant is accepted by both reports.
        EXPECT_NO_THROW(report->SetParams(QVariant()));
    }
}

} // namespace
} // namespace wx::test
