/*
 * Builds the settlements report as a landscape text table. SetParams stores the period.
 * BuildReport runs the query text given to the constructor with :d1 and :d2, copies the rows into
 * a RowSetRows and lays the columns out over them. The report owns the rows and the tabular layout
 * and replaces both on each build; Tabular and the report lines point into them, so they hold only
 * until the next BuildReport. SetQuantitiesOnly must come before BuildReport, since the flag is
 * read only while the columns are added.
 */
#include "src/reports/TRozliczenia.h"

#include "src/core/settings/TAppParams.h"
#include "src/printing/DocumentNumbers.h"
#include "src/printing/ReportHeader.h"
#include "src/printing/RowSetRows.h"
#include "src/printing/TabularReport.h"
#include "src/reports/CashReportParams.h"
#include "src/reports/CashReportText.h"
#include "src/reports/MoneyColumn.h"
#include "src/reports/TSQLQueryHelper.h"

namespace wx::reports {

namespace {

const QString kAmountFormat = QStringLiteral("###,###,##0.00");
const QString kRateFormat = QStringLiteral("###,###,##0.######");
// The settled operation is a bank operation.
constexpr int kBankSource = 2;

} // namespace

TRozliczenia::TRozliczenia(core::IDatabase &database, const core::TAppParams &params, QString sql)
    : TDefaultReport(params), m_database(database), m_params(params), m_sql(std::move(sql)),
      m_clock(&QDateTime::currentDateTime)
{
    Orientation = printing::PageOrientation::Landscape;
}

TRozliczenia::~TRozliczenia() = default;

void TRozliczenia::SetParams(const QVariant &params)
{
    // PeriodParams gives nothing for a Null parameter, so m_d1 and m_d2 keep their earlier values
    // and BuildReport queries that period.
    if (const auto period = PeriodParams(params, "Raport TRozliczenia - niepoprawne parametry"))
        std::tie(m_d1, m_d2) = *period;
}

void TRozliczenia::BuildReport()
{
    db::RowSet rows;
    {
        TSQLQueryHelper query(m_database);
        query.SetSQL(m_sql);
        query.SetParam(QStringLiteral("d1"), m_d1);
        query.SetParam(QStringLiteral("d2"), m_d2);
        rows = query.DataSet();
    }
    m_rows = std::make_unique<core::RowSetRows>(rows);
    m_tabular = std::make_unique<core::TTabularReport>(m_rows.get());
    core::TTabularReport &report = *m_tabular;
    core::ReportRows *data = m_rows.get();
    report.OnAfterRecord = [](core::TTabularReport &r) { AccumulateMoneyColumns(r); };

    auto *number = AddTextColumn(report, data, QStringLiteral("trid"), QStringLiteral("Numer|operacji"), 15, 2);
    // The lambda reads the current record of data, so each printed line gets the number of its own
    // row. A bank row's number comes from trid and the settlement date; any other row's number
    // comes from nrtrans, lp, nrkasy2 and the operation date.
    number->OnGetText = [data](QString &text) {
        const QDate date = data->value(QStringLiteral("data")).toDate();
        text = data->value(QStringLiteral("source")).toInt() == kBankSource
            ? core::FormatDayDocNumber(data->value(QStringLiteral("trid")).toInt(),
                                       data->value(QStringLiteral("data_rozl")).toDate())
            : core::FormatDayDocNumber2(data->value(QStringLiteral("nrtrans")).toInt(),
                                        data->value(QStringLiteral("lp")).toInt(),
                                        data->value(QStringLiteral("nrkasy2")).toInt(), date);
    };
    AddTextColumn(report, data, QStringLiteral("BANK"), QStringLiteral("Bank"), 20, 0);
    auto *settled = AddDateColumn(report, data, QStringLiteral("data_rozl"), QStringLiteral("Data|rozliczenia"), 2);
    settled->Width = 12;
    AddTextColumn(report, data, QStringLiteral("WALUTA"), QStringLiteral("Waluta"), 6, 2);
    // With quantities only, the issue price column is left out; the exchange price column always
    // prints.
    if (!m_quantitiesOnly)
        AddRateColumn(report, data, QStringLiteral("cena_rozchodu"), QStringLiteral("Cena|wydania"), 10, kRateFormat);
    AddRateColumn(report, data, QStringLiteral("cena_wymiany"), QStringLiteral("Cena|wymiany"), 10, kRateFormat);
    // The last argument says whether the column is summed, as in the summary report's columns; the
    // quantity is not summed, the value and the commission are.
    AddMoneyColumn(report, data, QStringLiteral("ILOSC"), QStringLiteral("Ilość|rozliczona"), 12, kAmountFormat, false);
    if (!m_quantitiesOnly) {
        AddMoneyColumn(report, data, QStringLiteral("WARTOSC"), QStringLiteral("Wartość|wymiany"), 12, kAmountFormat,
                       true);
        AddMoneyColumn(report, data, QStringLiteral("PROWIZJA"), QStringLiteral("Prowizja"), 12, kAmountFormat, true);
    }
    // Each caption has at most one '|', so two caption lines hold them all.
    report.CaptionLines = 2;
    core::AddReportHeader(report, m_params, m_clock());
    report.HeaderCenter << QString() << Title();
    // The base report prints through Tabular, so it must point at the layout built here.
    Tabular = m_tabular.get();
    Lines() = TabularLines(report);
}

} // namespace wx::reports
