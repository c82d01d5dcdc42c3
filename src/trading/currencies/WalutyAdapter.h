#pragma once
// What the currency list does, without its window: it keeps the list of the
// currencies and gold items (the local currency left out) and adds, changes,
// deletes or flags as deleted, restores and imports them, asking and telling
// the user through the message routines. Each change is committed at once and
// the list read again.

#include "src/trading/currencies/TWaluta.h"
#include "src/trading/currencies/TWalutyDb.h"

#include <QDate>

#include <functional>

namespace wx::core {
class IDatabase;
class IStorageInterface;
} // namespace wx::core

namespace wx::trading {

class WalutyAdapter {
public:
    using DateSource = std::function<QDate()>;
    enum class DeleteOutcome {
        Refused, // the stock moved on the working date
        Kept,    // the user said no
        Deleted, // no transaction used it: gone with its rows
        Flagged, // used: flagged as deleted
    };

    // `workDate` gives the open working day, `today` the calendar date.
    WalutyAdapter(core::IDatabase &database, core::IStorageInterface &storage, DateSource workDate,
                   DateSource today = &QDate::currentDate);

    // The list as last read: every column of WALUTY, by symbol.
    const db::RowSet &List() const { return m_list; }
    void Refresh();
    // The currency's row in List(); -1 when it is not listed.
    int RowOf(const QString &currency) const;
    // The model of a listed currency (AssertionFailed for one not listed).
    TWaluta ModelOf(const QString &currency) const;
    bool IsDeleted(int row) const;
    bool IsGold(int row) const;
    // Only a currency (GOLD "N") has denominations; neither a gold item nor a row
    // whose flag is Null or anything else.
    bool HasDenominations(int row) const;

    // Stores the new currency as valid from the working date and makes sure it
    // has a stock row and a rate row for that date.
    void Add(const TWaluta &waluta);
    // Stores the changed model of the currency the model names.
    void Change(const TWaluta &waluta);
    // Refuses a currency whose stock moved on the working date, asks, then
    // deletes an unused currency or flags a used one as deleted today.
    DeleteOutcome Delete(const QString &currency);
    // "Czy chcesz przywrócić walutę ?": true on "&Tak".
    bool ConfirmRestore();
    // The currency is valid again from the working date on, with stock and rate
    // rows for that date.
    void Restore(const QString &currency);
    // Posts a number of decimals (0 to 6) edited in the list.
    void SetDecimals(const QString &currency, TWalutyDb::Decimals which, int value);
    // Adds each currency of the older database whose symbol is not in the table
    // yet, with the values of the columns both tables have. A row that fails is
    // logged and skipped. Returns the number added.
    int Import(const db::RowSet &older);

private:
    // Reads the list when it has not been read yet: new rows need its fields.
    void ensureLoaded();
    int rowOrThrow(const QString &currency) const;
    void ensureDayRows(const QString &currency);

    TWalutyDb m_db;
    core::IStorageInterface &m_storage;
    DateSource m_workDate;
    DateSource m_today;
    db::RowSet m_list;
};

} // namespace wx::trading
