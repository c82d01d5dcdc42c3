#pragma once
// The logic of the report selection window ("Raporty"): which groups each
// report kind shows, the date presets and moves, the checks before a run and
// the run itself through the launchers, the transaction register's filter
// among them.

#include "src/reports/IReportLaunchers.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace wx::reports {

// The report kinds in the order of the list.
enum class ReportKind {
    Remanent = 0,
    TurnoverAndProfit = 1,
    CashReport = 2,
    TransactionRegister = 3,
    SummaryCashReport = 4,
    DailyTurnover = 5,
    Pzkan = 6,
    BankSettlements = 7,
    SupplyRegister = 8,
    Statistics = 9,
};

// The list's captions, by kind.
QStringList ReportKindCaptions();

enum class DeskChoice { None, All, Separately, Chosen };

struct ReportChoices {
    int kind = -1;
    bool remanV2 = false;
    bool expensesOnly = false;
    bool dayReport = false;
    bool periodReport = false;
    QDate d0, d1, d2;
    int pzkanYear = 0;
    int pzkanQuarter = 1; // 1 to 4
    bool fromDate = false;
    QDate d3;
    QStringList currencies;     // chosen codes
    QList<int> operationKinds;  // zero-based positions of the chosen kinds
    bool cancelledOnly = false;
    DeskChoice desks = DeskChoice::None;
    QString deskText; // the chosen desk's number as typed
    // One desk in the database: the desk group is hidden and the register
    // covers all desks.
    bool singleDesk = false;
    int statisticsType = 0;
    bool noCommission = false;
};

// What the window shows for a kind.
struct ReportGroups {
    bool remanV2 = false;
    bool expensesOnly = false;
    bool desks = false;
    bool period = false;
    bool pzkan = false;
    bool transactions = false;
    bool statisticsType = false;
    bool noCommission = false;
};
ReportGroups GroupsForKind(int kind, bool singleDesk);

// The first failing check's message, empty when the choices may run.
QString ValidateChoices(const ReportChoices &choices);

// The quarter preset for `today`: the one before; in January to March the
// fourth of the year before (the second year of the list when it has one).
struct QuarterPreset {
    int yearIndex = 0;
    int quarter = 1;
};
QuarterPreset PresetQuarter(const QDate &today, int yearCount);
QDate FirstDayOfQuarter(int year, int quarter);
QDate LastDayOfMonth(const QDate &date);
// The month after / before the one of `d1`; an invalid date gives today's month.
std::pair<QDate, QDate> NextMonth(const QDate &d1, const QDate &today);
std::pair<QDate, QDate> PreviousMonth(const QDate &d1, const QDate &today);

// The transaction register's condition and description from the choices.
struct RegisterFilter {
    QString filter;
    QString subtitle;
    bool showDeposits = false;
};
// A currency code that is not 1 to 5 letters or digits raises
// std::invalid_argument: only checked values reach the statement.
RegisterFilter BuildRegisterFilter(const ReportChoices &choices);

// Runs the chosen report. `desks`: the desk numbers of the database in order;
// `thisDesk`: this workstation's desk. Messages (the missing desk choice, a desk
// that is not a number) go through the message seam.
void RunReport(const ReportChoices &choices, bool preview, IReportLaunchers &launchers, const QList<int> &desks,
               int thisDesk);
// "&Eksport": the PZ-KAN report writes its XML file; the other kinds have no
// file and export nothing.
void RunExport(const ReportChoices &choices, IReportLaunchers &launchers);

} // namespace wx::reports
