#pragma once
// The currencies and gold items of table WALUTY as the currency list keeps them.
// Reads run in a short read-only transaction; every change runs in one write
// transaction of its own and is committed at once, so other workstations see it
// immediately. Errors, lock conflicts included, pass to the caller with the
// transaction rolled back.

#include "lib/base/Money.h"
#include "src/core/sql/TSqlDataHelper.h"

#include <QDate>
#include <QStringList>

namespace wx::trading {

class TWalutyDb : public core::TSqlDataHelper {
public:
    // The two numbers of decimals that the list edits in place.
    enum class Decimals { Board, Screen }; // DPT, DPE
    enum class RemoveResult { Deleted, Flagged };

    // The columns a currency model writes (TWaluta::SaveToDataSet).
    static const QStringList &ModelColumns();

    explicit TWalutyDb(core::IDatabase &database);

    // Every column of every row but the local currency's, by symbol.
    void LoadList(db::RowSet &list);
    // A new currency from the row's model columns and its ODDNIA.
    void InsertCurrency(const db::Row &row);
    // The model columns of the row's currency (found by its symbol), the symbol
    // itself excepted.
    void UpdateCurrency(const db::Row &row);
    void SetDecimals(const QString &currency, Decimals which, int value);

    // BO + ZAK + SPR + PRZ + ROZ of the currency's stock row of the day; 0 when
    // there is no row.
    Money StockMovement(const QString &currency, const QDate &date);
    // A currency that no transaction uses goes together with its stock, rate and
    // denomination rows; a used one is only flagged deleted as of `today`. The
    // test and the change run in one transaction.
    RemoveResult DeleteOrFlag(const QString &currency, const QDate &today);
    // The currency is valid again from the working date on.
    void Restore(const QString &currency, const QDate &workDate);
    // A new currency from the row's values of the given columns, unless the
    // symbol is in the table already (the local currency too); false then.
    bool InsertIfMissing(const db::Row &row, const QStringList &columns);

private:
    // "insert into WALUTY (<columns>) values (:<columns>)" filled from the row.
    void insertRow(db::Transaction &transaction, const db::Row &row, const QStringList &columns);
    qint64 countIn(db::Transaction &transaction, const QString &sql, const QString &currency);
};

} // namespace wx::trading
