#pragma once
// The lines of the last transaction of a desk on a day: the purchase and sale
// lines of the day's highest transaction number at that desk (any kind counts
// for the number, so a later deposit or withdrawal leaves nothing to show).

#include "src/core/sql/TSqlDataHelper.h"
#include "src/trading/lastview/TDataContainer.h"

#include <QDate>

namespace wx::trading {

class LastTransactionQuery : public core::TSqlDataHelper {
public:
    using TSqlDataHelper::TSqlDataHelper;

    // In the order of TLastTransContainer's fields.
    QList<TDataContainer::Row> Read(const QDate &date, int desk);
};

} // namespace wx::trading
