#pragma once
// FISCAL_LOG: one row per transaction sent to the fiscal printer, FSTATUS 1 for
// a fiscal receipt and 0 for a non-fiscal confirmation. Rows are never changed.

#include "src/core/sql/TSqlDataHelper.h"

#include <QDate>

namespace wx::trading {

class TFiscalLogDb : public core::TSqlDataHelper {
public:
    using TSqlDataHelper::TSqlDataHelper;

    // A new row with an id from GEN_FISCAL_LOG_ID; returns the id.
    qint64 Insert(int desk, int number, bool fiscal, const QDate &date);
    // A row with FSTATUS 1 exists for the transaction.
    bool IsFiscalized(int desk, int number, const QDate &date);
    // Any row exists for the transaction.
    bool Exists(int desk, int number, const QDate &date);

private:
    QVariant firstStatus(int desk, int number, const QDate &date, bool &found);
};

} // namespace wx::trading
