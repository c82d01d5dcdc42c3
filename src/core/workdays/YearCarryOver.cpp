/*
 * Builds a year's REMAN rows. It first reads the last day's funds and per-currency stocks, and
 * only then takes a leased transaction in which it inserts one row per other currency and a final
 * row for the local currency.
 */
#include "src/core/workdays/YearCarryOver.h"

#include "lib/base/Money.h"
#include "src/core/settings/TAppParams.h"

namespace wx::core {

namespace {

// A NULL column, such as a day without an SRODKI row, gives a default-constructed Money instead of
// being converted.
Money moneyOf(const QVariant &value)
{
    return value.isNull() ? Money() : value.value<Money>();
}

} // namespace

void YearCarryOver::CarryOver(const QDate &lastDay, int year, int deskNo)
{
    const QString local = TAppParams::GetLocalCurrency();
    const SqlParams day = {{QStringLiteral("DATA"), lastDay}};
    const Money funds = moneyOf(SelectValue(QStringLiteral("select BZ from SRODKI WHERE DATA = :DATA"), day));
    const QList<db::Row> stocks =
        SelectRows(QStringLiteral("select WALUTA, BZ_CALC, BZW_CALC, KURS_SREDNI from STANY WHERE DATA = :DATA"), day);

    TransactionLease lease = GetTransaction(false);
    const auto insert = [&](const QString &currency, Money quantity, Money value) {
        ExecSQL(lease.get(),
                QStringLiteral("insert into REMAN (ROK, WALUTA, NRKASY, ILOSC, WARTOSC) "
                               "values (:ROK, :WALUTA, :NRKASY, :ILOSC, :WARTOSC)"),
                {{QStringLiteral("ROK"), year},
                 {QStringLiteral("WALUTA"), currency},
                 {QStringLiteral("NRKASY"), deskNo},
                 {QStringLiteral("ILOSC"), QVariant::fromValue(quantity)},
                 {QStringLiteral("WARTOSC"), QVariant::fromValue(value)}});
    };
    for (const db::Row &stock : stocks) {
        // Trimmed so that a padded code still compares equal to the local currency; otherwise the
        // local currency would get a second row.
        const QString currency = stock.value(0).toString().trimmed();
        // The PLN row comes from the funds; a stock row of PLN would be a second one.
        if (currency == local)
            continue;
        // Quantity comes from BZ_CALC and value from BZW_CALC.
        insert(currency, moneyOf(stock.value(1)), moneyOf(stock.value(2)));
    }
    // Written even when the day has no SRODKI row.
    insert(local, funds, funds);
    // Finished only after every insert; a throwing insert skips it.
    lease.finish();
}

} // namespace wx::core
