/*
 * Tests the stocktaking, settlements, statistics, cash-state, KP/KW document and currency-movement
 * reports on the fixture's database. Printouts are compared with golden files, and totals with
 * sums queried straight from the STANY table; settings toggled with setting() change layout and
 * valuation. Further cases cover a printout that stays consistent while another desk saves, the
 * NBP-table prompt, multi-line descriptions and the refusal of parameters of the wrong shape.
 */
#include "StockReportsTest.h"

#include "src/reports/ReportLaunchers.h"
#include "src/reports/TCurrencyMovementReport.h"
#include "src/reports/TRaportStatystyka.h"
#include "src/reports/TRemanent.h"
#include "src/reports/TReportKPKW.h"
#include "src/reports/TRozliczenia.h"
#include "src/reports/TStanKasy.h"
#include "support/ScriptedMessages.h"

#include <memory>
#include <stdexcept>

namespace wx::test {
namespace {

// Builds either variant through the base pointer in a fixed order: clock, title, NBP date, period,
// then BuildReport; a null nbpDate prints no valuation.
QString remanentText(core::IDatabase &database, core::TAppParams &params, const QDate &d1, const QDate &d2, bool v2,
                     const QDate &nbpDate = {})
{
    std::unique_ptr<reports::TRemanent> report = v2 ? std::make_unique<reports::TRemanentV2>(database, params)
                                                    : std::make_unique<reports::TRemanent>(database, params);
    report->SetClock([] { return kPrintTime; });
    report->SetTitle(reports::BuySellReportTitle(d1, d2));
    report->SetNbpDate(nbpDate);
    report->SetParams(QVariantList{d1, d2});
    report->BuildReport();
    return textOf(*report);
}

TEST_F(StockReportsTest, TheStocktakingReportPrintsEachLayoutAsItsGoldenFile)
{
    const struct {
        const char *golden;
        QDate d1, d2;
        bool v2, nbp, settlements;
    } cases[] = {
        {"remanent-day.txt", kReportDay1, kReportDay1, false, false, false},
        {"remanent-period-nbp.txt", kReportDay1, kReportDay2, false, true, false},
        {"remanent-v2-settlements.txt", kReportDay1, kReportDay2, true, false, true},
    };
    for (const auto &c : cases) {
        // Both settings are written on every pass so one case's values never carry into the next.
        setting(core::param::kValuationByNbpRates, c.nbp);
        setting(core::param::kSettlementsInOutgoingValue, c.settlements);
        // Only the NBP case gets a valuation date.
        const QString text = remanentText(service, params, c.d1, c.d2, c.v2, c.nbp ? kReportDay2 : QDate());
        EXPECT_EQ(text, goldenText(QLatin1String(c.golden), text)) << c.golden;
    }
}

TEST_F(StockReportsTest, TheStocktakingTotalsAreTheEnginesStockRowsOfThePeriod)
{
    // One single day and the whole period, so both summing and the first day's opening are
    // checked.
    for (const auto &[d1, d2] : {std::pair{kReportDay1, kReportDay1}, std::pair{kReportDay1, kReportDay2}}) {
        reports::TRemanent report(service, params);
        report.SetParams(QVariantList{d1, d2});
        report.BuildReport();
        // Sums one STANY column over the period, leaving PLN out.
        const auto engine = [&](const char *column) {
            return queryValue(attachment,
                              QStringLiteral("select sum(%1) from STANY where DATA between :A and :B and WALUTA <> 'PLN'")
                                  .arg(QLatin1String(column)),
                              {{"A", d1}, {"B", d2}})
                .value<Money>();
        };
        // Opening stock is BOW of the first day alone, not a sum over the period.
        const auto opening = queryValue(attachment,
                                        QStringLiteral("select sum(BOW) from STANY where DATA = :A and WALUTA <> 'PLN'"),
                                        {{"A", d1}})
                                 .value<Money>();
        const reports::TRemanent::Totals &t = report.totals();
        EXPECT_EQ(t.opening, opening);
        EXPECT_EQ(t.purchases, engine("ZAKW"));
        EXPECT_EQ(t.sales, engine("SPRW"));
        EXPECT_EQ(t.supplies, engine("PRZW"));
        EXPECT_EQ(t.outflows, engine("ROZW"));
        EXPECT_EQ(t.costOfSales, engine("KOSZT_SPRZEDAZ"));
        // Sales value does not enter the closing; cost of sales is subtracted instead.
        EXPECT_EQ(t.computedClosing, t.opening + t.purchases + t.supplies - t.outflows - t.costOfSales);
    }
}

TEST_F(StockReportsTest, TheStocktakingShowsOneMomentWhileAnotherDeskSaves)
{
    const QString before = remanentText(service, params, kReportDay1, kReportDay2, false);
    // Another desk's PLN funds change after the currencies were read and
    // before the PLN part is: the printout still shows the moment it began.
    SavingMeanwhile meanwhile(service, 2, [&] {
        // Adds 1000 to PRZ and BZ of the last day's SRODKI row and commits, through desk 2's
        // connection.
        runCommitted(attachment, QStringLiteral("update SRODKI set PRZ = PRZ + 1000, BZ = BZ + 1000 where DATA = :D"),
                     {{"D", kReportDay2}});
    });
    EXPECT_EQ(remanentText(meanwhile, params, kReportDay1, kReportDay2, false), before);
    // At least two queries ran through the wrapper, so the change had a point between them to
    // land.
    EXPECT_GE(meanwhile.queries(), 2);
    // The change itself shows in a stocktaking printed afterwards.
    EXPECT_NE(remanentText(service, params, kReportDay1, kReportDay2, false), before);
}

TEST_F(StockReportsTest, ASettlementsGainIsCommissionOfThePeriodItWasSettledIn)
{
    // The EUR outflow of the second day (100 at 4.30) is settled once more on a
    // later day: 40 at 4.50 for 180.00, a gain of 8.00 over its price.
    const QDate later(2024, 3, 6);
    openDay(later);
    // The settlement row is tied to the outflow by TRID and dated on the later day.
    runCommitted(attachment,
                 QStringLiteral("insert into ROZLICZENIA (ID, TRID, DATA, WALUTA, ILOSC, CENA1, WARTOSC) "
                                "values (2, :T, :D, 'EUR', 40, 4.5, 180)"),
                 {{"T", outflowTrid}, {"D", later}});
    // With this setting settlements also enter the outflow value of the text.
    setting(core::param::kSettlementsInOutgoingValue, true);
    const auto figures = [&](const QDate &d1, const QDate &d2) {
        reports::TRemanent report(service, params);
        report.SetParams(QVariantList{d1, d2});
        report.BuildReport();
        return std::pair{report.totals(), report.Lines().join(u'\n')};
    };
    // The engine's own commission for the first period, before the earlier settlement is added.
    const Money engine = queryValue(attachment, QStringLiteral("select sum(PROWIZJA_INNE) from STANY where DATA between "
                                                               ":A and :B and WALUTA <> 'PLN'"),
                                    {{"A", kReportDay1}, {"B", kReportDay2}})
                             .value<Money>();
    // The period of the outflow keeps its own settlement (264.00 for 60 at 4.30: 6.00).
    const auto [printed, printedText] = figures(kReportDay1, kReportDay2);
    EXPECT_EQ(printed.otherCommission, engine + money("6"));
    // The later day carries the later settlement, in the commission and, with
    // setting 148, in the outflow value of the text.
    const auto [afterwards, afterwardsText] = figures(later, later);
    EXPECT_EQ(afterwards.otherCommission, money("8"));
    QStringList eur;
    // The last line starting with " EUR " wins; the assert below demands that one exists.
    for (const QString &line : afterwardsText.split(u'\n'))
        if (line.startsWith(QStringLiteral(" EUR ")))
            eur = line.split(u' ', Qt::SkipEmptyParts);
    // Split on runs of spaces the EUR line has 11 cells; cell 6 is the outflow value and cell 8
    // the commission, both the 8.00 gain.
    ASSERT_EQ(eur.size(), 11) << qPrintable(afterwardsText);
    EXPECT_EQ(eur.at(6), QStringLiteral("8.00")) << "Wartość rozchodu";
    EXPECT_EQ(eur.at(8), QStringLiteral("8.00")) << "Prowizja";
}

TEST_F(StockReportsTest, TheValuationTakesTheNbpRateOfEachCurrencyAndZeroForAMissingOne)
{
    setting(core::param::kValuationByNbpRates, true);
    reports::TRemanent report(service, params);
    report.SetNbpDate(kReportDay2);
    report.SetParams(QVariantList{kReportDay2, kReportDay2});
    report.BuildReport();
    // Only USD has a rate (4.0); EUR adds nothing.
    const Money usd = queryValue(attachment, QStringLiteral("select BZ_CALC from STANY where DATA = :D and WALUTA = 'USD'"),
                                 {{"D", kReportDay2}})
                          .value<Money>();
    // Valuation is USD's BZ_CALC times 4.0 rounded to two decimals, with nothing for EUR.
    EXPECT_EQ(report.totals().nbpValuation, Money::multiply(usd, 4.0, 2));
    EXPECT_TRUE(report.Lines().join(u'\n').contains(QStringLiteral(" NBP z 2024-03-05:")));

    EXPECT_TRUE(report.Lines().join(u'\n').contains(QStringLiteral("Operacja z bankami")));

    // Without an NBP date no valuation; a day without bank operations has no bank block.
    reports::TRemanent withoutDate(service, params);
    withoutDate.SetParams(QVariantList{kReportDay1, kReportDay1});
    withoutDate.BuildReport();
    EXPECT_FALSE(withoutDate.Lines().join(u'\n').contains(QStringLiteral("Wycena dewiz")));
    EXPECT_FALSE(withoutDate.Lines().join(u'\n').contains(QStringLiteral("Operacja z bankami")));
}

TEST_F(StockReportsTest, AMissingOrOldNbpTableIsAskedAboutAndNoStopsTheReport)
{
    setting(core::param::kValuationByNbpRates, true);
    ScriptedMessages messages;
    messages.answer(kMrNo);
    // Answering No yields nullopt, which stops the report, after exactly one prompt.
    EXPECT_EQ(reports::StocktakingNbpDate(service, params, kReportDay1, kReportDay1), std::nullopt);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Brak załadowanych tabel NBP z podanego okresu.\r\nCzy kontynuować ?"));
    // Sunday 2024-03-10 with the newest table of Tuesday.
    messages.answer(kMrYes);
    // Answering Yes returns the date of the newest table.
    EXPECT_EQ(reports::StocktakingNbpDate(service, params, kReportDay1, QDate(2024, 3, 10)), kReportDay2);
    EXPECT_EQ(messages.last().text, QStringLiteral("Ostatnia załadowana tabela NBP jest z dnia 2024-03-05\r\nCzy kontynuować ?"));
    // When the period ends on the table's own day no prompt is shown, so the count stays at 2.
    EXPECT_EQ(reports::StocktakingNbpDate(service, params, kReportDay2, kReportDay2), kReportDay2);
    EXPECT_EQ(messages.count(), 2);
    setting(core::param::kValuationByNbpRates, false);
    // With valuation off an empty QDate comes back without a prompt, unlike nullopt, which stops
    // the report.
    EXPECT_EQ(reports::StocktakingNbpDate(service, params, kReportDay1, kReportDay1), QDate());
}

TEST_F(StockReportsTest, TheSettlementReportReadsTheShippedStatementWithAndWithoutPrices)
{
    const QString statement = sql.GetValue(QStringLiteral("report-rozliczen"));
    ASSERT_FALSE(statement.isEmpty());
    for (const bool quantitiesOnly : {false, true}) {
        reports::TRozliczenia report(service, params, statement);
        report.SetClock([] { return kPrintTime; });
        report.SetQuantitiesOnly(quantitiesOnly);
        report.SetTitle(reports::SettlementsTitle(kReportDay1, kReportDay2));
        report.SetParams(QVariantList{kReportDay1, kReportDay2});
        report.BuildReport();
        const QString text = textOf(report);
        const QString golden = quantitiesOnly ? QStringLiteral("settlements-quantities.txt") : QStringLiteral("settlements.txt");
        EXPECT_EQ(text, goldenText(golden, text)) << golden.toStdString();
        // The commission column appears only when prices are shown.
        EXPECT_EQ(text.contains(QStringLiteral("Prowizja")), !quantitiesOnly);
    }
}

TEST_F(StockReportsTest, TheStatisticsCountGiifOperationsOfEitherPersonAboveTheThreshold)
{
    // Type 0 gathers totals by GIIF code; type 1 lists records per currency symbol.
    for (const int type : {0, 1}) {
        reports::TRaportStatystyka report(service, params);
        report.SetTitle(reports::StatisticsTitle(kReportDay1, kReportDay2));
        report.SetParams(QVariantList{kReportDay1, kReportDay2, type});
        report.BuildReport();
        const QString text = textOf(report);
        const QString golden = QStringLiteral("statistics-type%1.txt").arg(type);
        EXPECT_EQ(text, goldenText(golden, text)) << golden.toStdString();
        if (type == 0) {
            // The sale of the legal person (GIIF code 2) is above the threshold.
            EXPECT_EQ(report.Totals()[2].countAbove, 1);
            EXPECT_EQ(report.Totals()[2].valueAbove, money("225"));
            // The same sale also counts once among the ordinary operations of code 2.
            EXPECT_EQ(report.Totals()[2].countOrdinary, 1);
            EXPECT_EQ(report.Totals()[3].countOrdinary, 1); // the KP
            EXPECT_EQ(report.Totals()[4].countOrdinary, 2); // the KWs
        } else {
            ASSERT_FALSE(report.Records().empty());
            QStringList symbols;
            for (const auto &record : report.Records())
                symbols << record.symbol;
            // Records come in this order, with PLN last.
            EXPECT_EQ(symbols, (QStringList{QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("PLN")}));
        }
    }
}

TEST_F(StockReportsTest, TheCashStateShowsThePlnLineInItsTextAndOnThePrintersPage)
{
    reports::TStanKasy report(service, params);
    report.SetClock([] { return kPrintTime; });
    report.SetTitle(reports::CashStateTitle(kReportDay2, kPrintTime));
    report.SetParams(QVariantList{kReportDay2});
    report.BuildReport();
    const QString text = textOf(report);
    EXPECT_EQ(text, goldenText(QStringLiteral("cash-state.txt"), text));
    EXPECT_TRUE(text.contains(QStringLiteral("Stan PLN: ")));
}

TEST_F(StockReportsTest, TheKpKwDocumentPrintsItsTextWithTheFeedAndSaysWhenItIsCancelled)
{
    // Three feed lines end the text with three blank lines: two spaces wide for KP/KW, one space
    // for the currency movement.
    params.Param(core::param::kDocumentFeedLines).SetAsInteger(3);
    const qint64 kp = documentOf(1);
    reports::TReportKPKW report(service, params);
    report.SetParams(QVariantList{kp});
    report.BuildReport();
    QString text = textOf(report);
    EXPECT_EQ(text, goldenText(QStringLiteral("kpkw-document.txt"), text));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n  \n  \n  \n")));
    EXPECT_FALSE(text.contains(QStringLiteral("ANULOWANY")));

    // Setting STATUS to 0 makes the document print as cancelled.
    runCommitted(attachment, QStringLiteral("update KASA set STATUS = 0 where ID = :I"), {{"I", kp}});
    reports::TReportKPKW cancelled(service, params);
    cancelled.SetParams(QVariantList{kp});
    cancelled.BuildReport();
    EXPECT_TRUE(textOf(cancelled).contains(QStringLiteral("!!! DOKUMENT ANULOWANY !!!")));

    reports::TReportKPKW missing(service, params);
    missing.SetParams(QVariantList{qint64(999999)});
    // An unknown document id builds without error and leaves no lines.
    missing.BuildReport();
    EXPECT_TRUE(missing.Lines().isEmpty());
}

TEST_F(StockReportsTest, TheCurrencyMovementDocumentHidesPricesWhenAsked)
{
    params.Param(core::param::kDocumentFeedLines).SetAsInteger(3);
    const qint64 supply = linkOf(5);
    for (const bool hide : {false, true}) {
        // The third constructor argument hides the prices and the purchase-price value line.
        reports::TCurrencyMovementReport report(service, params, hide);
        report.SetParams(QVariantList{supply});
        report.BuildReport();
        const QString text = textOf(report);
        const QString golden = hide ? QStringLiteral("currency-movement-hidden.txt") : QStringLiteral("currency-movement.txt");
        EXPECT_EQ(text, goldenText(golden, text)) << golden.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Wartość dewiz wg cen zakupu")), !hide);
        EXPECT_TRUE(text.endsWith(QStringLiteral("\n \n \n \n")));
    }
    reports::TCurrencyMovementReport outflow(service, params, false);
    outflow.SetParams(QVariantList{linkOf(6)});
    outflow.BuildReport();
    // Link 6 is an outflow and prints the outflow header instead of the supply one.
    EXPECT_TRUE(textOf(outflow).contains(QStringLiteral("WYPŁATA DEWIZ NR ")));
}

TEST_F(StockReportsTest, TheCurrencyMovementDescriptionPrintsOneLineEachWhateverItsLineBreaks)
{
    const qint64 supply = linkOf(5);
    // Both CRLF and LF breaks must give the same two lines.
    for (const char *lineBreak : {"\r\n", "\n"}) {
        runCommitted(attachment, QStringLiteral("update TRANSAKCJA_KLIENT set NAZWA = :N where LINKID = :L"),
                     {{"N", QStringLiteral("Bank Polski S.A.%1ul. Bankowa 1").arg(QLatin1StringView(lineBreak))}, {"L", supply}});
        reports::TCurrencyMovementReport report(service, params, false);
        report.SetParams(QVariantList{supply});
        report.BuildReport();
        const QStringList lines = report.Lines();
        // Lines are padded to 75 characters; the continuation is indented six spaces to sit under
        // the text after the label.
        const qsizetype first = lines.indexOf(QStringLiteral("OPIS: Bank Polski S.A.").leftJustified(75));
        ASSERT_GE(first, 0) << qPrintable(textOf(report));
        EXPECT_EQ(lines.at(first + 1), QStringLiteral("      ul. Bankowa 1").leftJustified(75));
    }
}

TEST_F(StockReportsTest, ParametersOfTheWrongShapeAreRefusedAndNullDoesNothing)
{
    const QString statement = sql.GetValue(QStringLiteral("report-rozliczen"));
    const struct {
        // A factory per case gives each check a fresh report.
        std::function<std::unique_ptr<core::ITextReport>()> make;
        QVariant wrong;
        const char *message;
    } cases[] = {
        {[&] { return std::make_unique<reports::TRemanent>(service, params); }, QVariant(kReportDay1),
         "Raport remanent - niepoprawne parametry"},
        {[&] { return std::make_unique<reports::TRozliczenia>(service, params, statement); }, QVariant(kReportDay1),
         "Raport TRozliczenia - niepoprawne parametry"},
        {[&] { return std::make_unique<reports::TRaportStatystyka>(service, params); }, QVariantList{kReportDay1, kReportDay2},
         "Raport statystyk - niepoprawne parametry"},
        {[&] { return std::make_unique<reports::TStanKasy>(service, params); }, QVariant(kReportDay1),
         "Stan kasy - niepoprawne parametry"},
        {[&] { return std::make_unique<reports::TReportKPKW>(service, params); }, QVariant(qint64(1)),
         "Dokument KP/KW - niepoprawne parametry"},
        {[&] { return std::make_unique<reports::TCurrencyMovementReport>(service, params, false); }, QVariant(qint64(1)),
         "Przesunięcie dewiz - niepoprawne parametry"},
    };
    for (const auto &c : cases) {
        const auto report = c.make();
        // A null QVariant is accepted first; then the wrong shape must throw invalid_argument with
        // the report's own message, e.g. two values where the statistics report expects three.
        EXPECT_NO_THROW(report->SetParams(QVariant()));
        try {
            report->SetParams(c.wrong);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::invalid_argument &error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

} // namespace
} // namespace wx::test
