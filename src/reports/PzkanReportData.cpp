/*
 * Fills the PZKAN table for one period. TPZKANHelper supplies the purchase and sale rows, and the
 * cash held is then added from the stocks of one working day plus the closing PLN funds balance.
 * Each stock line goes to its own currency's row when its code is in the helper's list. Otherwise
 * it is folded into the PLN row, both as book value and as value at the NBP rates of the fixing
 * date. All queries share one TSQLQueryHelper and run one after another, each set with SetSQL
 * before Open. The result is the two totals the printout's last lines use.
 */
#include "src/reports/PzkanReportData.h"

#include "src/datamod/PzkanTable.h"
#include "src/reports/PZKANHelper.h"
#include "src/reports/TSQLQueryHelper.h"

#include <QDateTime>
#include <QHash>

namespace wx::reports {

namespace {

Money moneyOf(const QVariant &value)
{
    return value.isNull() ? Money() : value.value<Money>();
}

// PLN per unit of each currency of the fixing table; a Null unit count counts
// as 1 and a Null rate as 0.
QHash<QString, double> nbpRates(TSQLQueryHelper &query, const QDate &fixingDate)
{
    QHash<QString, double> rates;
    // An invalid fixing date gives an empty map, so every NBP value below comes out as zero.
    if (!fixingDate.isValid())
        return rates;
    query.SetSQL(datamod::PzkanNbpTableSql());
    query.SetParam(QStringLiteral("data"), QDateTime(fixingDate, QTime(0, 0)));
    query.Open();
    const db::RowSet &rows = query.DataSet();
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QString code = rows.value(row, QStringLiteral("CURRENCY")).toString().trimmed();
        // Only the first row for a code counts; later rows with the same code are skipped.
        if (rates.contains(code))
            continue;
        const QVariant divider = rows.value(row, QStringLiteral("PRICEDIV"));
        const QVariant rate = rows.value(row, QStringLiteral("RATEA"));
        // A rate quoted per 100 units with RATEA 450 gives 4.5 per unit; a Null or zero divider is
        // taken as 1.
        const int units = divider.isNull() || divider.toInt() == 0 ? 1 : divider.toInt();
        rates.insert(code, rate.isNull() ? 0.0 : rate.toDouble() / units);
    }
    return rates;
}

QDate dayOf(TSQLQueryHelper &query, const QString &sql, const PzkanPeriod &period)
{
    query.SetSQL(sql);
    query.SetParam(QStringLiteral("d1"), period.start);
    query.SetParam(QStringLiteral("d2"), period.end);
    query.Open();
    const db::RowSet &rows = query.DataSet();
    // No row, or a Null in its first column, gives an invalid date, which the caller reads as no
    // day found.
    return rows.isEmpty() ? QDate() : rows.value(0, 0).toDate();
}

int rowOf(db::RowSet &table, const QString &key)
{
    // Finds the key's row, or appends one with LP set to its index and every amount field at zero,
    // so the additions below start from zero.
    int row = table.locate(QStringLiteral("WALUTA"), key);
    if (row < 0) {
        row = table.appendRow();
        table.setValue(row, QStringLiteral("WALUTA"), key);
        table.setValue(row, QStringLiteral("LP"), row);
        for (const char *field : {"ZAK", "SPR", "ZAKW", "SPRW", "ZAKB", "SPRB", "ZAKWB", "SPRWB", "STAN", "STANNBP"})
            table.setValue(row, QString::fromLatin1(field), QVariant::fromValue(Money()));
    }
    return row;
}

void add(db::RowSet &table, int row, const QString &field, Money amount)
{
    table.setValue(row, field, QVariant::fromValue(moneyOf(table.value(row, field)) + amount));
}

} // namespace

PzkanTotals PzkanFillData(core::IDatabase &database, const QString &currencyList, const PzkanPeriod &period,
                          db::RowSet &table)
{
    // Rows are cleared first, so a table reused from a previous run starts empty.
    table.clearRows();
    TPZKANHelper helper(currencyList);
    helper.Calculate(database, period.start, period.end);
    helper.FillDataSet(table);
    // Helper rows start with zero cash, so a currency without stock still shows 0.00.
    for (int row = 0; row < table.rowCount(); ++row) {
        table.setValue(row, QStringLiteral("STAN"), QVariant::fromValue(Money()));
        table.setValue(row, QStringLiteral("STANNBP"), QVariant::fromValue(Money()));
    }

    TSQLQueryHelper query(database);
    const QHash<QString, double> rates = nbpRates(query, period.fixingDate);
    QDate stockDay = dayOf(query, datamod::PzkanLastDaySql(), period);
    // Records which query found the day; below it decides which PLN value goes into the total.
    const bool dayBefore = !stockDay.isValid();
    if (dayBefore)
        stockDay = dayOf(query, datamod::PzkanLastDayBeforeSql(), period);
    PzkanTotals totals;
    // With no stock day at all, the helper's rows keep zero cash and both totals stay zero.
    if (!stockDay.isValid())
        return totals;

    query.SetSQL(datamod::PzkanStocksSql());
    query.SetParam(QStringLiteral("data"), stockDay);
    query.Open();
    db::RowSet stocks = query.DataSet();
    // The stock table keeps no PLN row: the PLN held is the funds' closing balance.
    query.SetSQL(datamod::PzkanFundsSql());
    query.Open();
    const db::RowSet &funds = query.DataSet();
    // The appended PLN line uses the funds' closing balance BZ as both its quantity and its book
    // value.
    if (!funds.isEmpty()) {
        const Money cash = moneyOf(funds.value(0, QStringLiteral("BZ")));
        stocks.appendRow();
        stocks.setValue(stocks.rowCount() - 1, QStringLiteral("WALUTA"), QStringLiteral("PLN"));
        stocks.setValue(stocks.rowCount() - 1, QStringLiteral("BZ_CALC"), QVariant::fromValue(cash));
        stocks.setValue(stocks.rowCount() - 1, QStringLiteral("BZW_CALC"), QVariant::fromValue(cash));
    }

    const QStringList &listed = helper.Currencies();
    for (int stock = 0; stock < stocks.rowCount(); ++stock) {
        const QString code = stocks.value(stock, QStringLiteral("WALUTA")).toString().trimmed();
        const Money quantity = moneyOf(stocks.value(stock, QStringLiteral("BZ_CALC")));
        const Money bookValue = moneyOf(stocks.value(stock, QStringLiteral("BZW_CALC")));
        // Any code outside the helper's list, the appended PLN line included, goes to the PLN row.
        const QString key = listed.contains(code) ? code : QStringLiteral("PLN");
        const int row = rowOf(table, key);
        if (key != QStringLiteral("PLN")) {
            add(table, row, QStringLiteral("STAN"), quantity);
            totals.listedBookValue += bookValue;
        } else {
            // For example, 1000 units at 4.5 gives 4500.00, rounded to two decimals; a code
            // without a rate gets 0.
            const Money nbpValue = Money::multiply(quantity, rates.value(code, 0.0), 2);
            add(table, row, QStringLiteral("STAN"), bookValue);
            add(table, row, QStringLiteral("STANNBP"), nbpValue);
            // Stocks from the period's own day add their book value, and stocks from before the
            // period add their NBP value.
            totals.plnRowTotal += dayBefore ? nbpValue : bookValue;
        }
    }
    return totals;
}

} // namespace wx::reports
