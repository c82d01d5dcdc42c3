#pragma once
// A transfer of one currency from one desk to another open desk of the same
// day: the dialog's checks and the store of the TRANSFERY row.
//
// The database's trigger moves both desks' rows when the row goes in. The
// store then reads the sending desk's rows in the same write transaction and
// rolls back when one of them dropped below 0, on the transfer's day or on a
// later day the desk carried on from it (DeskHoldingGuard): the balance the
// dialog showed may be stale, and two workstations sending the same money at
// once would both pass a check made before the insert. The trigger's update of
// the sender's row makes the second of them wait or conflict until the first
// one has committed.

#include "lib/base/Money.h"
#include "src/core/workdays/DeskShortage.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace wx::core {
class IDatabase;
}

namespace wx::cash {

struct TransferInput {
    QDate date;
    int sourceDesk = 0;
    int sourceCashier = 0;                // 0: none
    std::optional<int> destinationDesk;   // none chosen
    int destinationCashier = 0;           // 0: none
    QString currency;
    std::optional<Money> amount;
    Money available; // "Dostępne:" as shown
};

struct TransferFailure {
    enum class Field { DestinationDesk, Currency, Amount };
    QString message;
    Field field;
};

inline const QString kTransferTooLarge = QStringLiteral("Zbyt duża kwota transferu.");

// WorkDayClosed: the working day, the transfer's day, was closed meanwhile by
// another desk opening a later one (WorkDayClosedText says so).
enum class TransferStored { Stored, LockConflict, TooLarge, WorkDayClosed };

class TransferStore {
public:
    TransferStore(core::IDatabase &database, std::function<QDateTime()> clock = &QDateTime::currentDateTime);

    // The dialog's checks in its order. An amount beyond "Dostępne:" says what
    // the sending desk holds (TooLargeText).
    std::optional<TransferFailure> Check(const TransferInput &input) const;
    // "Zbyt duża kwota transferu." with the sending desk and what it holds of
    // the currency, and why when the desk's day started from 0.
    QString TooLargeText(const TransferInput &input, Money held) const;
    // Stores in a fresh write transaction, the whole transfer again at once
    // while another desk holds the rows for a moment; a lock conflict past
    // that is logged, the lock-conflict wait shown and LockConflict returned,
    // other errors are logged and raised.
    TransferStored Store(const TransferInput &input);
    // What the cashier is told after TooLarge: "Zbyt duża kwota transferu." with
    // what the sending desk holds where the transfer stopped, and the day when
    // that is a later one.
    QString TooLargeStoredText(const TransferInput &input) const;
    // The id of the last stored row.
    qint64 LastId() const { return m_lastId; }
    // What the cashier is told after WorkDayClosed.
    const QString &WorkDayClosedText() const { return m_workDayClosedText; }

private:
    TransferStored storeOnce(const TransferInput &input);

    core::IDatabase &m_database;
    std::function<QDateTime()> m_clock;
    qint64 m_lastId = 0;
    QString m_workDayClosedText;
    std::optional<core::DeskHolding> m_shortage;
    QDate m_shortageDay;
};

} // namespace wx::cash
