/*
 * Launchers that each build one report on the stack over the shared database and settings, then
 * hand it to PrintTextReport with a title and a parameter value. In most cases that value is the
 * period [d1, d2]. The registers and the settlements report first fetch their query from the named
 * statements and stop quietly when it comes back empty. Stocktaking first settles the NBP table
 * date and stops if the user declines. PZ-KAN export asks for a folder, writes the file, reports
 * the folder back and confirms with a message. Titles and query parameters are free functions, so
 * they can be computed without running a report.
 */
#include "src/reports/ReportLaunchers.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/ISqlDataHelper.h"
#include "src/printing/TextPrinting.h"
#include "src/reports/CashReportParams.h"
#include "src/reports/TCurrencyMovementReport.h"
#include "src/reports/TRaportKasowy.h"
#include "src/reports/TRaportStatystyka.h"
#include "src/reports/TRaportTransakcji.h"
#include "src/reports/TRaportZasilen.h"
#include "src/reports/TRemanent.h"
#include "src/reports/TReportKPKW.h"
#include "src/reports/TRozliczenia.h"
#include "src/reports/TStanKasy.h"
#include "src/reports/TurnoverReports.h"

#include <QDir>

#include <stdexcept>

namespace wx::reports {

namespace {

// The two dates packed as one list, the parameter value most period reports take.
QVariant period(const QDate &d1, const QDate &d2)
{
    return QVariantList{d1, d2};
}

// A report's query from the named statements; empty (after the storage's
// notice) when the key is missing.
QString namedSql(const LauncherServices &services, const QString &key)
{
    // An empty result is treated by callers as a missing key and ends the report silently, so a
    // missing callback throws instead of returning empty.
    if (!services.namedSql)
        throw std::logic_error("Brak zapytań nazwanych dla raportu " + key.toStdString());
    return services.namedSql(key);
}

bool askToGoOn(const QString &question)
{
    // True only when the user picks Yes; any other answer counts as giving up.
    return MsgDlg(question, MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No, 0) == kMrYes;
}

} // namespace

QString TransactionRegisterTitle(const TransactionRegisterRequest &request)
{
    // PeriodTitle picks the day or the period wording. The suffixes are then appended in a fixed
    // order: example, expenses only on desk 3 gives "... (dokumenty KP/KW) z kasy nr 3".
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
    // A blank or whitespace-only filter becomes "1=1", a condition that is always true, so the
    // query's condition still holds. A non-blank filter is passed as given, untrimmed. The desk
    // condition follows the same pattern: example, desk 2 gives "A.NRKASY=2", while all desks or
    // desk 0 give "1=1".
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

QString CashStateTitle(const QDate &date, const QDateTime &now)
{
    // The print moment is the short date, a space and the long time.
    return QStringLiteral("Stan kasy z %1 - wydruk o %2").arg(formatShortDate(date), formatShortDate(now.date()) + u' ' + formatLongTime(now.time()));
}

std::optional<QDate> StocktakingNbpDate(core::IDatabase &database, const core::TAppParams &params, const QDate &d1,
                                        const QDate &d2)
{
    // With the setting off, the result is an invalid date rather than nullopt, so the report still
    // runs. Nullopt is kept only for the user giving up.
    if (!params.Param(core::param::kValuationByNbpRates).GetAsBoolean())
        return QDate();
    // The newest table dated at or before the start of d2. When there is none, the result converts
    // to an invalid date.
    const QDate newest = database.GetSqlHelper()
                             .SelectValue(QStringLiteral("select max(fixingdate) from currencyfixing where fixingdate <= :data"),
                                          {{QStringLiteral("data"), d2.startOfDay()}})
                             .toDateTime()
                             .date();
    // The first question covers a missing table or one older than d1. The second applies only when
    // d2 falls on Saturday or Sunday and the table is older than the day before d2. Example: d2 on
    // a Sunday with the newest table on the Friday two days earlier asks; a Saturday table does
    // not. A stale table before a weekday d2 asks nothing.
    if (!newest.isValid() || newest < d1) {
        if (!askToGoOn(QStringLiteral("Brak załadowanych tabel NBP z podanego okresu.\r\nCzy kontynuować ?")))
            return std::nullopt;
    } else if (newest < d2 && d2.dayOfWeek() >= Qt::Saturday && newest < d2.addDays(-1)) {
        if (!askToGoOn(QStringLiteral("Ostatnia załadowana tabela NBP jest z dnia ") + formatShortDate(newest)
                       + QStringLiteral("\r\nCzy kontynuować ?")))
            return std::nullopt;
    }
    // After the user accepts a missing table this is an invalid date, which the report receives as
    // is.
    return newest;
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
    // An empty query means the storage has already given its notice, so the launcher returns
    // without building the report.
    const QString sql = namedSql(m_services, QStringLiteral("report-trans"));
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
    const QString sql = namedSql(m_services, QStringLiteral("report-trans56"));
    if (sql.isEmpty())
        return;
    TRaportTransakcji report(m_database, m_params, sql, false);
    report.SetQuantitiesOnly(quantitiesOnly);
    // The same four-slot parameter shape as the transaction register, with both condition slots
    // left as empty strings.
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
    // This report takes the single date itself as its parameter value, not a list.
    core::PrintTextReport(m_params, report, AverageRatesTitle(date), date, false, false, preview);
}

void ReportLaunchers::PrintBuySellReport(bool preview, const QDate &d1, const QDate &d2)
{
    printStocktaking<TRemanent>(preview, d1, d2);
}

void ReportLaunchers::PrintBuySellReportV2(bool preview, const QDate &d1, const QDate &d2)
{
    printStocktaking<TRemanentV2>(preview, d1, d2);
}

template <typename Report>
void ReportLaunchers::printStocktaking(bool preview, const QDate &d1, const QDate &d2)
{
    // The date check runs before the report is constructed, so declining builds nothing. This
    // template is defined here, so only the two launchers above instantiate it.
    const std::optional<QDate> nbpDate = StocktakingNbpDate(m_database, m_params, d1, d2);
    if (!nbpDate)
        return;
    Report report(m_database, m_params);
    report.SetNbpDate(*nbpDate);
    core::PrintTextReport(m_params, report, BuySellReportTitle(d1, d2), period(d1, d2), false, false, preview);
}

void ReportLaunchers::PrintSettlementsReport(bool quantitiesOnly, bool preview, const QDate &d1, const QDate &d2)
{
    const QString sql = namedSql(m_services, QStringLiteral("report-rozliczen"));
    if (sql.isEmpty())
        return; // the storage has said the key is missing
    TRozliczenia report(m_database, m_params, sql);
    report.SetQuantitiesOnly(quantitiesOnly);
    core::PrintTextReport(m_params, report, SettlementsTitle(d1, d2), period(d1, d2), false, false, preview);
}

void ReportLaunchers::PrintOperationStatistics(int statisticsType, bool preview, const QDate &d1, const QDate &d2)
{
    TRaportStatystyka report(m_database, m_params);
    // The statistics type travels as the third parameter, after the two dates.
    core::PrintTextReport(m_params, report, StatisticsTitle(d1, d2), QVariantList{d1, d2, statisticsType}, false,
                          false, preview);
}

QString PzkanXmlFileName(int year, int quarter)
{
    // Numbers are not padded: quarter 3 gives "..._3.xml".
    return QStringLiteral("PZKAN_%1_%2.xml").arg(year).arg(quarter);
}

void ReportLaunchers::SetPzkanServices(PzkanServices services, ExportFolderChoice chooseExportFolder,
                                       ExportFolderWritten exportFolderWritten)
{
    m_pzkan = std::move(services);
    m_chooseExportFolder = std::move(chooseExportFolder);
    m_exportFolderWritten = std::move(exportFolderWritten);
}

void ReportLaunchers::MakePzkanReport(int year, int quarter, bool preview, const QDate &startDate)
{
    // The same call as in the export, but with no path, the fourth argument off and the preview
    // flag passed through.
    PzkanReport(m_database, m_params, m_pzkan).MakePzkanReport(year, quarter, QString(), false, preview, startDate);
}

void ReportLaunchers::ExportPzkanReport(int year, int quarter, const QDate &startDate)
{
    // With no chooser set, or when the chooser returns nothing, the export ends before any file
    // work.
    const std::optional<QString> folder = m_chooseExportFolder ? m_chooseExportFolder() : std::nullopt;
    if (!folder)
        return;
    const QString path = QDir(*folder).filePath(PzkanXmlFileName(year, quarter));
    // When the report returns false, neither the folder callback nor the message runs.
    if (!PzkanReport(m_database, m_params, m_pzkan).MakePzkanReport(year, quarter, path, true, false, startDate))
        return;
    if (m_exportFolderWritten)
        m_exportFolderWritten(*folder);
    ShowInfoMsg(QStringLiteral("Dane zostały zapisane w pliku :\r\n%1").arg(QDir::toNativeSeparators(path)));
}

void ReportLaunchers::PrintKpKwDocument(bool preview, qint64 id)
{
    TReportKPKW report(m_database, m_params);
    core::PrintTextReport(m_params, report, QStringLiteral("KP/KW ") + QString::number(id), QVariantList{id}, false,
                          false, preview);
}

void ReportLaunchers::PrintCashStateReport(const QDate &date)
{
    TStanKasy report(m_database, m_params);
    // Always previewed; the title is stamped with the moment this call runs.
    core::PrintTextReport(m_params, report, CashStateTitle(date, QDateTime::currentDateTime()), QVariantList{date},
                          false, false, true);
}

void ReportLaunchers::PrintDayStocktaking(const QDate &date)
{
    // Unlike printStocktaking, this skips StocktakingNbpDate, so no NBP question is ever asked.
    TRemanent report(m_database, m_params);
    core::PrintTextReport(m_params, report, BuySellReportTitle(date, date), period(date, date), false, false, true);
}

void ReportLaunchers::PrintCurrencyMovement(bool preview, qint64 id)
{
    TCurrencyMovementReport report(m_database, m_params, m_services.hidePriceOn56);
    const QString title = QStringLiteral("Przesunięcie dewiz ") + QString::number(id);
    // With the receipt-printer setting on, the parameters must be set before BuildReport, and the
    // built text goes to PrintTextDocument. The return keeps it from also going through
    // PrintTextReport.
    if (m_params.Param(core::param::kPrintSupplyOnReceiptPrinter).GetAsBoolean()) {
        report.SetParams(QVariantList{id});
        report.BuildReport();
        core::PrintTextDocument(m_params, report, title, preview, false);
        return;
    }
    core::PrintTextReport(m_params, report, title, QVariantList{id}, false, false, preview);
}

} // namespace wx::reports
