/*
 * Tests the report-selection logic that needs no database: the WHERE builder, the register filter
 * and its subtitle, validation of the user's choices, quarter and month presets, report titles,
 * and how RunReport, RunExport and RunDailyReports dispatch to the launchers. RecordingLaunchers
 * stands in for the real launchers, so each dispatch is checked as the exact list of recorded call
 * lines.
 */
#include "RecordingLaunchers.h"

#include "src/reports/DailyReports.h"
#include "src/reports/ReportLaunchers.h"
#include "src/reports/ReportSelection.h"
#include "src/reports/TWhereBuilderClass.h"
#include "support/PinnedRegionalSettings.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace wx::reports;
using wx::test::RecordingLaunchers;

namespace {

const QDate kD1(2024, 3, 4);
// Both dates fall in one month; kD1 to kD2 is a valid period, and reversed they make an end before
// the start.
const QDate kD2(2024, 3, 31);

TEST(WhereBuilder, JoinsConditionsWithThePreviousOperatorOneALine)
{
    TWhereBuilderClass where;
    EXPECT_EQ(where.GetWhere(), QString());
    where.Add(QStringLiteral("c1"), QStringLiteral("and"));
    where.Add(QStringLiteral("c2"), QStringLiteral("or"));
    where.Add(QStringLiteral("c3 "), QStringLiteral("and"));
    // Each later condition goes on its own line, prefixed by the operator passed with the previous
    // Add: c2 gets "and", c3 gets "or", the last "and" is unused and c3's trailing space is
    // trimmed.
    EXPECT_EQ(where.GetWhere(), QStringLiteral("c1\r\nand c2\r\nor c3"));
    where.Clear();
    where.Add(QStringLiteral("x"), QStringLiteral("and"));
    // After Clear a single condition prints alone, with no operator.
    EXPECT_EQ(where.GetWhere(), QStringLiteral("x"));
}

TEST(RegisterFilter, BuildsTheConditionAndDescriptionFromCheckedValuesOnly)
{
    ReportChoices choices;
    // With nothing chosen only the b.przelew=0 condition remains.
    EXPECT_EQ(BuildRegisterFilter(choices).filter, QStringLiteral("b.przelew=0"));

    choices.currencies = {QStringLiteral("EUR")};
    // Operation kinds are zero-based indexes: 0 and 1 become A.RODZAJ=1 and A.RODZAJ=2 in the
    // expected text.
    choices.operationKinds = {0, 1};
    choices.cancelledOnly = true;
    RegisterFilter filter = BuildRegisterFilter(choices);
    EXPECT_EQ(filter.filter, QStringLiteral("(A.WALUTA='EUR')\r\nand (A.RODZAJ=1 or A.RODZAJ=2)\r\nand a.status=0\r\n"
                                            "and b.przelew=0"));
    EXPECT_EQ(filter.subtitle,
              QStringLiteral("Wybrane waluty: EUR\r\nWybrane operacje: (ZAK,SPR)\r\nTylko anulowane"));
    // showDeposits holds with exactly one currency chosen and turns false once a second is added.
    EXPECT_TRUE(filter.showDeposits);

    choices.currencies << QStringLiteral("USD");
    EXPECT_FALSE(BuildRegisterFilter(choices).showDeposits);

    choices.currencies = {QStringLiteral("EU'R")};
    // A quote inside a currency code is refused with invalid_argument instead of being written
    // into the condition.
    EXPECT_THROW(BuildRegisterFilter(choices), std::invalid_argument);
}

TEST(ReportChoicesCheck, SaysTheFirstMissingChoice)
{
    ReportChoices c;
    // Each call reports only the first unmet requirement, so filling one choice at a time walks
    // through the messages in order.
    EXPECT_EQ(ValidateChoices(c), QStringLiteral("Wybierz rodzaj raportu !"));
    c.kind = int(ReportKind::CashReport);
    EXPECT_EQ(ValidateChoices(c), QStringLiteral("Wybierz dzień lub zakres dat raportu !"));
    c.dayReport = true;
    EXPECT_EQ(ValidateChoices(c), QStringLiteral("Wybierz datę dla raportu !"));
    c.d0 = kD1;
    EXPECT_EQ(ValidateChoices(c), QString());
    c.dayReport = false;
    c.periodReport = true;
    EXPECT_EQ(ValidateChoices(c), QStringLiteral("Wybierz początek okresu dla raportu !"));
    c.d1 = kD2;
    EXPECT_EQ(ValidateChoices(c), QStringLiteral("Wybierz koniec okresu dla raportu !"));
    // d1 is kD2 here, so an end of kD1 lies before the start.
    c.d2 = kD1;
    EXPECT_EQ(ValidateChoices(c), QStringLiteral("Niepoprawny koniec okresu dla raportu !"));
    // Pzkan ignores the reversed period still set above; with fromDate it needs d3 inside the
    // chosen quarter, so for 2024 Q2 March 4 fails and June 30 passes.
    c.kind = int(ReportKind::Pzkan);
    c.pzkanYear = 2024;
    c.pzkanQuarter = 2;
    c.fromDate = true;
    EXPECT_EQ(ValidateChoices(c), QStringLiteral("Wybierz początek obliczania danych dla PZKAN!"));
    c.d3 = kD1;
    EXPECT_EQ(ValidateChoices(c), QStringLiteral("Początek obliczania danych dla PZKAN musi być w wybranym kwartale !"));
    c.d3 = QDate(2024, 6, 30);
    EXPECT_EQ(ValidateChoices(c), QString());
}

TEST(ReportDates, QuarterPresetAndMonthMoves)
{
    // With argument 2 each expected quarter is the one before the date's: May gives 1, December 3,
    // and January gives 4 with the year index moved to 1.
    EXPECT_EQ(PresetQuarter(QDate(2024, 1, 15), 2).yearIndex, 1);
    EXPECT_EQ(PresetQuarter(QDate(2024, 1, 15), 2).quarter, 4);
    EXPECT_EQ(PresetQuarter(QDate(2024, 1, 15), 1).yearIndex, 0);
    EXPECT_EQ(PresetQuarter(QDate(2024, 5, 1), 2).quarter, 1);
    EXPECT_EQ(PresetQuarter(QDate(2024, 12, 31), 2).quarter, 3);
    const QDate today(2024, 7, 9);
    // NextMonth from January 31 gives the whole of February, which in 2024 ends on the 29th.
    EXPECT_EQ(NextMonth(QDate(2024, 1, 31), today), std::pair(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    EXPECT_EQ(PreviousMonth(QDate(2024, 3, 15), today), std::pair(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    // A null date falls back to today's month, all of July 2024.
    EXPECT_EQ(PreviousMonth(QDate(), today), std::pair(QDate(2024, 7, 1), QDate(2024, 7, 31)));
}

TEST(ReportTitles, DayOrPeriodWithTheRegisterSuffixes)
{
    PinnedRegionalSettings polish;
    TransactionRegisterRequest r;
    r.d1 = r.d2 = kD1;
    // Equal dates take the single-day wording, different dates the period wording.
    EXPECT_EQ(TransactionRegisterTitle(r), QStringLiteral("Rejestr transakcji z dnia 2024-03-04"));
    r.d2 = kD2;
    r.allDesks = false;
    r.desk = 3;
    r.expensesOnly = true;
    EXPECT_EQ(TransactionRegisterTitle(r),
              QStringLiteral("Rejestr transakcji za okres 2024-03-04 - 2024-03-31 (dokumenty KP/KW) z kasy nr 3"));
    r.bankAccounts = true;
    r.expensesOnly = false;
    r.allDesks = true;
    // bankAccounts adds its text right after the base title, and allDesks drops the desk suffix.
    EXPECT_EQ(TransactionRegisterTitle(r),
              QStringLiteral("Rejestr transakcji przez konta bankowe za okres 2024-03-04 - 2024-03-31"));
    EXPECT_EQ(SupplyRegisterTitle(kD1, kD1), QStringLiteral("Rejestr zasileń i odprowadzeń walut z dnia 2024-03-04"));
    EXPECT_EQ(BuySellReportTitle(kD1, kD1), QStringLiteral("Raport zakupu i sprzedaży walut za dzień 2024-03-04"));
    EXPECT_EQ(TurnoverTitle(kD1, kD2), QStringLiteral("Obroty za okres 2024-03-04 - 2024-03-31"));
}

TEST(ReportRun, EachKindStartsItsLauncher)
{
    // Every kind runs over kD1..kD2 with the same options; the extras show only where a launcher
    // takes them: KP/KW, ilości, the statistics type and the Pzkan year and quarter, whose empty
    // dates leave three spaces.
    const struct {
        ReportKind kind;
        const char *call;
    } cases[] = {
        {ReportKind::Remanent, "remanent wydruk 2024-03-04 2024-03-31"},
        {ReportKind::TurnoverAndProfit, "obroty wydruk 2024-03-04 2024-03-31"},
        {ReportKind::CashReport, "kasowy wydruk 2024-03-04 2024-03-31"},
        {ReportKind::TransactionRegister, "rejestr wydruk 2024-03-04 2024-03-31 wszystkie"},
        {ReportKind::SummaryCashReport, "skrócony wydruk 2024-03-04 2024-03-31 KP/KW"},
        {ReportKind::DailyTurnover, "zestawienie wydruk 2024-03-04 2024-03-31"},
        {ReportKind::Pzkan, "pzkan wydruk   2024/2"},
        {ReportKind::BankSettlements, "rozliczenia wydruk 2024-03-04 2024-03-31 ilości"},
        {ReportKind::SupplyRegister, "zasilenia wydruk 2024-03-04 2024-03-31 ilości"},
        {ReportKind::Statistics, "statystyka wydruk 2024-03-04 2024-03-31 1"},
    };
    for (const auto &c : cases) {
        ReportChoices choices;
        choices.kind = int(c.kind);
        choices.periodReport = true;
        choices.d1 = kD1;
        choices.d2 = kD2;
        choices.expensesOnly = true;
        choices.noCommission = true;
        choices.statisticsType = 1;
        choices.pzkanYear = 2024;
        choices.pzkanQuarter = 2;
        choices.desks = DeskChoice::All;
        RecordingLaunchers launchers;
        // The false argument shows as the printout word; the last two are the desk list and the
        // current desk, as the per-desk test below bears out.
        RunReport(choices, false, launchers, {1, 2}, 1);
        EXPECT_EQ(launchers.calls, QStringList{QString::fromUtf8(c.call)}) << c.call;
    }
}

TEST(ReportRun, ExportWritesThePzkanFileFromItsStartDateAndNothingForOtherKinds)
{
    ReportChoices choices;
    choices.pzkanYear = 2024;
    choices.pzkanQuarter = 2;
    choices.fromDate = true;
    choices.d3 = QDate(2024, 5, 15);
    for (int kind = 0; kind <= int(ReportKind::Statistics); ++kind) {
        choices.kind = kind;
        RecordingLaunchers launchers;
        // Only the Pzkan kind records an export, using d3 as both dates together with the year and
        // quarter.
        RunExport(choices, launchers);
        EXPECT_EQ(launchers.calls, kind == int(ReportKind::Pzkan)
                                       ? QStringList{QStringLiteral("pzkan-xml wydruk 2024-05-15 2024-05-15 2024/2")}
                                       : QStringList())
            << kind;
    }
}

TEST(ReportRun, TheRegisterRunsPerDeskForTheChosenDeskOrAsksForAChoice)
{
    ReportChoices choices;
    choices.kind = int(ReportKind::TransactionRegister);
    choices.dayReport = true;
    choices.d0 = kD1;
    RecordingLaunchers launchers;
    choices.desks = DeskChoice::Separately;
    // Separately runs one register per listed desk in the list's order, whatever the current desk
    // is.
    RunReport(choices, true, launchers, {1, 2, 3}, 2);
    EXPECT_EQ(launchers.calls, (QStringList{QStringLiteral("rejestr podgląd 2024-03-04 2024-03-04 1"),
                                            QStringLiteral("rejestr podgląd 2024-03-04 2024-03-04 2"),
                                            QStringLiteral("rejestr podgląd 2024-03-04 2024-03-04 3")}));
    launchers.calls.clear();
    choices.desks = DeskChoice::Chosen;
    // Chosen without desk text uses the current desk 2; with desk text "3" that desk is used.
    RunReport(choices, true, launchers, {1, 2, 3}, 2);
    choices.deskText = QStringLiteral("3");
    RunReport(choices, true, launchers, {1, 2, 3}, 2);
    EXPECT_EQ(launchers.calls, (QStringList{QStringLiteral("rejestr podgląd 2024-03-04 2024-03-04 2"),
                                            QStringLiteral("rejestr podgląd 2024-03-04 2024-03-04 3")}));

    ScriptedMessages messages;
    // Two scripted answers, one for each refused run below.
    messages.answer(1).answer(1);
    launchers.calls.clear();
    // Desk text that is not a plain desk number is refused with a message and no launch;
    // DeskChoice::None is refused the same way.
    choices.deskText = QStringLiteral("3 or 1=1");
    RunReport(choices, true, launchers, {1}, 1);
    choices.desks = DeskChoice::None;
    RunReport(choices, true, launchers, {1}, 1);
    EXPECT_TRUE(launchers.calls.isEmpty());
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().text, QStringLiteral("Zaznaz z której kasy chcesz wydrukować raport !"));

    // An office of one desk has no desk group to tick: the register covers all desks.
    choices.singleDesk = true;
    // singleDesk overrides the refused None choice: the register covers all desks and no further
    // message appears.
    RunReport(choices, true, launchers, {1}, 1);
    EXPECT_EQ(launchers.calls, QStringList{QStringLiteral("rejestr podgląd 2024-03-04 2024-03-04 wszystkie")});
    EXPECT_EQ(messages.count(), 2);
}

TEST(DailyReportsRun, RunsTheChosenReportsInOrderForTheDay)
{
    RecordingLaunchers launchers;
    DailyReportChoices choices;
    // Default choices run four reports in this order, the register for the current desk 2.
    RunDailyReports(choices, kD1, true, launchers, 2);
    EXPECT_EQ(launchers.calls, (QStringList{QStringLiteral("remanent podgląd 2024-03-04 2024-03-04"),
                                            QStringLiteral("rejestr podgląd 2024-03-04 2024-03-04 2"),
                                            QStringLiteral("kasowy podgląd 2024-03-04 2024-03-04"),
                                            QStringLiteral("zasilenia podgląd 2024-03-04 2024-03-04")}));
    launchers.calls.clear();
    // This combination selects only the summary cash report, recorded as a printout with its KP/KW
    // extra.
    choices = {false, false, true, true, false};
    RunDailyReports(choices, kD1, false, launchers, 2);
    EXPECT_EQ(launchers.calls, QStringList{QStringLiteral("skrócony wydruk 2024-03-04 2024-03-04 KP/KW")});
}

} // namespace
