/*
 * Text and graphic turnover reports built on QueryTextReport's query. SetParams puts the SQL and
 * its parameters on Query(); BuildReport reads the rows through ReadRows and either hands them to
 * a graphic form or builds a text table. PeriodAmountsReport serves the daily turnover and the
 * period summary, each giving its SQL, its form and its text columns. TKursySrednie builds only a
 * text table of average rates for one date. A form exists only when the graphic-printing setting
 * is on, and then no text table is built.
 */
#include "src/reports/TurnoverReports.h"

#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/TabularReport.h"
#include "src/reports/CashReportParams.h"
#include "src/reports/CashReportText.h"
#include "src/reports/MoneyColumn.h"
#include "src/reports/TSQLQueryHelper.h"
#include "src/reports/TurnoverReportForms.h"

namespace wx::reports {

namespace {

const char kBadParams[] = "Raport obroty - niepoprawne parametry";
const QString kAmountFormat = QStringLiteral("###,###,##0.00");

// One row per working day; the sums are null on a day without such lines.
const QString kDailyTurnoverSql = QStringLiteral(
    "select d.DATA,"
    " (select sum(t.WARTOSC) from TRANSAKCJE t where t.DATA = d.DATA and t.STATUS = 1 and t.RODZAJ = 1) as ZAKW,"
    " (select sum(t.WARTOSC) from TRANSAKCJE t where t.DATA = d.DATA and t.STATUS = 1 and t.RODZAJ = 2) as SPRW,"
    " (select sum(t.WARTOSC) from TRANSAKCJE t where t.DATA = d.DATA and t.STATUS = 1 and t.RODZAJ = 5) as MMPW,"
    " (select sum(t.WARTOSC) from TRANSAKCJE t where t.DATA = d.DATA and t.STATUS = 1 and t.RODZAJ = 6) as MMRW,"
    " (select sum(k.KWOTA) from KASA k where k.DATA = d.DATA and k.STATUS = 1 and k.RODZAJ = 1) as KP,"
    " (select sum(k.KWOTA) from KASA k where k.DATA = d.DATA and k.STATUS = 1 and k.RODZAJ = 2) as KW"
    " from DNI d where d.DATA between :d1 and :d2 order by d.DATA");

// PROWIZJA adds the sales and other commissions, and lokalna = 0 drops the local currency's row.
// The upper-case :D1 and :D2 still take the "d1" and "d2" parameters, because SetParam matches
// names without regard to case.
const QString kSummarySql = QStringLiteral(
    "select WALUTA, ZAK, ZAKW, SPR, SPRW, ROZ, ROZW, PRZ, PRZW, (PROWIZJA_SPRZEDAZ + PROWIZJA_INNE) as PROWIZJA "
    "from N_RAP_REMANENT(:D1, :D2) WHERE lokalna = 0");

// The engine keeps the closing figures as BZ_CALC and BZW_CALC and the cost of
// the day's sales as KOSZT_SPRZEDAZ; the change of rate is left empty when the
// opening rate is 0, which it cannot be divided by.
const QString kAverageRatesSql = QStringLiteral(
    "select s.WALUTA,"
    " case when s.BO <> 0 then cast(s.BOW as double precision) / s.BO else 0 end as KURSPOCZ,"
    " case when s.ZAK <> 0 then cast(s.ZAKW as double precision) / s.ZAK else 0 end as KURSDZAK,"
    " case when s.BZ_CALC <> 0 then cast(s.BZW_CALC as double precision) / s.BZ_CALC else 0 end as KURSFIFO,"
    " case when s.BZ_CALC <> 0 and s.BO <> 0 and s.BOW <> 0 then"
    "   (cast(s.BZW_CALC as double precision) / s.BZ_CALC - cast(s.BOW as double precision) / s.BO)"
    "   / (cast(s.BOW as double precision) / s.BO) end as ZMKURSZ,"
    " case when s.SPR <> 0 then cast(s.SPRW as double precision) / s.SPR else 0 end as KURSSPR,"
    " case when s.KOSZT_SPRZEDAZ <> 0 then"
    "   cast(s.SPRW - s.KOSZT_SPRZEDAZ as double precision) / s.KOSZT_SPRZEDAZ else 0 end as PROWP,"
    " s.SPRW - s.KOSZT_SPRZEDAZ as PROW"
    " from STANY s join WALUTY w on w.WALUTA = s.WALUTA"
    " where s.DATA = :data and coalesce(w.LOKALNA, 0) = 0"
    "   and w.ODDNIA <= :data and (w.DODNIA is null or w.DODNIA > :data)"
    " order by w.TABELA, s.WALUTA");

template <typename Form>
std::unique_ptr<AmountColumnsForm> formWhenGraphic(const core::TAppParams &params)
{
    if (!params.Param(core::param::kGraphicReportPrinting).GetAsBoolean())
        return nullptr;
    return std::make_unique<Form>(params);
}

void rateColumn(core::TTabularReport &report, core::ReportRows *rows, const QString &field, const QString &caption,
                const QString &format)
{
    auto *column = report.AddFieldColumn(core::kReportFloat, rows, field);
    column->Caption = caption;
    column->Width = 12;
    column->Alignment = column->CaptionAlignment = 1;
    column->DisplayFormat = format;
}

} // namespace

PeriodAmountsReport::PeriodAmountsReport(core::IDatabase &database, const core::TAppParams &params, QString sql,
                                         std::unique_ptr<AmountColumnsForm> form)
    : QueryTextReport(database, params), m_form(form.get()), m_sql(std::move(sql))
{
    QuickRep = std::move(form);
}

void PeriodAmountsReport::SetParams(const QVariant &params)
{
    const auto period = PeriodParams(params, kBadParams);
    // A Null parameter sets no query at all.
    if (!period)
        return;
    Query().SetSQL(m_sql);
    Query().SetParam(QStringLiteral("d1"), period->first);
    Query().SetParam(QStringLiteral("d2"), period->second);
}

void PeriodAmountsReport::BuildReport()
{
    core::ReportRows *rows = ReadRows(QStringLiteral("Obroty"));
    // With a form only the title and the rows are handed over; the form computes its own sums from
    // the rows.
    if (m_form) {
        m_form->SetTitle(Title());
        m_form->SetDataSet(rows);
        return;
    }
    core::TTabularReport &report = NewTabular(rows);
    AddColumns(report, rows);
    FinishText(report);
}

TObrotyOkresowe::TObrotyOkresowe(core::IDatabase &database, const core::TAppParams &params)
    : PeriodAmountsReport(database, params, kDailyTurnoverSql, formWhenGraphic<TObrotyOkresoweForm>(params))
{
}

TObrotyOkresoweForm *TObrotyOkresowe::ReportForm() const
{
    // The cast holds because the constructor passed a TObrotyOkresoweForm or null; without the
    // graphic setting this returns null.
    return static_cast<TObrotyOkresoweForm *>(m_form);
}

void TObrotyOkresowe::AddColumns(core::TTabularReport &report, core::ReportRows *rows)
{
    AddDateColumn(report, rows, QStringLiteral("DATA"), QStringLiteral("data"), 2);
    const std::pair<const char *, const char *> columns[] = {{"ZAKW", "Wartość|zakupu"}, {"SPRW", "Wartość|sprzedaży"},
                                                             {"MMPW", "Wpłaty|dewiz"},   {"MMRW", "Wypłaty|dewiz"},
                                                             {"KP", "Wpłaty|PLN"},       {"KW", "Wypłaty|PLN"}};
    // All six text columns are summed, while the form's version sums its value columns and shows
    // the cash-transfer sales column as zero.
    for (const auto &[field, caption] : columns)
        AddMoneyColumn(report, rows, QLatin1String(field), QString::fromUtf8(caption), 14, kAmountFormat, true);
}

TOkresSumarycznie::TOkresSumarycznie(core::IDatabase &database, const core::TAppParams &params)
    : PeriodAmountsReport(database, params, kSummarySql, formWhenGraphic<TRepOverviewForm>(params))
{
}

TRepOverviewForm *TOkresSumarycznie::ReportForm() const
{
    return static_cast<TRepOverviewForm *>(m_form);
}

void TOkresSumarycznie::AddColumns(core::TTabularReport &report, core::ReportRows *rows)
{
    AddTextColumn(report, rows, QStringLiteral("WALUTA"), QStringLiteral("waluta"), 6, 2);
    const struct {
        const char *field, *caption;
        bool summed;
    } columns[] = {{"ZAK", "Zakup|dewiz", false},   {"ZAKW", "Wartość|zakupu", true},
                   {"SPR", "Sprzedaż|dewiz", false}, {"SPRW", "Wartość|sprzedaży", true},
                   {"PRZ", "Wpłaty|dewiz", false},   {"PRZW", "Wartość|wpłat", true},
                   {"ROZ", "Wypłaty|dewiz", false},  {"ROZW", "Wartość|wypłat", true},
                   {"PROWIZJA", "Prowizja", true}};
    // As in the form, the quantity columns are not summed; the values and the commission are.
    for (const auto &c : columns)
        AddMoneyColumn(report, rows, QLatin1String(c.field), QString::fromUtf8(c.caption), 14, kAmountFormat, c.summed);
}

TKursySrednie::TKursySrednie(core::IDatabase &database, const core::TAppParams &params)
    : QueryTextReport(database, params)
{
}

void TKursySrednie::SetParams(const QVariant &params)
{
    // Unlike the period reports, the parameter is the date itself rather than a list, and no check
    // raises an error.
    if (params.isNull())
        return;
    Query().SetSQL(kAverageRatesSql);
    Query().SetParam(QStringLiteral("data"), params.toDate());
}

void TKursySrednie::BuildReport()
{
    core::ReportRows *rows = ReadRows(QStringLiteral("KursySrednie"));
    core::TTabularReport &report = NewTabular(rows);
    // Rates print up to six decimals; the change and the margin print four decimals as fractions.
    const QString rate = QStringLiteral("###,###,##0.######");
    const QString fraction = QStringLiteral("###0.0000");
    AddTextColumn(report, rows, QStringLiteral("WALUTA"), QStringLiteral("waluta"), 6, 2);
    rateColumn(report, rows, QStringLiteral("KURSPOCZ"), QStringLiteral("Kurs|początkowy"), rate);
    rateColumn(report, rows, QStringLiteral("KURSDZAK"), QStringLiteral("Śr. kurs zakupu"), rate);
    rateColumn(report, rows, QStringLiteral("KURSFIFO"), QStringLiteral("Śr. kurs zakupu FIFO"), rate);
    rateColumn(report, rows, QStringLiteral("ZMKURSZ"), QStringLiteral("Zmiana [%]"), fraction);
    rateColumn(report, rows, QStringLiteral("KURSSPR"), QStringLiteral("Śr. kurs|sprzedaży"), rate);
    rateColumn(report, rows, QStringLiteral("PROWP"), QStringLiteral("Marża|[%]"), fraction);
    // PROW is the only summed column; the rate columns have no totals.
    AddMoneyColumn(report, rows, QStringLiteral("PROW"), QStringLiteral("Prowizja"), 12, kAmountFormat, true);
    FinishText(report);
}

} // namespace wx::reports
