/*
 * Builds the summary cash report for a period into a row table that the caller supplies. SetParams
 * reads the period's cash documents and, unless only expenses are wanted, adds one row per day for
 * the day's purchase total and one for its sales total. It clears the table first and numbers
 * every row in INDEX. BuildReport must run after SetParams. It either passes the table to the
 * report form made in the constructor, or lays the table out as fixed-width text columns with a
 * running total for each amount column.
 */
#include "src/reports/TRaportZasilen.h"

#include "lib/base/AppDefaults.h"
#include "lib/base/DateTimeFormat.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/datamod/CashReportTable.h"
#include "src/printing/ReportHeader.h"
#include "src/printing/RowSetRows.h"
#include "src/printing/TabularReport.h"
#include "src/reports/CashReportForms.h"
#include "src/reports/CashReportParams.h"
#include "src/reports/CashReportText.h"
#include "src/reports/MoneyColumn.h"
#include "src/reports/TSQLQueryHelper.h"

namespace wx::reports {

namespace {

const QString kAmountFormat = QStringLiteral("###,###,##0.00");

} // namespace

TRaportZasilen::TRaportZasilen(core::IDatabase &database, const core::TAppParams &params, db::RowSet &table,
                               bool expensesOnly)
    : TDefaultReport(params), m_database(database), m_params(params), m_table(table), m_expensesOnly(expensesOnly),
      m_clock(&QDateTime::currentDateTime)
{
    Orientation = printing::PageOrientation::Landscape;
    // The form is chosen once, here, so BuildReport's choice between form and text follows the
    // setting as it stood when the report was created.
    if (params.Param(core::param::kGraphicReportPrinting).GetAsBoolean()) {
        auto form = std::make_unique<TRaportZasilenForm>(params);
        m_form = form.get();
        QuickRep = std::move(form);
    }
}

TRaportZasilen::~TRaportZasilen() = default;

void TRaportZasilen::SetParams(const QVariant &params)
{
    // PeriodParams returns nothing for a null parameter, so the table keeps its old rows and the
    // title stays unchanged.
    const auto period = PeriodParams(params, "Raport kasowy - niepoprawne parametry");
    if (!period)
        return;
    const auto [d1, d2] = *period;
    SetTitle(PeriodTitle(QStringLiteral("Raport kasowy z dnia "), QStringLiteral("Raport kasowy za okres "), d1, d2));

    RunPreparing(m_info, [&, d1 = d1, d2 = d2] {
        // One snapshot for the documents and every day's sums, so the figures
        // agree while other desks save.
        TSQLQueryHelper query(m_database, TSQLQueryHelper::ReadView::OneMoment);
        query.SetSQL(datamod::CashDocumentsWithSettlementSql());
        query.SetParam(QStringLiteral("d1"), d1);
        query.SetParam(QStringLiteral("d2"), d2);
        const db::RowSet documents = query.DataSet();

        // The table outlives each run, so emptying it keeps a second SetParams from adding a
        // second copy of the rows.
        m_table.clearRows();
        // The counter keeps rising across both loops, so every row gets its own INDEX, and
        // document rows get lower numbers than the daily total rows.
        int counter = 0;
        for (int row = 0; row < documents.rowCount(); ++row) {
            const auto field = [&](const char *name) { return documents.value(row, QLatin1String(name)); };
            const QDate date = field("DATA").toDate();
            const int kind = field("RODZAJ").toInt();
            const int at = m_table.appendRow();
            m_table.setValue(at, QStringLiteral("INDEX"), counter++);
            m_table.setValue(at, QStringLiteral("DATA"), date.startOfDay());
            m_table.setValue(at, QStringLiteral("OPIS"), field("OPIS"));
            m_table.setValue(at, QStringLiteral("NRTRANS"),
                             CashDocumentSymbol(kind, field("NRTRANS").toInt(), formatShortDate(date)));
            // In a document row only kind 2 is an expense; every other kind is recorded as income.
            m_table.setValue(at, kind == 2 ? QStringLiteral("ROZCHOD") : QStringLiteral("PRZYCHOD"),
                             QVariant::fromValue(MoneyOf(field("KWOTA"))));
        }

        // With expensesOnly set, the table holds only the documents read above.
        if (!m_expensesOnly) {
            const bool perDesk = m_params.Param(core::param::kShowPerDeskFigures).GetAsBoolean();
            query.SetSQL(datamod::TransactionSumsSql(perDesk));
            // The query runs once for each day of the closed range. For example, d1 = 1 March and
            // d2 = 3 March gives three queries, and d1 later than d2 gives none.
            for (QDate day = d1; day <= d2; day = day.addDays(1)) {
                query.SetParam(QStringLiteral("d1"), day);
                query.SetParam(QStringLiteral("d2"), day);
                query.Open();
                const db::RowSet &sums = query.DataSet();
                for (int row = 0; row < sums.rowCount(); ++row) {
                    const int kind = sums.value(row, QStringLiteral("RODZAJ")).toInt();
                    // Only purchase and sales totals (kinds 1 and 2) become rows; other kinds in
                    // the result are skipped.
                    if (kind != 1 && kind != 2)
                        continue;
                    QString text = kind == 1 ? QStringLiteral("Zakup dewiz") : QStringLiteral("Sprzedaż dewiz");
                    const int at = m_table.appendRow();
                    // NRKASY is written only in per-desk mode. Otherwise that column stays unset
                    // and the description has no desk number.
                    if (perDesk) {
                        const QVariant desk = sums.value(row, QStringLiteral("NRKASY"));
                        text += QStringLiteral(" kasa nr ") + desk.toString();
                        m_table.setValue(at, QStringLiteral("NRKASY"), desk);
                    }
                    m_table.setValue(at, QStringLiteral("INDEX"), counter++);
                    m_table.setValue(at, QStringLiteral("DATA"), day.startOfDay());
                    m_table.setValue(at, QStringLiteral("OPIS"), text);
                    m_table.setValue(at, QStringLiteral("NRTRANS"), QString());
                    // Here the mapping is the opposite of the document rows: a currency purchase
                    // (kind 1) goes under ROZCHOD and a sale (kind 2) under PRZYCHOD.
                    m_table.setValue(at, kind == 1 ? QStringLiteral("ROZCHOD") : QStringLiteral("PRZYCHOD"),
                                     QVariant::fromValue(MoneyOf(sums.value(row, QStringLiteral("WARTOSC")))));
                }
            }
        }
        datamod::SortByIndex(m_table);
    });
}

void TRaportZasilen::BuildReport()
{
    // m_rows and m_tabular are members because the form and Tabular keep only raw pointers to
    // them, which must stay valid after this method returns.
    m_rows = std::make_unique<core::RowSetRows>(m_table, QStringLiteral("RapKasowy"));
    if (m_form) {
        m_form->SetTitle(Title());
        m_form->SetDataSet(m_rows.get());
        return;
    }
    m_tabular = std::make_unique<core::TTabularReport>(m_rows.get());
    core::TTabularReport &report = *m_tabular;
    // After each record, every money column adds that record's amount to its own total.
    report.OnAfterRecord = [](core::TTabularReport &r) { AccumulateMoneyColumns(r); };
    auto *number = report.AddCustomColumn(std::make_unique<core::TAutoIncColumn>());
    number->Caption = QStringLiteral("Lp.");
    number->Width = 3;
    number->Alignment = number->CaptionAlignment = 2;
    // The running-number column prints the row count as its summary.
    number->SummaryKind = core::kSummaryCount;
    auto *date = AddDateColumn(report, m_rows.get(), QStringLiteral("DATA"), QStringLiteral("data"), 0);
    date->CaptionAlignment = 1;
    AddTextColumn(report, m_rows.get(), QStringLiteral("NRTRANS"), QStringLiteral("Symbol|transakcji"), 20, 2);
    AddTextColumn(report, m_rows.get(), QStringLiteral("OPIS"), QStringLiteral("Opis transakcji"), 86, 0);
    AddMoneyColumn(report, m_rows.get(), QStringLiteral("PRZYCHOD"), QStringLiteral("Przychody"), 14, kAmountFormat, true);
    AddMoneyColumn(report, m_rows.get(), QStringLiteral("ROZCHOD"), QStringLiteral("Rozchody"), 14, kAmountFormat, true);
    core::AddReportHeader(report, m_params, m_clock());
    report.CaptionLines = 2;
    // CaptionLines is 2 because the captions that contain "|" are split across two header lines.
    report.Trailer << QString() << QStringLiteral("Wersja: ") + GetAppFileVersion();
    report.HeaderCenter << QString() << Title();
    Tabular = m_tabular.get();
    Lines() = TabularLines(report);
}

} // namespace wx::reports
