#pragma once
// The recalculation of stocks and PLN funds from a date up to today, through the
// engine's procedures. Each call runs in a write transaction of its own; an
// error rolls it back, goes to the log (info "Recalculate") and is kept as
// LastError for the window that started it to tell.

#include "src/core/sql/TSqlDataHelper.h"

#include <QDate>
#include <QString>

#include <functional>

namespace wx::tools {

class TDayRecalc2Db : public core::TSqlDataHelper {
public:
    // `today` gives the end of the period; the calendar date unless a test sets it.
    explicit TDayRecalc2Db(core::IDatabase &database, std::function<QDate()> today = {});

    // Every currency's stock, the funds and the desks' rows. False after an error.
    bool RecalcPeriod(const QDate &from);
    // One currency's stock and rows, with the funds.
    bool RecalcCurrencyPeriod(const QString &currency, const QDate &from);
    // The PLN funds and the desks' PLN rows.
    bool RecalcCashPeriod(const QDate &from);
    // The error of the last call that failed.
    const QString &LastError() const { return m_lastError; }

private:
    bool run(const QString &procedure, core::SqlParams params);

    std::function<QDate()> m_today;
    QString m_lastError;
};

} // namespace wx::tools
