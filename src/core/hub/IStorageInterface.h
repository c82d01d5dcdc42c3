#pragma once
// The storage service: the named statements of "sql.xml" and a few small fixed
// queries that many windows share (rate and stock rows of a day, currency and
// working-day checks, balances, the next gold item id, cashiers, currencies and
// the days of a month). The hub holds it; TDataStorage implements it.

#include "lib/base/Money.h"
#include "platform/db/Row.h"
#include "platform/db/RowSet.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class QStandardItemModel;

namespace wx::core {

// The PLN amounts of a day's deposit cash documents.
struct DepositKpKwPln {
    Money wplaty;  // column WPLATY
    Money wyplaty; // column WYPLATY
};

class IStorageInterface {
public:
    virtual ~IStorageInterface() = default;

    // The next free three-digit gold item code: "001" when none is used yet,
    // else the highest used number plus one, with leading zeros. Refused with a
    // message (and a silent abort) once "999" is used.
    virtual QString NextGoldId() = 0;
    // Makes sure that a working day has a stock row (STANY) or a rate row
    // (KURSY) for the currency; a date that is not a working day gets none.
    virtual void EnsureStockRow(const QString &currency, const QDate &date) = 0;
    virtual void EnsureRateRow(const QString &currency, const QDate &date) = 0;
    // The first row of "get-waluta" run without its parameter set, which a
    // currency model loads from; nothing when there is no row.
    virtual std::optional<db::Row> GetCurrencyModel() = 0;
    virtual bool CurrencyExists(const QString &currency) = 0;
    virtual bool DayExists(const QDate &date) = 0;
    // "PLN": the office's PLN cash balance of the date; any other code (also
    // "pln"): the currency's stock on the date.
    virtual Money GetBalance(const QString &currency, const QDate &date) = 0;
    // Both 0 when there is no row.
    virtual DepositKpKwPln GetDepositKpKwPln(const QDate &date) = 0;
    // The year's first working day; an invalid date when it has none.
    virtual QDate FirstDayOfYear(int year) = 0;
    // The statement stored under the key; an empty text (after the notice
    // "Brak klucza w xml " + key) when there is none.
    virtual QString GetSql(const QString &key) = 0;
    // Empty when there is no such cashier.
    virtual QString GetCashierName(int cashierId) = 0;
    // The latest stock quantity and value on or before the date; false (and
    // both outputs untouched) when there is none.
    virtual bool GetLastStock(const QString &currency, const QDate &date, Money &quantity, Money &value) = 0;
    virtual int TransactionCount(const QDate &date) = 0;
    // All cashiers, as last loaded by RefreshCashiers.
    virtual db::RowSet &GetCashiers() = 0;
    // Refreshes the cashiers, then loads the active ones into the table.
    virtual void LoadActiveCashiers(db::RowSet &table) = 0;
    // Replaces the list by the codes of the currencies valid on the date, in
    // rate-table order; local currencies left out when asked.
    virtual void ListCurrencies(QStringList &list, bool withoutLocal, const QDate &date) = 0;
    // Replaces the items of a check combo box (its QStandardItemModel) by one
    // unchecked item per code of ListCurrencies.
    virtual void FillCurrencyCheckCombo(QStandardItemModel &items, bool withoutLocal, const QDate &date) = 0;
    virtual void RefreshCashiers() = 0;
    // All currency codes in code order.
    virtual void LoadCurrencies(db::RowSet &table) = 0;
    // The working days of the month, in date order.
    virtual void LoadDaysOfMonth(int year, int month, db::RowSet &table) = 0;
};

} // namespace wx::core
