/*
 * Turns the report window's choices into what the window shows, checks them and runs the chosen
 * report through the launchers. GroupsForKind maps a kind index to its visible groups.
 * ValidateChoices uses those groups to decide which date and PZKAN checks apply, and returns the
 * first failure's message. RunReport does not repeat those checks: it resolves the day or period
 * into one pair of dates and calls one launcher method per kind. The transaction register goes
 * through runRegister, which builds its condition with BuildRegisterFilter and prints once or once
 * per desk. The date helpers take "today" as an argument rather than reading the clock.
 */
#include "src/reports/ReportSelection.h"

#include "lib/base/OvMsgBox.h"
#include "src/core/helpers/CheckComboValues.h"
#include "src/reports/TWhereBuilderClass.h"

#include <QRegularExpression>

#include <stdexcept>

namespace wx::reports {

// There are ten captions and ten ReportKind values, so a caption's position in the list equals its
// kind's value.
QStringList ReportKindCaptions()
{
    return {QStringLiteral("Remanent"),
            QStringLiteral("Obroty i zyski okresowe"),
            QStringLiteral("Raport kasowy (pełny)"),
            QStringLiteral("Rejestr transakcji rozliczonych w kasie"),
            QStringLiteral("Raport kasowy (skrócony)"),
            QStringLiteral("Dzienne zestawienie obrotów"),
            QStringLiteral("Raport PZKAN"),
            QStringLiteral("Raport rozliczeń z bankami"),
            QStringLiteral("Zasilenia i odprowadzenia dewiz"),
            QStringLiteral("Statystyka transkacji")};
}

ReportGroups GroupsForKind(int kind, bool singleDesk)
{
    ReportGroups groups;
    // Each flag is set from the kind alone, except the desk group, which also depends on
    // singleDesk.
    groups.remanV2 = kind == int(ReportKind::Remanent);
    groups.expensesOnly = kind == int(ReportKind::SummaryCashReport);
    // With one desk in the database the group stays hidden, and runRegister then treats the choice
    // as all desks.
    groups.desks = kind == int(ReportKind::TransactionRegister) && !singleDesk;
    // Every kind except PZKAN has the day or period group; PZKAN uses its own year, quarter and
    // start date instead.
    groups.period = kind != int(ReportKind::Pzkan);
    groups.pzkan = kind == int(ReportKind::Pzkan);
    groups.transactions = kind == int(ReportKind::TransactionRegister) || kind == int(ReportKind::Statistics);
    groups.statisticsType = kind == int(ReportKind::Statistics);
    // Only bank settlements and the supply register offer the "no commission" choice.
    groups.noCommission = kind == int(ReportKind::BankSettlements) || kind == int(ReportKind::SupplyRegister);
    return groups;
}

QString ValidateChoices(const ReportChoices &c)
{
    // The default kind -1, meaning nothing chosen, fails here, as does any value above Statistics
    // (9).
    if (c.kind < 0 || c.kind > int(ReportKind::Statistics))
        return QStringLiteral("Wybierz rodzaj raportu !");
    // singleDesk only affects the desk group, which no check here reads, so the value passed makes
    // no difference.
    const ReportGroups groups = GroupsForKind(c.kind, true);
    if (groups.period) {
        // The checks for the chosen mode come first, so a chosen mode with a missing date is
        // reported before the "neither mode" message.
        if (c.dayReport && !c.d0.isValid())
            return QStringLiteral("Wybierz datę dla raportu !");
        if (c.periodReport && !c.d1.isValid())
            return QStringLiteral("Wybierz początek okresu dla raportu !");
        if (c.periodReport && !c.d2.isValid())
            return QStringLiteral("Wybierz koniec okresu dla raportu !");
        // Equal dates pass, so a one-day period is accepted.
        if (c.periodReport && c.d1 > c.d2)
            return QStringLiteral("Niepoprawny koniec okresu dla raportu !");
        if (!c.dayReport && !c.periodReport)
            return QStringLiteral("Wybierz dzień lub zakres dat raportu !");
    }
    // The PZKAN start date is checked only when "from date" is ticked; otherwise RunReport passes
    // an invalid date.
    if (groups.pzkan && c.fromDate) {
        if (!c.d3.isValid())
            return QStringLiteral("Wybierz początek obliczania danych dla PZKAN!");
        const QDate first = FirstDayOfQuarter(c.pzkanYear, c.pzkanQuarter);
        // The allowed range runs from the quarter's first day to the day before the next quarter
        // starts. For quarter 2 that is April 1 plus 3 months minus 1 day, which is June 30.
        if (c.d3 < first || c.d3 > first.addMonths(3).addDays(-1))
            return QStringLiteral("Początek obliczania danych dla PZKAN musi być w wybranym kwartale !");
    }
    return {};
}

QuarterPreset PresetQuarter(const QDate &today, int yearCount)
{
    // Months 1–3 give 1, 4–6 give 2, and so on; for month 5, (5 − 1) / 3 + 1 = 2.
    const int quarter = (today.month() - 1) / 3 + 1;
    // In the first quarter the preset is the fourth quarter of the previous year, at list position
    // 1 when the list has more than one year; otherwise it stays on the only year.
    if (quarter == 1)
        return {yearCount > 1 ? 1 : 0, 4};
    // Otherwise the preset is the previous quarter at year position 0; in month 8 that is quarter
    // 2.
    return {0, quarter - 1};
}

QDate FirstDayOfQuarter(int year, int quarter)
{
    // For quarter 3 this gives month 7. A quarter outside 1 to 4 gives a month out of range, and
    // QDate then yields an invalid date.
    return QDate(year, (quarter - 1) * 3 + 1, 1);
}

QDate LastDayOfMonth(const QDate &date)
{
    // daysInMonth accounts for leap years, so February ends on the 29th when the year has one.
    return QDate(date.year(), date.month(), date.daysInMonth());
}

std::pair<QDate, QDate> NextMonth(const QDate &d1, const QDate &today)
{
    // Without a valid start date, both moves fall back to the whole of today's month.
    if (!d1.isValid())
        return {QDate(today.year(), today.month(), 1), LastDayOfMonth(today)};
    // The day after the month's last day is the first of the next month; December rolls over into
    // January of the following year.
    const QDate start = LastDayOfMonth(d1).addDays(1);
    return {start, LastDayOfMonth(start)};
}

std::pair<QDate, QDate> PreviousMonth(const QDate &d1, const QDate &today)
{
    if (!d1.isValid())
        return {QDate(today.year(), today.month(), 1), LastDayOfMonth(today)};
    // Stepping back from day 1 means addMonths never has to shorten the day, so the start is
    // always the first of the previous month.
    const QDate start = QDate(d1.year(), d1.month(), 1).addMonths(-1);
    return {start, LastDayOfMonth(start)};
}

RegisterFilter BuildRegisterFilter(const ReportChoices &c)
{
    // Only 1 to 5 uppercase letters or digits are allowed, because the codes end up inside SQL
    // text.
    static const QRegularExpression code(QStringLiteral("^[A-Z0-9]{1,5}$"));
    TWhereBuilderClass where;
    QStringList description;
    RegisterFilter result;
    if (!c.currencies.isEmpty()) {
        // Each code is added as its length, a colon and the code: "USD" gives "x;3:USD", and "USD"
        // and "EUR" give "x;3:USD3:EUR".
        QString captions = QStringLiteral("x;");
        for (const QString &currency : c.currencies) {
            if (!code.match(currency).hasMatch())
                throw std::invalid_argument("niepoprawny kod waluty");
            captions += QString::number(currency.size()) + u':' + currency;
        }
        where.Add(core::CheckedCaptionsToSql(captions, QStringLiteral("A.WALUTA")), QStringLiteral("and"));
        description << QStringLiteral("Wybrane waluty: ") + c.currencies.join(u',');
        // Deposits are shown only when exactly one currency is chosen.
        result.showDeposits = c.currencies.size() == 1;
    }
    if (!c.operationKinds.isEmpty()) {
        QStringList indices;
        for (int index : c.operationKinds)
            indices << QString::number(index);
        // The chosen positions are joined by commas; positions 0 and 2 give "x;0,2".
        const QString value = QStringLiteral("x;") + indices.join(u',');
        where.Add(core::CheckedIndicesToSql(value, QStringLiteral("A.RODZAJ")), QStringLiteral("and"));
        description << QStringLiteral("Wybrane operacje: ") + core::CheckedKindCodesText(value);
    }
    if (c.cancelledOnly) {
        where.Add(QStringLiteral("a.status=0"), QStringLiteral("and"));
        description << QStringLiteral("Tylko anulowane");
    }
    where.Add(QStringLiteral("b.przelew=0"), QStringLiteral("and"));
    result.filter = where.GetWhere();
    // The subtitle is empty when no currency, operation or "cancelled only" choice was made.
    result.subtitle = description.join(QStringLiteral("\r\n"));
    return result;
}

namespace {

void runRegister(const ReportChoices &c, bool preview, IReportLaunchers &launchers, const QDate &d1, const QDate &d2,
                 const QList<int> &desks, int thisDesk)
{
    // An invalid currency code throws here, before any launcher is called, and the exception
    // leaves RunReport.
    const RegisterFilter filter = BuildRegisterFilter(c);
    TransactionRegisterRequest request;
    request.preview = preview;
    request.showDeposits = filter.showDeposits;
    request.expensesOnly = c.expensesOnly;
    request.filter = filter.filter;
    request.subtitle = filter.subtitle;
    request.d1 = d1;
    request.d2 = d2;
    // Without the desk group there is nothing to choose.
    const DeskChoice desksChosen = GroupsForKind(c.kind, c.singleDesk).desks ? c.desks : DeskChoice::All;
    switch (desksChosen) {
    case DeskChoice::Separately:
        // Prints one register per desk number, in the order of the list; an empty list prints
        // nothing.
        for (int desk : desks) {
            request.allDesks = false;
            request.desk = desk;
            launchers.PrintTransactionRegister(request);
        }
        return;
    case DeskChoice::Chosen: {
        int desk = thisDesk;
        // Blank text selects this workstation's desk.
        if (!c.deskText.trimmed().isEmpty()) {
            bool ok = false;
            desk = c.deskText.trimmed().toInt(&ok);
            // Text that is not a number, or a negative number, shows an error and prints nothing.
            if (!ok || desk < 0) {
                ShowErrorMsg(QStringLiteral("Numer kasy musi być liczbą całkowitą."));
                return;
            }
        }
        request.allDesks = false;
        request.desk = desk;
        launchers.PrintTransactionRegister(request);
        return;
    }
    case DeskChoice::All:
        request.allDesks = true;
        launchers.PrintTransactionRegister(request);
        return;
    // No desk choice shows a reminder and prints nothing.
    case DeskChoice::None:
        ShowInfoMsg(QStringLiteral("Zaznaz z której kasy chcesz wydrukować raport !"));
        return;
    }
}

} // namespace

void RunReport(const ReportChoices &c, bool preview, IReportLaunchers &launchers, const QList<int> &desks, int thisDesk)
{
    // A day report wins over a period report: when dayReport is set, d0 is both ends even if
    // periodReport is also set.
    const QDate d1 = c.dayReport ? c.d0 : c.d1;
    const QDate d2 = c.dayReport ? c.d0 : c.d2;
    // A kind outside 0 to 9 matches no case, so nothing runs.
    switch (ReportKind(c.kind)) {
    case ReportKind::Remanent:
        if (c.remanV2)
            launchers.PrintBuySellReportV2(preview, d1, d2);
        else
            launchers.PrintBuySellReport(preview, d1, d2);
        return;
    case ReportKind::TurnoverAndProfit: launchers.PrintTurnoverSummaryReport(preview, d1, d2); return;
    case ReportKind::CashReport: launchers.PrintCashReport(preview, d1, d2); return;
    case ReportKind::TransactionRegister: runRegister(c, preview, launchers, d1, d2, desks, thisDesk); return;
    case ReportKind::SummaryCashReport: launchers.PrintSuppliesReport(preview, d1, d2, c.expensesOnly); return;
    case ReportKind::DailyTurnover: launchers.PrintPeriodTurnoverReport(preview, d1, d2); return;
    case ReportKind::Pzkan:
        // PZKAN ignores d1 and d2 and works from its year and quarter.
        launchers.MakePzkanReport(c.pzkanYear, c.pzkanQuarter, preview, c.fromDate ? c.d3 : QDate());
        return;
    case ReportKind::BankSettlements: launchers.PrintSettlementsReport(c.noCommission, preview, d1, d2); return;
    case ReportKind::SupplyRegister: launchers.PrintSupplyRegister(c.noCommission, preview, d1, d2); return;
    case ReportKind::Statistics: launchers.PrintOperationStatistics(c.statisticsType, preview, d1, d2); return;
    }
}

void RunExport(const ReportChoices &c, IReportLaunchers &launchers)
{
    // Every other kind is ignored.
    if (c.kind == int(ReportKind::Pzkan))
        launchers.ExportPzkanReport(c.pzkanYear, c.pzkanQuarter, c.fromDate ? c.d3 : QDate());
}

} // namespace wx::reports
