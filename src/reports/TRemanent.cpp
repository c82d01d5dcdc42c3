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
#include "src/reports/CashReportParams.h"
#include "src/reports/CashReportText.h"
#include "src/reports/MoneyColumn.h"
#include "src/reports/RemanentForms.h"
#include "src/reports/TSQLQueryHelper.h"

#include <QHash>

namespace wx::reports {

namespace {

const QString kMainSql = QStringLiteral(
    "select WALUTA, GOLD, LOKALNA, BO, BOW, ZAK, ZAKW, SPR, SPRW, ROZ, ROZW, PRZ, PRZW,      KOSZT_SPRZEDAZ, "
    "KOSZT_INNE,      PROWIZJA_SPRZEDAZ, PROWIZJA_INNE, BZ, BZW, KSR,      (PROWIZJA_SPRZEDAZ + PROWIZJA_INNE) AS "
    "PROWIZJA,      (KOSZT_SPRZEDAZ + KOSZT_INNE) as koszt,      (ZAK + PRZ) AS przychod,      (ZAKW + PRZW) AS "
    "przychodw,      (SPR + ROZ) as rozchod,      (SPRW + ROZW) as rozchodw from N_RAP_REMANENT(:d1, :d2) where "
    "LOKALNA=0");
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
// The engine books no settlement into PROWIZJA_INNE, so "wraz z rozliczeniami"
// takes the settlements' own gain: per currency, over the settlements of the
// period's active outflows, the exchange value less the book value (the
// outflow's price) of the settled quantity, as the settlement report shows it.
const QString kSettlementGainSql = QStringLiteral(
    "select t.WALUTA, cast(sum(r.WARTOSC - round(r.ILOSC * coalesce(t.CENA1, 0), 2)) as numeric(18,4)) as ZYSK "
    "from ROZLICZENIA r join TRANSAKCJE t on t.TRID = r.TRID "
    "where t.DATA between :d1 and :d2 and t.STATUS = 1 and t.RODZAJ = 6 group by t.WALUTA");

const QString kAmountFormat = QStringLiteral("###,###,##0.00");
const char *const kParamsError = "Raport remanent - niepoprawne parametry";

QString amountText(Money value)
{
    return FormatFloatDot(kAmountFormat, value);
}

// A label with its amount right-aligned and one blank after it, `width` in all.
QString labelLine(const QString &text, Money value, int width = 44)
{
    return text + StrPadLeft(amountText(value), width - int(text.size()) - 1, u' ') + u' ';
}

QString labelLine(const char *label, Money value)
{
    return labelLine(QString::fromUtf8(label), value);
}

QString centred(const char *text, int width)
{
    return StrCenter(QString::fromUtf8(text), width, u' ');
}

Money moneyAt(const db::RowSet &rows, int row, const char *field)
{
    return MoneyOf(rows.value(row, QLatin1String(field)));
}

} // namespace

TRemanent::TRemanent(core::IDatabase &database, const core::TAppParams &params)
    : TRemanent(database, params, 1)
{
}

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
    // One read transaction, so every part shows the same moment.
    TSQLQueryHelper query(m_database);
    query.SetParam(QStringLiteral("d1"), m_d1);
    query.SetParam(QStringLiteral("d2"), m_d2);
    const QStringList statements = Statements(m_version);
    db::RowSet *const targets[] = {&m_main, &m_pln, &m_banks, &m_outsideBanks};
    for (int i = 0; i < statements.size(); ++i) {
        query.SetSQL(statements.at(i));
        *targets[i] = query.DataSet();
    }
    if (m_params.Param(core::param::kSettlementsInOutgoingValue).GetAsBoolean() && !m_form) {
        query.SetSQL(kSettlementGainSql);
        const db::RowSet gains = query.DataSet();
        QHash<QString, Money> gainOf;
        for (int row = 0; row < gains.rowCount(); ++row)
            gainOf.insert(gains.value(row, QStringLiteral("WALUTA")).toString().trimmed(), moneyAt(gains, row, "ZYSK"));
        for (int row = 0; row < m_main.rowCount(); ++row) {
            const Money gain = gainOf.value(m_main.value(row, QStringLiteral("WALUTA")).toString().trimmed());
            m_main.setValue(row, QStringLiteral("ROZCHODW"), QVariant::fromValue(moneyAt(m_main, row, "ROZCHODW") + gain));
        }
    }
}

void TRemanent::addTotals()
{
    m_totals = Totals();
    QHash<QString, double> ratePerUnit;
    for (int row = 0; row < m_nbpRates.rowCount(); ++row) {
        const QVariant divisor = m_nbpRates.value(row, QStringLiteral("PRICEDIV"));
        const double perUnit = m_nbpRates.value(row, QStringLiteral("RATEA")).toDouble()
            / (divisor.isNull() || divisor.toInt() == 0 ? 1 : divisor.toInt());
        ratePerUnit.insert(m_nbpRates.value(row, QStringLiteral("CURRENCY")).toString().trimmed(), perUnit);
    }
    for (int row = 0; row < m_main.rowCount(); ++row) {
        m_totals.supplies += moneyAt(m_main, row, "PRZW");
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
        if (m_nbpDate.isValid() && ratePerUnit.contains(currency))
            m_totals.nbpValuation += Money::multiply(moneyAt(m_main, row, "BZ"), ratePerUnit.value(currency), 2);
    }
    m_totals.computedClosing =
        m_totals.opening + m_totals.purchases + m_totals.supplies - m_totals.outflows - m_totals.costOfSales;
}

void TRemanent::BuildReport()
{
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
    const QString rule44 = StrOfChar(u'-', 44);
    // The closing value here is computed from the movements and may differ from
    // the sum of the engine's closing values that the report form prints: the
    // text shows what the movements add up to, on purpose.
    QStringList currencies{centred("Podsumowanie waluty", 44), rule44,
                           labelLine(" Wartość początkowa dewiz:", t.opening),
                           labelLine(" Wartość zakupu dewiz:", t.purchases),
                           labelLine(" Wartość wpłat dewiz:", t.supplies),
                           labelLine(" Koszt sprzedaży:", t.costOfSales),
                           labelLine(" Wartość wypłat dewiz:", t.outflows),
                           rule44,
                           labelLine(" Wartość końcowa dewiz:", t.computedClosing),
                           QString(),
                           labelLine(" Wartość sprzedaży dewiz:", t.sales),
                           labelLine(" Koszt wymiany:", t.otherCost),
                           labelLine(" Prowizja sprzedaz:", t.commissionOnSales),
                           labelLine(" Prowizja wymiany:", t.otherCommission)};

    const auto pln = [this](const char *field) { return m_pln.rowCount() > 0 ? moneyAt(m_pln, 0, field) : Money(); };
    QStringList plnBlock{centred("Podsumowanie PLN", 44), rule44,
                         labelLine(" Wartość początkowa PLN:", pln("BO")),
                         labelLine(" Inne przychody PLN:", pln("PRZ")),
                         labelLine(" Inne rozchody PLN:", pln("ROZ")),
                         labelLine(" Zakup dewiz:", pln("ZAK")),
                         labelLine(" Sprzedaż dewiz:", pln("SPR")),
                         rule44,
                         labelLine(" Wartość końcowa PLN:", pln("BZ")),
                         QString(),
                         labelLine(" Wartość całkowita:", t.computedClosing + pln("BZ"))};
    if (m_nbpDate.isValid() && m_params.Param(core::param::kValuationByNbpRates).GetAsBoolean()) {
        plnBlock << QStringLiteral(" Wycena dewiz wg kursów średnich");
        plnBlock << labelLine(QStringLiteral(" NBP z %1:").arg(formatShortDate(m_nbpDate)), t.nbpValuation);
    }

    QStringList banks;
    if (m_banks.rowCount() > 0) {
        const QString rule36 = StrOfChar(u'-', 36);
        banks << centred("Operacja z bankami", 36) << rule36
              << StrPadRight(QStringLiteral("Waluta"), 6, u' ') + u' ' + StrPadLeft(QStringLiteral("Odprowadzenia"), 14, u' ')
                     + u' ' + StrPadLeft(QStringLiteral("Zasilenia"), 14, u' ')
              << rule36;
        for (int row = 0; row < m_banks.rowCount(); ++row)
            banks << StrPadRight(m_banks.value(row, QStringLiteral("WALUTA")).toString(), 6, u' ') + u' '
                    + StrPadLeft(amountText(moneyAt(m_banks, row, "WYPLATY")), 14, u' ') + u' '
                    + StrPadLeft(amountText(moneyAt(m_banks, row, "WPLATY")), 14, u' ');
        banks << rule36;
    }

    // Side by side: the currencies at column 2, PLN at 50, the banks at 98.
    const int width = m_tabular->LineWidth();
    const qsizetype height = std::max({currencies.size(), plnBlock.size(), banks.size()});
    QStringList block;
    for (qsizetype i = 0; i < height; ++i) {
        QString line = StrOfChar(u' ', 2) + currencies.value(i);
        line = StrPadRight(line, 50, u' ') + plnBlock.value(i);
        if (!banks.isEmpty())
            line = StrPadRight(line, 98, u' ') + banks.value(i);
        block << (line.size() < width ? StrPadRight(line, width, u' ') : line);
    }
    const QString version = QStringLiteral(" Wersja: ") + GetAppFileVersion();
    block << StrPadLeft(version, std::max(width, int(version.size())), u' ');
    return block;
}

void TRemanent::buildText()
{
    m_rows = std::make_unique<core::RowSetRows>(m_main);
    m_tabular = std::make_unique<core::TTabularReport>(m_rows.get());
    core::TTabularReport &report = *m_tabular;
    core::ReportRows *data = m_rows.get();
    report.OnAfterRecord = [](core::TTabularReport &r) { AccumulateMoneyColumns(r); };
    AddTextColumn(report, data, QStringLiteral("WALUTA"), QStringLiteral("Wal"), 3, 2);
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
    const QStringList block = summaryBlock();
    QStringList lines = TabularLines(report);
    lines << QString() << block;
    // On a printer's page the block follows the table as its footer.
    report.Footer = block;
    Tabular = m_tabular.get();
    Lines() = lines;
}

} // namespace wx::reports
