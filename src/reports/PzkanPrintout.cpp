/*
 * Renders the filled PZKAN table as fixed-width text lines for printing. PzkanOrderRows first
 * renumbers the table's rows by a configured order of codes and reorders them. PzkanPrintoutLines
 * then builds a part II section of purchases and sales and a part III section of cash held,
 * followed by the NBP valuation note and two totals lines. Every amount uses one shared mask and
 * is right-aligned in 20 characters under 20-wide headings, after a 10-wide centred code cell. In
 * both sections the PLN row reads different fields from the currency rows.
 */
#include "src/reports/PzkanPrintout.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/Money.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/StrUtils.h"

#include <algorithm>
#include <numeric>

namespace wx::reports {

namespace {

// Shared by the table cells and the two totals lines, so both show the same grouping and two
// decimals.
const QString kAmountMask = QStringLiteral("###,###,###,##0.00");

// A Null field prints as a zero Money rather than a blank cell, so every row shows all of its
// amounts; the left padding to 20 right-aligns the figures under the 20-wide headings.
QString amount(const db::RowSet &table, int row, const char *field)
{
    const QVariant value = table.value(row, QString::fromLatin1(field));
    return LPadSpaces(formatNumber(kAmountMask, value.isNull() ? Money() : value.value<Money>()), 20);
}

QString dashes(int count)
{
    return StrFill(u'-', count);
}

} // namespace

QString PzkanPrintoutTitle(const PzkanPeriod &period)
{
    return QStringLiteral("Wydruk danych do formularza PZKAN za okres ") + formatShortDate(period.start)
        + QStringLiteral(" - ") + formatShortDate(period.end);
}

void PzkanOrderRows(db::RowSet &table, const QString &printOrder)
{
    // A code's position in the list becomes its LP: for "USD; EUR;PLN" USD gets 0, EUR 1 and PLN
    // 2. Codes are trimmed, so spaces around the separators do not matter, and a code with no row
    // is skipped.
    const QStringList order = printOrder.split(u';');
    for (int position = 0; position < order.size(); ++position) {
        const int row = table.locate(QStringLiteral("WALUTA"), order.at(position).trimmed());
        if (row >= 0)
            table.setValue(row, QStringLiteral("LP"), position);
    }
    const int lp = table.fieldIndex(QStringLiteral("LP"));
    QList<int> rows(table.rowCount());
    std::iota(rows.begin(), rows.end(), 0);
    // stable_sort orders only the row indices and keeps the earlier order among rows with equal
    // LP, such as an unnamed row whose old LP equals a listed position.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](int a, int b) { return table.value(a, lp).toInt() < table.value(b, lp).toInt(); });
    // The rows are copied into a new set with the same fields in sorted order and then assigned
    // back to the caller's table.
    db::RowSet sorted(table.fields());
    for (int row : rows)
        sorted.appendRow(table.row(row).values());
    table = sorted;
}

QStringList PzkanPrintoutLines(const db::RowSet &table, const PzkanPrintoutInput &input)
{
    QStringList lines;
    lines << CenterSpaces(PzkanPrintoutTitle(input.period), 95)
          << CenterSpaces(QStringLiteral("data wydruku ") + formatShortDate(input.printedOn), 95) << dashes(95)
          << QString() << QStringLiteral("  Dane do części II ") << QString() << dashes(95);
    lines << CenterSpaces(QStringLiteral("waluta"), 10) + LPadSpaces(QStringLiteral("Zakup"), 20)
                 + LPadSpaces(QStringLiteral("Sprzedaż"), 20) + LPadSpaces(QStringLiteral("Zakup w bankach"), 20)
                 + LPadSpaces(QStringLiteral("Sprzedaż do banków"), 20)
          << dashes(95);
    for (int row = 0; row < table.rowCount(); ++row) {
        const QString code = table.value(row, QStringLiteral("WALUTA")).toString();
        // The PLN row prints its W-suffixed fields, while other currencies print their own ZAK/SPR
        // figures.
        if (code == QStringLiteral("PLN"))
            lines << CenterSpaces(code, 10) + amount(table, row, "ZAKW") + amount(table, row, "SPRW")
                         + amount(table, row, "ZAKWB") + amount(table, row, "SPRWB");
        else
            lines << CenterSpaces(code, 10) + amount(table, row, "ZAK") + amount(table, row, "SPR")
                         + amount(table, row, "ZAKB") + amount(table, row, "SPRB");
    }
    lines << QString() << QStringLiteral("  Dane do części III") << QString() << dashes(115)
          << CenterSpaces(QStringLiteral("waluta"), 10) + LPadSpaces(QStringLiteral("Gotówka w wexlorze"), 20)
                 + LPadSpaces(QStringLiteral("wg. kursu NBP"), 20)
          << dashes(115);
    for (int row = 0; row < table.rowCount(); ++row) {
        const QString code = table.value(row, QStringLiteral("WALUTA")).toString();
        QString line = CenterSpaces(code, 10) + amount(table, row, "STAN");
        // Only PLN gets a second amount, its value at the NBP rates; other rows end after STAN.
        if (code == QStringLiteral("PLN"))
            line += amount(table, row, "STANNBP");
        lines << line;
    }
    // Without a fixing table the note still prints, with the date left empty.
    const QString fixingDate = input.period.fixingDate.isValid() ? formatShortDate(input.period.fixingDate) : QString();
    lines << QString() << QStringLiteral(" Pozycja PLN zawiera równowartość innych walut w PLN")
          << QStringLiteral(" wg kursów NBP z dnia ") + fixingDate << QString();
    lines << QStringLiteral(" Wartość ") + RPadSpaces(input.currencyList, 24) + QStringLiteral(" : ")
                 + formatNumber(kAmountMask, input.totals.listedBookValue);
    // The grand total adds the PLN row's total (book or NBP value, as the fill chose) to the
    // listed currencies' book value.
    lines << QStringLiteral(" Całkowita wartość dewiz w PLN    : ")
                 + formatNumber(kAmountMask, input.totals.listedBookValue + input.totals.plnRowTotal);
    return lines;
}

} // namespace wx::reports
