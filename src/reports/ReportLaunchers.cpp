#include "src/reports/ReportLaunchers.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/TextPrinting.h"
#include "src/reports/CashReportParams.h"
#include "src/reports/TRaportKasowy.h"
#include "src/reports/TRaportTransakcji.h"
#include "src/reports/TurnoverReports.h"

#include <stdexcept>
#include "src/reports/TRaportZasilen.h"

namespace wx::reports {

namespace {

QVariant period(const QDate &d1, const QDate &d2)
{
    return QVariantList{d1, d2};
}

void notReady()
{
    ShowInfoMsg(ReportNotReadyText());
}

// The register's query from the named statements; empty (after the storage's
// notice) when the key is missing.
QString namedSql(const std::function<QString(const QString &)> &source, const QString &key)
{
    if (!source)
        throw std::logic_error("Brak zapytań nazwanych dla raportu " + key.toStdString());
    return source(key);
}

} // namespace

QString TransactionRegisterTitle(const TransactionRegisterRequest &request)
{
    QString title = request.bankAccounts
        ? PeriodTitle(QStringLiteral("Rejestr transakcji rozliczonych przez konta bankowe z dnia "),
                      QStringLiteral("Rejestr transakcji przez konta bankowe za okres "), request.d1, request.d2)
        : PeriodTitle(QStringLiteral("Rejestr transakcji z dnia "), QStringLiteral("Rejestr transakcji za okres "),
                      request.d1, request.d2);
    if (request.expensesOnly)
        title += QStringLiteral(" (dokumenty KP/KW)");
    if (!request.allDesks)
        title += QStringLiteral(" z kasy nr ") + QString::number(request.desk);
    return title;
}

QVariantList TransactionRegisterParams(const TransactionRegisterRequest &request)
{
    const QString k1 = request.filter.trimmed().isEmpty() ? QStringLiteral("1=1") : request.filter;
    const QString k2 = !request.allDesks && request.desk > 0 ? QStringLiteral("A.NRKASY=") + QString::number(request.desk)
                                                             : QStringLiteral("1=1");
    return {request.d1, request.d2, k1, k2};
}

QString SupplyRegisterTitle(const QDate &d1, const QDate &d2)
{
    return PeriodTitle(QStringLiteral("Rejestr zasileń i odprowadzeń walut z dnia "),
                       QStringLiteral("Rejestr zasileń i odprowadzeń walut za okres "), d1, d2);
}

QString BuySellReportTitle(const QDate &d1, const QDate &d2)
{
    return PeriodTitle(QStringLiteral("Raport zakupu i sprzedaży walut za dzień "),
                       QStringLiteral("Raport zakupu i sprzedaży walut za okres "), d1, d2);
}

QString TurnoverTitle(const QDate &d1, const QDate &d2)
{
    return PeriodTitle(QStringLiteral("Obroty z dnia "), QStringLiteral("Obroty za okres "), d1, d2);
}

QString AverageRatesTitle(const QDate &date)
{
    return QStringLiteral("Kursy średnie w dniu ") + formatShortDate(date);
}

QString SettlementsTitle(const QDate &d1, const QDate &d2)
{
    return PeriodTitle(QStringLiteral("Raport rozliczeń wypłat z dnia "), QStringLiteral("Raport rozliczeń wypłat za okres "),
                       d1, d2);
}

QString StatisticsTitle(const QDate &d1, const QDate &d2)
{
    return PeriodTitle(QStringLiteral("Statystyka operacji z dnia "), QStringLiteral("Statystyka operacji za okres "),
                       d1, d2);
}

ReportLaunchers::ReportLaunchers(core::IDatabase &database, core::TAppParams &params, db::RowSet &cashReportTable,
                                 InfoRunner info)
    : m_database(database), m_params(params), m_cashReportTable(cashReportTable), m_info(std::move(info))
{
}

void ReportLaunchers::PrintCashReport(bool preview, const QDate &d1, const QDate &d2)
{
    TRaportKasowy report(m_database, m_params, m_cashReportTable);
    report.SetInfoRunner(m_info);
    core::PrintTextReport(m_params, report, QString(), period(d1, d2), false, false, preview);
}

void ReportLaunchers::PrintSuppliesReport(bool preview, const QDate &d1, const QDate &d2, bool expensesOnly)
{
    TRaportZasilen report(m_database, m_params, m_cashReportTable, expensesOnly);
    report.SetInfoRunner(m_info);
    core::PrintTextReport(m_params, report, QString(), period(d1, d2), false, false, preview);
}

void ReportLaunchers::PrintTransactionRegister(const TransactionRegisterRequest &request)
{
    const QString sql = namedSql(m_namedSql, QStringLiteral("report-trans"));
    if (sql.isEmpty())
        return;
    TRaportTransakcji report(m_database, m_params, sql, true);
    report.SetShowDeposits(request.showDeposits);
    report.SetSubtitle(request.subtitle);
    report.SetBankAccountsMode(request.bankAccounts);
    core::PrintTextReport(m_params, report, TransactionRegisterTitle(request), TransactionRegisterParams(request),
                          false, false, request.preview);
}

void ReportLaunchers::PrintSupplyRegister(bool quantitiesOnly, bool preview, const QDate &d1, const QDate &d2)
{
    const QString sql = namedSql(m_namedSql, QStringLiteral("report-trans56"));
    if (sql.isEmpty())
        return;
    TRaportTransakcji report(m_database, m_params, sql, false);
    report.SetQuantitiesOnly(quantitiesOnly);
    core::PrintTextReport(m_params, report, SupplyRegisterTitle(d1, d2), QVariantList{d1, d2, QString(), QString()},
                          false, false, preview);
}

void ReportLaunchers::PrintTurnoverSummaryReport(bool preview, const QDate &d1, const QDate &d2)
{
    TOkresSumarycznie report(m_database, m_params);
    core::PrintTextReport(m_params, report, TurnoverTitle(d1, d2), period(d1, d2), false, false, preview);
}

void ReportLaunchers::PrintPeriodTurnoverReport(bool preview, const QDate &d1, const QDate &d2)
{
    TObrotyOkresowe report(m_database, m_params);
    core::PrintTextReport(m_params, report, TurnoverTitle(d1, d2), period(d1, d2), false, false, preview);
}

void ReportLaunchers::PrintAverageRatesReport(bool preview, const QDate &date)
{
    TKursySrednie report(m_database, m_params);
    core::PrintTextReport(m_params, report, AverageRatesTitle(date), date, false, false, preview);
}

void ReportLaunchers::PrintBuySellReport(bool, const QDate &, const QDate &) { notReady(); }
void ReportLaunchers::PrintBuySellReportV2(bool, const QDate &, const QDate &) { notReady(); }
void ReportLaunchers::PrintSettlementsReport(bool, bool, const QDate &, const QDate &) { notReady(); }
void ReportLaunchers::PrintOperationStatistics(int, bool, const QDate &, const QDate &) { notReady(); }
void ReportLaunchers::MakePzkanReport(int, int, bool, const QDate &) { notReady(); }
void ReportLaunchers::PrintKpKwDocument(bool, qint64) { notReady(); }
void ReportLaunchers::PrintCashStateReport(const QDate &) { notReady(); }
void ReportLaunchers::PrintCurrencyMovement(bool, qint64) { notReady(); }

} // namespace wx::reports
