#pragma once
// The opening stocks of a new accounting year (REMAN), taken from the closing of
// the last working day of the year before: every currency's stock and its PLN
// value (STANY) and the office's PLN funds (SRODKI). The database opens the first
// day of the year from these rows.
//
// Runs in the caller's transaction (bound by a WriteScope), so that the new year and its
// opening stocks are stored together or not at all.

#include "src/core/sql/TSqlDataHelper.h"

#include <QDate>

namespace wx::core {

class YearCarryOver : public TSqlDataHelper {
public:
    using TSqlDataHelper::TSqlDataHelper;

    // One REMAN row of `year` per currency held on `lastDay`, then one for PLN
    // whose quantity and value are both the PLN funds of that day.
    void CarryOver(const QDate &lastDay, int year, int deskNo);
};

} // namespace wx::core
