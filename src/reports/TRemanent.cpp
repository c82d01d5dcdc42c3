/*
 * Builds the stocktaking ("remanent") report for a period. SetParams only stores the dates, and
 * SetNbpDate loads that day's average rates. BuildReport then reads the four result sets inside
 * one snapshot and adds up the per-currency totals. After that it either gives the four sets to
 * the report form chosen in the constructor, or builds fixed-width text. In text mode, a block of
 * summary boxes follows the table, made from the totals and the PLN and bank rows. The second
 * version differs only in its main statement and its form.
 */
#include "src/reports/TRemanent.h"

#include "lib/base/AppDefaults.h"
#include "lib/base/DateTimeFormat.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/StrPadding.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/ReportHeader.h"
#include "src/printing/RowSetRows.h"
#include "src/printing/TabularReport.h"
#include "src/printing/TextBlock.h"
#include "src/reports/CashReportParams.h"
#include "src/reports/CashReportText.h"
#include "src/reports/MoneyColumn.h"
#include "src/reports/RemanentForms.h"
#include "src/reports/TSQLQueryHelper.h"

#include <QHash>

namespace wx::reports {

namespace {

// Version 1 main statement: the computed columns add purchases and supplies into income, sales and
// outflows into outgoings, and combine costs and commissions.
const QString kMainSql = QStringLiteral(
    "select WALUTA, GOLD, LOKALNA, BO, BOW, ZAK, ZAKW, SPR, SPRW, ROZ, ROZW, PRZ, PRZW,      KOSZT_SPRZEDAZ, "
    "KOSZT_INNE,      PROWIZJA_SPRZEDAZ, PROWIZJA_INNE, BZ, BZW, KSR,      (PROWIZJA_SPRZEDAZ + PROWIZJA_INNE) AS "
    "PROWIZJA,      (KOSZT_SPRZEDAZ + KOSZT_INNE) as koszt,      (ZAK + PRZ) AS przychod,      (ZAKW + PRZW) AS "
    "przychodw,      (SPR + ROZ) as rozchod,      (SPRW + ROZW) as rozchodw from N_RAP_REMANENT(:d1, :d2) where "
    "LOKALNA=0");
// Same as the version 1 statement, plus SALDO_KONT and SALDO_KONT_WART.
const QString kMainV2Sql = QStringLiteral(
    "select WALUTA, GOLD, LOKALNA, BO, BOW, ZAK, ZAKW, SPR, SPRW, ROZ, ROZW, PRZ, PRZW,      KOSZT_SPRZEDAZ, "
    "KOSZT_INNE,  SALDO_KONT, SALDO_KONT_WART,      PROWIZJA_SPRZEDAZ, PROWIZJA_INNE, BZ, BZW, KSR,      "
    "(PROWIZJA_SPRZEDAZ + PROWIZJA_INNE) AS PROWIZJA,      (KOSZT_SPRZEDAZ + KOSZT_INNE) as koszt,      (ZAK + PRZ) "
    "AS przychod,      (ZAKW + PRZW) AS przychodw,      (SPR + ROZ) as rozchod,      (SPRW + ROZW) as rozchodw from "
    "N_RAP_REMANENT(:d1, :d2) where LOKALNA=0");
const QString kPlnSql = QStringLiteral("select * from n_rap_remanent(:d1, :d2) where LOKALNA=1");
const QString kBanksSql = QStringLiteral("select WALUTA, WPLATY, WYPLATY from N_OPERACJE_BANKOWE(:d1, :d2)");
const QString kOutsideBanksSql = QStringLiteral(
    "select WALUTA, RODZAJ, sum(ILOSC) as ILOSC from TRANSAKCJE where DATA between :D1 and :D2 and RODZAJ in (5, 6) "
    "and STATUS = 1 AND BANK = 0 group by WALUTA, RODZAJ");
const QString kNbpRatesSql =
    QStringLiteral("select currency,pricediv,ratea from currencyfixing where fixingdate = :data");
const QString kAmountFormat = QStringLiteral("###,###,##0.00");
const char *const kParamsError = "Raport remanent - niepoprawne parametry";

QString amountText(Money value)
{
    return FormatFloatDot(kAmountFormat, value);
}

// A summary box of its own width, filled line by line.
class SummaryBox {
public:
    // Every line added to the box is cut to this width, and Rule draws dashes across all of it.
    explicit SummaryBox(int width) { m_block.SetWidth(width); }

    void Centred(const char *text) { m_block.AddLine().PutCentered(QString::fromUtf8(text)); }
    void Rule() { m_block.AddLine().PutLeft(StrOfChar(u'-', m_block.Width())); }
    void Empty() { m_block.AddLine(); }
    void Text(const QString &text) { m_block.AddLine().PutLeft(text); }
    // The label, and its amount right-aligned with one blank after it.
    void Amount(const QString &label, Money value)
    {
        core::TTextLine &line = m_block.AddLine();
        line.PutLeft(label);
        line.PutRight(amountText(value) + u' ');
    }
    void Amount(const char *label, Money value) { Amount(QString::fromUtf8(label), value); }

    const core::TTextBlock &Block() const { return m_block; }

private:
    core::TTextBlock m_block;
};

Money moneyAt(const db::RowSet &rows, int row, const char *field)
{
    return MoneyOf(rows.value(row, QLatin1String(field)));
}

} // namespace

TRemanent::TRemanent(core::IDatabase &database, const core::TAppParams &params)
    : TRemanent(database, params, 1)
{
}

// Version 2 gets the two-row form; any other version value gets the plain form.
TRemanent::TRemanent(core::IDatabase &database, const core::TAppParams &params, int version)
    : TDefaultReport(params), m_database(database), m_params(params), m_version(version),
      m_clock(&QDateTime::currentDateTime)
{
    Orientation = printing::PageOrientation::Landscape;
    if (params.Param(core::param::kGraphicReportPrinting).GetAsBoolean()) {
        std::unique_ptr<RemanentForm> form;
        if (version == 2)
            form = std::make_unique<TRapRemanentV2Form>(params);
        else
            form = std::make_unique<TRapRemanentForm>(params);
        m_form = form.get();
        QuickRep = std::move(form);
    }
}

TRemanent::~TRemanent() = default;

QStringList TRemanent::Statements(int version)
{
    // The order here must match the targets array in readRows, which fills the main, PLN, bank and
    // outside-bank sets by position.
    return {version == 2 ? kMainV2Sql : kMainSql, kPlnSql, kBanksSql, kOutsideBanksSql};
}

void TRemanent::SetParams(const QVariant &params)
{
    if (const auto period = PeriodParams(params, kParamsError))
        std::tie(m_d1, m_d2) = *period;
}

void TRemanent::SetNbpDate(const QDate &date)
{
    m_nbpDate = date;
    // The old rates are cleared first, so an invalid date also removes the valuation rates set by
    // an earlier call.
    m_nbpRates = db::RowSet();
    if (!date.isValid())
        return;
    TSQLQueryHelper query(m_database);
    query.SetSQL(kNbpRatesSql);
    query.SetParam(QStringLiteral("data"), date.startOfDay());
    m_nbpRates = query.DataSet();
}

void TRemanent::readRows()
{
    // One snapshot for every part, so a stocktaking printed while other desks
    // save shows one moment.
    TSQLQueryHelper query(m_database, TSQLQueryHelper::ReadView::OneMoment);
    query.SetParam(QStringLiteral("d1"), m_d1);
    query.SetParam(QStringLiteral("d2"), m_d2);
    const QStringList statements = Statements(m_version);
    // Each statement's result is copied into the set at the same position in this array.
    db::RowSet *const targets[] = {&m_main, &m_pln, &m_banks, &m_outsideBanks};
    for (int i = 0; i < statements.size(); ++i) {
        query.SetSQL(statements.at(i));
        *targets[i] = query.DataSet();
    }
    // "Wartość rozchodu wraz z rozliczeniami": the text's outflow value with the
    // commission on other operations, which holds the settlements' gain.
    if (m_params.Param(core::param::kSettlementsInOutgoingValue).GetAsBoolean() && !m_form) {
        for (int row = 0; row < m_main.rowCount(); ++row)
            m_main.setValue(row, QStringLiteral("ROZCHODW"),
                            QVariant::fromValue(moneyAt(m_main, row, "ROZCHODW") + moneyAt(m_main, row, "PROWIZJA_INNE")));
    }
}

void TRemanent::addTotals()
{
    // The totals are reset on every build, so a second BuildReport does not count the rows twice.
    m_totals = Totals();
    QHash<QString, double> ratePerUnit;
    for (int row = 0; row < m_nbpRates.rowCount(); ++row) {
        const QVariant divisor = m_nbpRates.value(row, QStringLiteral("PRICEDIV"));
        // The rate for one unit is RATEA divided by PRICEDIV, and a null or zero divisor counts as
        // 1. For example, RATEA 4.00 with PRICEDIV 100 gives 0.04 per unit.
        const double perUnit = m_nbpRates.value(row, QStringLiteral("RATEA")).toDouble()
            / (divisor.isNull() || divisor.toInt() == 0 ? 1 : divisor.toInt());
        // The currency codes are trimmed here and in the main rows, so padded codes still match
        // each other.
        ratePerUnit.insert(m_nbpRates.value(row, QStringLiteral("CURRENCY")).toString().trimmed(), perUnit);
    }
    for (int row = 0; row < m_main.rowCount(); ++row) {
        m_totals.supplies += moneyAt(m_main, row, "PRZW");
        // The outflow total adds ROZW, not the ROZCHODW column that readRows may have raised, so
        // the summary boxes are not affected by that setting.
        m_totals.outflows += moneyAt(m_main, row, "ROZW");
        m_totals.purchases += moneyAt(m_main, row, "ZAKW");
        m_totals.cost += moneyAt(m_main, row, "KOSZT");
        m_totals.costOfSales += moneyAt(m_main, row, "KOSZT_SPRZEDAZ");
        m_totals.otherCost += moneyAt(m_main, row, "KOSZT_INNE");
        m_totals.sales += moneyAt(m_main, row, "SPRW");
        m_totals.commission += moneyAt(m_main, row, "PROWIZJA");
        m_totals.otherCommission += moneyAt(m_main, row, "PROWIZJA_INNE");
        m_totals.commissionOnSales += moneyAt(m_main, row, "PROWIZJA_SPRZEDAZ");
        m_totals.opening += moneyAt(m_main, row, "BOW");
        const QString currency = m_main.value(row, QStringLiteral("WALUTA")).toString().trimmed();
        // A currency with no rate for the date is simply left out of the valuation. The valuation
        // is computed whenever a date is set, but summaryBlock prints it only when the valuation
        // setting is also on.
        if (m_nbpDate.isValid() && ratePerUnit.contains(currency))
            m_totals.nbpValuation += Money::multiply(moneyAt(m_main, row, "BZ"), ratePerUnit.value(currency), 2);
    }
    // For example, opening 100 + purchases 50 + supplies 10 − outflows 20 − cost of sales 30 gives
    // a closing value of 110.
    m_totals.computedClosing =
        m_totals.opening + m_totals.purchases + m_totals.supplies - m_totals.outflows - m_totals.costOfSales;
}

void TRemanent::BuildReport()
{
    // The data is read again on every build, with the dates from the last SetParams that
    // succeeded.
    readRows();
    addTotals();
    if (m_form) {
        m_form->SetTitle(Title());
        m_form->SetDataSet(m_main);
        m_form->SetDataSet(m_pln);
        m_form->SetDataSet(m_banks);
        m_form->SetDataSet(m_outsideBanks);
        return;
    }
    buildText();
}

QStringList TRemanent::summaryBlock() const
{
    const Totals &t = m_totals;
    // The closing value here is computed from the movements and may differ from
    // the sum of the engine's closing values that the report form prints: the
    // text shows what the movements add up to, on purpose.
    SummaryBox currencies(44);
    currencies.Centred("Podsumowanie waluty");
    currencies.Rule();
    currencies.Amount(" Wartość początkowa dewiz:", t.opening);
    currencies.Amount(" Wartość zakupu dewiz:", t.purchases);
    currencies.Amount(" Wartość wpłat dewiz:", t.supplies);
    currencies.Amount(" Koszt sprzedaży:", t.costOfSales);
    currencies.Amount(" Wartość wypłat dewiz:", t.outflows);
    currencies.Rule();
    currencies.Amount(" Wartość końcowa dewiz:", t.computedClosing);
    currencies.Empty();
    currencies.Amount(" Wartość sprzedaży dewiz:", t.sales);
    currencies.Amount(" Koszt wymiany:", t.otherCost);
    currencies.Amount(" Prowizja sprzedaz:", t.commissionOnSales);
    currencies.Amount(" Prowizja wymiany:", t.otherCommission);

    // Only the first PLN row is used. When the PLN query returns no rows, every PLN figure prints
    // as zero.
    const auto pln = [this](const char *field) { return m_pln.rowCount() > 0 ? moneyAt(m_pln, 0, field) : Money(); };
    SummaryBox plnBox(44);
    plnBox.Centred("Podsumowanie PLN");
    plnBox.Rule();
    plnBox.Amount(" Wartość początkowa PLN:", pln("BO"));
    plnBox.Amount(" Inne przychody PLN:", pln("PRZ"));
    plnBox.Amount(" Inne rozchody PLN:", pln("ROZ"));
    plnBox.Amount(" Zakup dewiz:", pln("ZAK"));
    plnBox.Amount(" Sprzedaż dewiz:", pln("SPR"));
    plnBox.Rule();
    plnBox.Amount(" Wartość końcowa PLN:", pln("BZ"));
    plnBox.Empty();
    // The total value is the closing value of the currencies, computed from their movements, plus
    // the closing PLN balance.
    plnBox.Amount(" Wartość całkowita:", t.computedClosing + pln("BZ"));
    if (m_nbpDate.isValid() && m_params.Param(core::param::kValuationByNbpRates).GetAsBoolean()) {
        plnBox.Text(QStringLiteral(" Wycena dewiz wg kursów średnich"));
        plnBox.Amount(QStringLiteral(" NBP z %1:").arg(formatShortDate(m_nbpDate)), t.nbpValuation);
    }

    // Side by side in a block as wide as the table: the currencies from column
    // 2, PLN from 50 and the banks, when there were any, from 98.
    core::TTextBlock combined;
    // This uses m_tabular's width, so it must run after buildText has created the table.
    combined.SetWidth(m_tabular->LineWidth());
    currencies.Block().PasteInto(2, 1, true, combined);
    plnBox.Block().PasteInto(50, 1, true, combined);
    if (m_banks.rowCount() > 0) {
        SummaryBox banks(36);
        banks.Centred("Operacja z bankami");
        banks.Rule();
        // The widths 6 + 1 + 14 + 1 + 14 add up to 36, the bank box's width, so each row fills the
        // box exactly. Payouts (WYPLATY) go under the "Odprowadzenia" heading and deposits
        // (WPLATY) under "Zasilenia".
        const auto bankLine = [](const QString &currency, const QString &outflows, const QString &supplies) {
            return StrPadRight(currency, 6, u' ') + u' ' + StrPadLeft(outflows, 14, u' ') + u' '
                + StrPadLeft(supplies, 14, u' ');
        };
        banks.Text(bankLine(QStringLiteral("Waluta"), QStringLiteral("Odprowadzenia"), QStringLiteral("Zasilenia")));
        banks.Rule();
        for (int row = 0; row < m_banks.rowCount(); ++row)
            banks.Text(bankLine(m_banks.value(row, QStringLiteral("WALUTA")).toString(),
                                amountText(moneyAt(m_banks, row, "WYPLATY")), amountText(moneyAt(m_banks, row, "WPLATY"))));
        banks.Rule();
        banks.Block().PasteInto(98, 1, true, combined);
    }
    combined.AddLine().PutRight(QStringLiteral(" Wersja: ") + GetAppFileVersion());
    QStringList block;
    for (int line = 0; line < combined.Count(); ++line)
        block << combined.GetLine(line).AsText();
    return block;
}

void TRemanent::buildText()
{
    // m_rows and m_tabular are members because Tabular keeps a raw pointer to the table, which
    // must stay valid after this method.
    m_rows = std::make_unique<core::RowSetRows>(m_main);
    m_tabular = std::make_unique<core::TTabularReport>(m_rows.get());
    core::TTabularReport &report = *m_tabular;
    core::ReportRows *data = m_rows.get();
    report.OnAfterRecord = [](core::TTabularReport &r) { AccumulateMoneyColumns(r); };
    AddTextColumn(report, data, QStringLiteral("WALUTA"), QStringLiteral("Wal"), 3, 2);
    // Quantity columns are listed with summed false and value columns with summed true, so only
    // values get a total. captionRight aligns the caption with alignment code 1 instead of 0.
    const struct {
        const char *field, *caption;
        int width;
        bool summed, captionRight;
    } columns[] = {
        {"BO", "Stan|początkowy", 11, false, true},     {"BOW", "Wartość|początkowa", 13, true, true},
        {"PRZYCHOD", "Przychody", 11, false, false},     {"PRZYCHODW", "Wartość|przychodu", 13, true, false},
        {"ROZCHOD", "Rozchód", 11, false, false},        {"ROZCHODW", "Wartość|rozchodu", 13, true, false},
        {"KOSZT", "Koszt|rozchodu", 13, true, false},    {"PROWIZJA", "Prowizja", 10, true, false},
        {"BZW", "Wartość|końcowa", 13, true, true},      {"BZ", "Stan|końcowy", 11, false, true},
    };
    for (const auto &c : columns) {
        auto *column = AddMoneyColumn(report, data, QLatin1String(c.field), QString::fromUtf8(c.caption), c.width,
                                      kAmountFormat, c.summed);
        column->CaptionAlignment = c.captionRight ? 1 : 0;
    }
    report.CaptionLines = 2;
    core::AddReportHeader(report, m_params, m_clock());
    report.HeaderCenter << QString() << Title();
    // The summary is built after the table exists and its columns are set, since it takes its
    // width from the table.
    const QStringList block = summaryBlock();
    QStringList lines = TabularLines(report);
    lines << QString() << block;
    // On a printer's page the block follows the table as its footer.
    report.Footer = block;
    Tabular = m_tabular.get();
    Lines() = lines;
}

} // namespace wx::reports
