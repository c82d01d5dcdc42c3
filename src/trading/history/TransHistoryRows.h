#pragma once
// What the transaction history computes of its rows: the shown number, the
// purchase and sale columns, the day's sums of active transactions, and which
// actions a row allows.

#include "lib/base/Money.h"
#include "platform/db/RowSet.h"

#include <QDate>
#include <QString>

namespace wx::trading {

// Status of a saved transaction.
inline constexpr int kTransCancelled = 0;
inline constexpr int kTransActive = 1;

// Rights the history checks.
inline constexpr int kRightCancelTransaction = 1;
inline constexpr int kRightDeleteTransaction = 2;

// A cancelled transaction's date may lie this many whole days from the working date.
inline constexpr int kCancelDaysBack = 4;

struct TransHistoryRow {
    QDate date;
    int desk = 0;
    int number = 0;
    int lp = 0;
    int kind = 0;
    int shownDesk = 0;
    qint64 linkId = 0;
    int status = kTransActive;
    int giifKind = 0;
    Money quantity;
    Money value;
    QString storedName;
    int customerKind = 0;       // the line's BANK, shown as "Typ"
    int headerCustomerKind = 0; // the transaction's (TRANSAKCJA_KLIENT) BANK, Null as 0
    bool inFiscalLog = false;

    static TransHistoryRow From(const db::RowSet &list, int row);

    bool IsPurchase() const { return kind == 1; }
    bool IsSale() const { return kind == 2; }
    // "NRKASY2-NRTRANS", with "/LP" for a line number other than 0.
    QString TrNum() const;
    // The value counted into the day's sums: an active transaction's only.
    Money CountedPurchase() const { return IsPurchase() && status == kTransActive ? value : Money(); }
    Money CountedSale() const { return IsSale() && status == kTransActive ? value : Money(); }
    // "F": 2 when the fiscal log holds the transaction, else 1.
    int FiscalSign() const { return inFiscalLog ? 2 : 1; }
};

struct HistoryTotals {
    Money purchases;
    Money sales;
};
HistoryTotals SumActive(const db::RowSet &list);

// "Anuluj": a writable database, an active transaction, dated at most
// kCancelDaysBack whole days from the working date.
bool CanCancel(const TransHistoryRow &row, const QDate &workDate, bool readOnly);
// "Usuń": a writable database, a cancelled transaction and right 2.
bool CanDelete(const TransHistoryRow &row, bool readOnly, bool hasDeleteRight);

} // namespace wx::trading
