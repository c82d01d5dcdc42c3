#pragma once
// Numbers the program gives out itself as "the largest stored plus one" (bank
// operations, accounts, cash documents per desk and day, supply and outflow
// numbers) are read inside the saving transaction, which sees no other desk's
// uncommitted rows. Two desks saving at once may therefore pick the same
// number; the later one meets the other's key. That is no failure of the
// cashier's press: the whole save runs again in a new transaction, which reads
// the numbers anew, until it stores or the other desk's transaction has been
// open for longer than a save ever takes.
//
// The same holds for the rows every save changes (the office's funds of the
// day, the day's stock of a currency, a desk's cash): another desk's save
// holds them for some milliseconds. A save that meets such a lock runs again
// for a short while; only a desk that holds them longer keeps the waiting
// window and the message for the cashier.

#include <QElapsedTimer>
#include <QString>

#include <exception>
#include <type_traits>

namespace wx::core {

// What the cashier is told when another desk held the data through every try:
// what was not done, then why and what to do.
inline QString NotDoneAnotherDeskHolds(const QString &notDone)
{
    return notDone + QStringLiteral(": dane zmienia w tej chwili inne stanowisko. Spróbuj ponownie.");
}

// What a money window says when another desk's work kept a save from storing.
inline const QString kSaveMetAnotherDesk = NotDoneAnotherDeskHolds(QStringLiteral("Operacji nie zapisano"));

// True for a primary or unique key that another transaction holds: a number
// another desk took first, stored or still being stored.
bool IsNumberClash(const std::exception &error);

// Another desk's lock or number kept the save from storing: roll back, tell the
// cashier nothing was saved and let them press again.
bool IsAnotherDesksWork(const std::exception &error);

// The pause before the given (second or later) try; a little longer each time,
// never in step with the other desk.
void PauseBeforeTryingAgain(int attempt);

// How long a save met by another desk's number or lock keeps trying: far
// beyond the moment another desk's save holds the shared rows or a number it
// took, well within what a cashier waits for a press.
inline constexpr qint64 kRowsHeldForAMomentMs = 1200;

// True when a try that ended in `error` should run again: another desk's number
// or lock while the first try began less than kRowsHeldForAMomentMs ago.
bool TryAgainAfter(const std::exception &error, qint64 msSinceFirstTry);

// Runs `save`, a whole save in a write transaction of its own that it rolls back
// when it throws, and runs it again from the start while it meets a number
// taken meanwhile or rows another desk holds for a moment (TryAgainAfter). The
// error of the last try passes on (IsAnotherDesksWork is true for it).
template <typename Save>
auto SaveRetryingAnotherDesksWork(Save &&save) -> std::invoke_result_t<Save &>
{
    QElapsedTimer sinceFirstTry;
    sinceFirstTry.start();
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1)
            PauseBeforeTryingAgain(attempt);
        try {
            return save();
        } catch (const std::exception &e) {
            if (!TryAgainAfter(e, sinceFirstTry.elapsed()))
                throw;
        }
    }
}

} // namespace wx::core
