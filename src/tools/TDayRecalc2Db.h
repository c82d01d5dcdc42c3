#pragma once
// The recalculation of stocks and PLN funds from a date up to today, through the
// engine's procedures. Each call runs in a write transaction of its own; an
// error rolls it back, goes to the log (info "Recalculate") and is kept as
// LastError for the window that started it to tell.
//
// The procedures rewrite every desk's rows, every stock and the funds of each
// day of the period from the stored bookings, and carry them on from one day
// to the next. A save booking meanwhile could have its booking overwritten by
// a sum read just before it committed, or carry into a day the recalculation
// has not written yet; the next day's opening beside it would take the old
// closing. So a call first holds every desk's row and every working day's row,
// as the closing of a day does (HoldEveryDeskAndDay): the saves, the changes
// of bookings, the openings of desk days and the closing of a day wait for it
// or it for them. Another desk holding them for a moment makes it run again at
// once; held through every try, the lock-conflict wait is shown and
// LastError is kAnotherDeskRecalculating.

#include "src/core/sql/TSqlDataHelper.h"

#include <QDate>
#include <QString>

#include <functional>

namespace wx::tools {

inline const QString kAnotherDeskRecalculating =
    QStringLiteral("Dane zmienia w tej chwili inne stanowisko. Spróbuj ponownie.");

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
