/*
 * Gathers operation statistics in SetParams and prints them in BuildReport. SetParams reads either
 * the per-currency or the total grouping of transaction lines. It splits each group's count,
 * quantity and value by whether GIIF is above zero, and adds cash document counts and sums as
 * kinds 3 and 4. Figures live in a seven-slot Block indexed by kind, held in m_totals or once per
 * symbol in m_records. BuildReport formats them as fixed-width text and prints only kinds 1, 2, 5
 * and 6.
 */
#include "src/reports/TRaportStatystyka.h"

#include "lib/base/NumberFormat.h"
#include "lib/base/StrPadding.h"
#include "src/printing/ReportHeader.h"
#include "src/reports/CashReportParams.h"
#include "src/reports/MoneyColumn.h"
#include "src/reports/TSQLQueryHelper.h"

namespace wx::reports {

namespace {

const char *const kParamsError = "Raport statystyk - niepoprawne parametry";

// Per currency: groups by currency, GIIF and kind, counting lines and summing quantity and value.
const QString kPerCurrencySql = QStringLiteral(
    "select t.waluta as symbol, k.giif, t.rodzaj, count(t.trid) as cnt,sum(t.ilosc) as ilosc, sum(t.wartosc) as "
    "wartosc from transakcje t join transakcja_klient k on (t.linkid = k.linkid) where t.status = 1 and k.data "
    "between :d1 and :d2 group by t.waluta, k.giif, t.rodzaj order by t.waluta, k.giif, t.rodzaj");
// Totals: counts distinct linkid, so a transaction of several lines counts once. There is no
// quantity column, so quantities stay zero in this mode.
const QString kTotalSql = QStringLiteral(
    "select k.giif, t.rodzaj, count(distinct t.linkid) as cnt, sum(t.wartosc) as wartosc from transakcje t join "
    "transakcja_klient k on (t.linkid = k.linkid) where t.status = 1 and k.data between :d1 and :d2 group by "
    "k.giif, t.rodzaj order by k.giif, t.rodzaj");
// Cash documents grouped by kind, with their count and amount.
const QString kCashSql = QStringLiteral(
    "select k.rodzaj, count(k.id) as cnt, sum(k.kwota) as kwota from kasa k where k.status = 1 and k.data between "
    ":d1 and :d2 group by k.rodzaj order by k.rodzaj");

const QString kValueFormat = QStringLiteral("###,###,###,##0.00");

struct KindName {
    int kind;
    const char *name;
};
// The printed kinds and their row labels. Kinds 3 and 4 are gathered but not listed here, so
// neither text shows them.
constexpr KindName kPrintedKinds[] = {
    {1, "ZAKUP DEWIZ"}, {2, "SPRZEDAŻ DEWIZ"}, {5, "WPŁATA DEWIZ"}, {6, "WYPŁATA DEWIZ"}};

QString number(int value, int width)
{
    return StrPadLeft(QString::number(value), width, u' ');
}

QString amount(Money value)
{
    return StrPadLeft(FormatFloatDot(kValueFormat, value), 16, u' ');
}

QString right(const char *text, int width)
{
    return StrPadLeft(QString::fromUtf8(text), width, u' ');
}

// Office header, a blank line, the centred title and subtitle, a blank line and a rule of the
// given width. The subtitle is centred on 112 columns in both layouts.
QStringList heading(const QString &title, const QString &subtitle, int width)
{
    QStringList lines;
    core::AddOfficeHeaderLines(lines);
    lines << QString() << StrCenter(title, width, u' ') << StrCenter(subtitle, 112, u' ') << QString()
          << StrOfChar(u'-', width);
    return lines;
}

} // namespace

TRaportStatystyka::TRaportStatystyka(core::IDatabase &database, const core::TAppParams &params)
    : TDefaultReport(params), m_database(database)
{
}

// Linear search by symbol. An unseen symbol gets a new zeroed block appended, so records keep
// their first-appearance order.
TRaportStatystyka::Block &TRaportStatystyka::blockOf(const QString &symbol)
{
    for (SymbolRecord &record : m_records)
        if (record.symbol == symbol)
            return record.block;
    m_records.push_back({symbol, Block{}});
    return m_records.back().block;
}

void TRaportStatystyka::SetParams(const QVariant &params)
{
    // Three list items are required. Null gives nothing here, and an invalid date or a type other
    // than 0 or 1 throws.
    const auto values = ListParams(params, 3, kParamsError);
    if (!values)
        return;
    const QDate d1 = DateParam(values->at(0), kParamsError);
    const QDate d2 = DateParam(values->at(1), kParamsError);
    bool ok = false;
    m_type = values->at(2).toInt(&ok);
    if (!ok || (m_type != 0 && m_type != 1))
        throw std::invalid_argument(kParamsError);
    // Earlier figures are dropped, so each call starts from zero.
    m_totals = Block{};
    m_records.clear();

    TSQLQueryHelper query(m_database);
    query.SetParam(QStringLiteral("d1"), d1);
    query.SetParam(QStringLiteral("d2"), d2);
    query.SetSQL(m_type == 1 ? kPerCurrencySql : kTotalSql);
    const db::RowSet operations = query.DataSet();
    for (int row = 0; row < operations.rowCount(); ++row) {
        const int kind = operations.value(row, QStringLiteral("RODZAJ")).toInt();
        if (kind < 1 || kind > 6)
            continue;
        // The kind indexes the block directly; the range check above keeps it within slots 1 to 6.
        Block &block = m_type == 1 ? blockOf(operations.value(row, QStringLiteral("SYMBOL")).toString()) : m_totals;
        Figures &figures = block[std::size_t(kind)];
        const int count = operations.value(row, QStringLiteral("CNT")).toInt();
        const Money quantity = m_type == 1 ? MoneyOf(operations.value(row, QStringLiteral("ILOSC"))) : Money();
        const Money value = MoneyOf(operations.value(row, QStringLiteral("WARTOSC")));
        // Natural and legal persons are registered under different GIIF codes.
        if (operations.value(row, QStringLiteral("GIIF")).toInt() > 0) {
            // Example: a group with GIIF 3, 2 lines and value 5000 adds 2 and 5000 to the Above
            // fields. GIIF 0 or null goes to the Ordinary fields instead.
            figures.countAbove += count;
            figures.quantityAbove += quantity;
            figures.valueAbove += value;
        } else {
            figures.countOrdinary += count;
            figures.quantityOrdinary += quantity;
            figures.valueOrdinary += value;
        }
    }
    query.SetSQL(kCashSql);
    const db::RowSet documents = query.DataSet();
    for (int row = 0; row < documents.rowCount(); ++row) {
        // Cash document kinds are shifted by two, so kind 1 becomes 3 and kind 2 becomes 4, and
        // everything else is dropped. They land in the PLN record per currency or in the totals,
        // and always as ordinary.
        const int kind = documents.value(row, QStringLiteral("RODZAJ")).toInt() + 2;
        if (kind < 3 || kind > 4)
            continue;
        Figures &figures = (m_type == 1 ? blockOf(QStringLiteral("PLN")) : m_totals)[std::size_t(kind)];
        figures.countOrdinary += documents.value(row, QStringLiteral("CNT")).toInt();
        figures.valueOrdinary += MoneyOf(documents.value(row, QStringLiteral("KWOTA")));
    }
}

QStringList TRaportStatystyka::totalText() const
{
    constexpr int width = 80;
    QStringList lines = heading(Title(), QStringLiteral("wg rodzajów transakcji"), width);
    lines << StrOfChar(u' ', 24) + StrCenter(QStringLiteral("Transakcje ponad progowe"), 26, u' ')
            + StrCenter(QStringLiteral("Zwykłe transakcje"), 26, u' ');
    lines << StrPadRight(QStringLiteral("Rodzaj operacji"), 20, u' ') + right("Ilość", 10) + right("Wartość", 16)
            + right("Ilość", 10) + right("Wartość", 16);
    lines << StrOfChar(u'-', width);
    for (const KindName &kind : kPrintedKinds) {
        const Figures &f = m_totals[std::size_t(kind.kind)];
        lines << StrPadRight(QString::fromUtf8(kind.name), 24, u' ') + number(f.countAbove, 10) + amount(f.valueAbove)
                + number(f.countOrdinary, 10) + amount(f.valueOrdinary);
    }
    lines << StrOfChar(u'-', width);
    return lines;
}

QStringList TRaportStatystyka::perCurrencyText() const
{
    constexpr int width = 112;
    QStringList lines = heading(Title(), QStringLiteral("z podziałem na waluty"), width);
    lines << StrOfChar(u' ', 24) + StrCenter(QStringLiteral("Transakcje ponad progowe"), 42, u' ')
            + StrCenter(QStringLiteral("Zwykłe transakcje"), 42, u' ');
    lines << StrPadRight(QStringLiteral("Rodzaj operacji"), 24, u' ') + right("Ilość", 10) + right("Suma", 16)
            + right("Wartość", 16) + right("Ilość", 10) + right("Suma", 16) + right("Wartość", 16);
    lines << StrOfChar(u'-', width);
    for (const SymbolRecord &record : m_records) {
        lines << StrCenter(QStringLiteral("WALUTA: ") + record.symbol, width, u' ');
        // The PLN record gets only its heading line; its kinds 3 and 4 are not among the printed
        // kinds anyway.
        if (record.symbol == QStringLiteral("PLN"))
            continue;
        for (const KindName &kind : kPrintedKinds) {
            const Figures &f = record.block[std::size_t(kind.kind)];
            lines << StrPadRight(QString::fromUtf8(kind.name), 24, u' ') + number(f.countAbove, 10)
                    + amount(f.quantityAbove) + amount(f.valueAbove) + number(f.countOrdinary, 10)
                    + amount(f.quantityOrdinary) + amount(f.valueOrdinary);
        }
    }
    lines << StrOfChar(u'-', width);
    return lines;
}

void TRaportStatystyka::BuildReport()
{
    // m_type from SetParams picks the layout. Before SetParams it is 0, so the total layout prints
    // zero figures.
    Lines() = m_type == 1 ? perCurrencyText() : totalText();
}

} // namespace wx::reports
