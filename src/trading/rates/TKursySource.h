#pragma once
// The rate table of one day as the rate window edits it, and the board rows of
// the working day that the board outputs send.
//
// Kursy holds every KURSY column of the day with the currency's GOLD, NAZWA,
// MNOZNIK, TABLICA and DPE, the name of the cashier who made the last change
// (KASJER) and the three margins (MARZA_BAN, MARZA_BIL, MARZA_HURT: (sell − buy)
// × 100 / sell of banknotes, coins and wholesale; Null while the sell rate is
// 0), for the currencies that are not local and are valid on the day, currencies
// before gold, each kind in rate-table order (TABELA). Rows are never added or
// deleted here; a day's rows come with the working day.
//
// A changed rate is posted at once, rounded to six decimals (typing 4.3 stores
// 4.3, never 4.299999), with the cashier and the time of the change, and
// committed: nothing waits for the window to close. Only the changed column is
// written, so that a rate another desk changed in the same row meanwhile stays;
// the row then shows the stored rates.
//
// Three transactions of the connection: a read-only one for Kursy, a read-only
// one for the board rows and a read-write one for the posts.

#include "platform/db/RowSet.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>

namespace wx::core {
class IDatabase;
class TAppParams;
}

namespace wx::trading {

class TKursySource {
public:
    static constexpr int kRateDecimals = 6;

    using RowOperation = std::function<void(const db::Row &row)>;
    // Shows a text in the open information window (and logs it).
    using InfoUpdate = std::function<void(const QString &text)>;

    // The settings give the working date of the board rows and the cashier of
    // the changes.
    TKursySource(core::IDatabase &database, const core::TAppParams &params);
    ~TKursySource();
    TKursySource(const TKursySource &) = delete;
    TKursySource &operator=(const TKursySource &) = delete;

    // The clock of the changes' time; the local time unless set.
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // The rate columns a cashier edits, in table order.
    static const QStringList &RateFields();
    // (sell − buy) × 100 / sell; nothing while the sell rate is 0.
    static std::optional<double> Margin(double buy, double sell);

    // Loads the rates of the day into Kursy (after ending the board rows'
    // transaction with a commit).
    void OpenRates(const QDate &date);
    const QDate &RatesDate() const { return m_date; }
    const db::RowSet &Kursy() const { return m_kursy; }
    // The database is open for reading only: the rates cannot be changed.
    bool IsReadOnly() const;

    // Every rate of the column (a field of RateFields) lies below this: 10^12
    // for the banknote and coin pairs (numeric(18,6)), 10^9 for the wholesale
    // pair (numeric(15,6)).
    static double RateLimit(const QString &field);

    // Whether a new rate (a field of RateFields) would put the buy rate of its
    // pair (banknotes, coins, wholesale) above the pair's sell rate, a negative
    // margin: a slip of the cashier's, asked about before it is stored. Never for
    // the rate shown already, a rate the column cannot hold, nor while the
    // pair's sell rate is 0 (none quoted).
    bool BuyAboveSell(int row, const QString &field, double rate) const;

    // Sets one rate (a field of RateFields) of a Kursy row, rounded to six
    // decimals, and posts it: the cashier and the time of the change with it,
    // the row's rates read back, the margins computed again. A rate equal to the
    // shown one is not posted (false). std::out_of_range with the message for
    // the cashier when the column cannot hold the rate (below 0 or not
    // below RateLimit); a database error leaves the row as it was and passes to the
    // caller; std::logic_error for a read-only database or a field that is not a
    // rate.
    bool SetRate(int row, const QString &field, double rate);

    // For each board row of the working date (WALUTA, TABLICA, MNOZNIK, KURSZ,
    // KURSS, DPT of the currencies with a board position that are valid on that
    // date, by board position),
    // whatever day Kursy shows: shows the currency in the information window, then
    // runs the operation. The board rows' transaction is committed at the end,
    // also after an error.
    void ForEachBoardRow(const RowOperation &rowOperation, const InfoUpdate &updateInfo);

private:
    void computeMargins(int row);

    core::IDatabase &m_database;
    const core::TAppParams &m_params;
    std::function<QDateTime()> m_clock;
    db::Transaction m_ratesTransaction;
    db::Transaction m_boardTransaction;
    db::Transaction m_writeTransaction;
    QDate m_date;
    db::RowSet m_kursy;
};

} // namespace wx::trading
