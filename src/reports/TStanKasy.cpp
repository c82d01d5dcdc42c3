/*
 * Builds the day's cash state report. SetParams reads one date from a one-element list.
 * BuildReport reads that day's STANY rows with their currency names, ordered by the currency table
 * order, and asks TSrodkiDb for the local cash balance of the same date. It then lays out a
 * landscape table with that balance in the footer. The report owns the rows and the layout, and
 * both are rebuilt on each build.
 */
#include "src/reports/TStanKasy.h"

#include "lib/base/NumberFormat.h"
#include "src/core/settings/TAppParams.h"
#include "src/data/TSrodkiDb.h"
#include "src/printing/ReportHeader.h"
#include "src/printing/RowSetRows.h"
#include "src/printing/TabularReport.h"
#include "src/reports/CashReportText.h"
#include "src/reports/MoneyColumn.h"
#include "src/reports/CashReportParams.h"
#include "src/reports/TSQLQueryHelper.h"

namespace wx::reports {

namespace {

// The left join keeps a stock row whose currency has no row in waluty; its name then prints empty.
const QString kStateSql = QStringLiteral(
    "select a.DATA, b.nazwa, a.WALUTA, a.KURS_SREDNI, a.BZW_CALC, a.BZ_CALC from STANY a left join waluty b on "
    "(a.waluta = b.waluta) where a.data = :d1 order by b.tabela");
const QString kAmountFormat = QStringLiteral("###,###,##0.00");

} // namespace

TStanKasy::TStanKasy(core::IDatabase &database, const core::TAppParams &params)
    : TDefaultReport(params), m_database(database), m_params(params), m_clock(&QDateTime::currentDateTime)
{
    Orientation = printing::PageOrientation::Landscape;
}

TStanKasy::~TStanKasy() = default;

void TStanKasy::SetParams(const QVariant &params)
{
    // ListParams requires a list of exactly one value; that value goes through DateParam with the
    // same message.
    if (const auto values = ListParams(params, 1, "Stan kasy - niepoprawne parametry"))
        m_date = DateParam(values->at(0), "Stan kasy - niepoprawne parametry");
}

void TStanKasy::BuildReport()
{
    db::RowSet rows;
    {
        // The helper commits and goes at the block's end, before the cash balance is read.
        TSQLQueryHelper query(m_database);
        query.SetSQL(kStateSql);
        query.SetParam(QStringLiteral("d1"), m_date);
        rows = query.DataSet();
    }
    // The balance is for the same m_date the table shows.
    const Money cash = data::TSrodkiDb(m_database, m_params).GetCashBalance(m_date);

    m_rows = std::make_unique<core::RowSetRows>(rows);
    m_tabular = std::make_unique<core::TTabularReport>(m_rows.get());
    core::TTabularReport &report = *m_tabular;
    report.OnAfterRecord = [](core::TTabularReport &r) { AccumulateMoneyColumns(r); };
    AddTextColumn(report, m_rows.get(), QStringLiteral("WALUTA"), QStringLiteral("Waluta"), 6, 2);
    AddTextColumn(report, m_rows.get(), QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 20, 0);
    // The mask prints at least two and at most five decimals, for example 4.1 as 4.10 and 4.12345
    // as 4.12345.
    AddRateColumn(report, m_rows.get(), QStringLiteral("KURS_SREDNI"), QStringLiteral("Kurs średni"), 10,
                  QStringLiteral("##0.00###"));
    AddMoneyColumn(report, m_rows.get(), QStringLiteral("BZW_CALC"), QStringLiteral("Wartość|aktualna"), 16,
                   kAmountFormat, false);
    AddMoneyColumn(report, m_rows.get(), QStringLiteral("BZ_CALC"), QStringLiteral("Stan|aktualny"), 16,
                   kAmountFormat, false);
    report.CaptionLines = 2;
    core::AddReportHeader(report, m_params, m_clock());
    // The empty string puts a blank line under the office header lines before the title.
    report.HeaderCenter << QString() << Title();
    // An empty line between the table and the PLN cash.
    report.Footer << QString() << QStringLiteral("Stan ") + core::TAppParams::GetLocalCurrency() + QStringLiteral(": ")
            + FormatFloatDot(kAmountFormat, cash);
    Tabular = m_tabular.get();
    Lines() = TabularLines(report);
}

} // namespace wx::reports
