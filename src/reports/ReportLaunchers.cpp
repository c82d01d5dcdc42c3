#include "src/reports/ReportLaunchers.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/TextPrinting.h"
#include "src/reports/CashReportParams.h"
#include "src/reports/TRaportKasowy.h"
#include "src/reports/TRaportZasilen.h"

#include <QDir>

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

void ReportLaunchers::PrintBuySellReport(bool, const QDate &, const QDate &) { notReady(); }
void ReportLaunchers::PrintBuySellReportV2(bool, const QDate &, const QDate &) { notReady(); }
void ReportLaunchers::PrintTurnoverSummaryReport(bool, const QDate &, const QDate &) { notReady(); }
void ReportLaunchers::PrintTransactionRegister(const TransactionRegisterRequest &) { notReady(); }
void ReportLaunchers::PrintPeriodTurnoverReport(bool, const QDate &, const QDate &) { notReady(); }
void ReportLaunchers::PrintSettlementsReport(bool, bool, const QDate &, const QDate &) { notReady(); }
void ReportLaunchers::PrintSupplyRegister(bool, bool, const QDate &, const QDate &) { notReady(); }
void ReportLaunchers::PrintOperationStatistics(int, bool, const QDate &, const QDate &) { notReady(); }
void ReportLaunchers::PrintAverageRatesReport(bool, const QDate &) { notReady(); }

QString PzkanXmlFileName(int year, int quarter)
{
    return QStringLiteral("PZKAN_%1_%2.xml").arg(year).arg(quarter);
}

void ReportLaunchers::SetPzkanServices(PzkanServices services, ExportFolderChoice chooseExportFolder)
{
    m_pzkan = std::move(services);
    m_chooseExportFolder = std::move(chooseExportFolder);
}

void ReportLaunchers::MakePzkanReport(int year, int quarter, bool preview, const QDate &startDate)
{
    PzkanReport(m_database, m_params, m_pzkan).MakePzkanReport(year, quarter, QString(), false, preview, startDate);
}

void ReportLaunchers::ExportPzkanReport(int year, int quarter, const QDate &startDate)
{
    const std::optional<QString> folder = m_chooseExportFolder ? m_chooseExportFolder() : std::nullopt;
    if (!folder)
        return;
    const QString path = QDir(*folder).filePath(PzkanXmlFileName(year, quarter));
    if (PzkanReport(m_database, m_params, m_pzkan).MakePzkanReport(year, quarter, path, true, false, startDate))
        ShowInfoMsg(QStringLiteral("Dane zostały zapisane w pliku :\r\n%1").arg(QDir::toNativeSeparators(path)));
}

void ReportLaunchers::PrintKpKwDocument(bool, qint64) { notReady(); }
void ReportLaunchers::PrintCashStateReport(const QDate &) { notReady(); }
void ReportLaunchers::PrintCurrencyMovement(bool, qint64) { notReady(); }

} // namespace wx::reports
