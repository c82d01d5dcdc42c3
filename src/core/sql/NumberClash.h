#pragma once
// Numbers the program gives out itself as "the largest stored plus one" (bank
// operations, accounts, cash documents per desk and day, supply and outflow
// numbers) are read inside the saving transaction, which sees no other desk's
// uncommitted rows. Two desks saving at once may therefore pick the same
// number; the later one meets the other's key. That is no failure of the
// cashier's press: the whole save runs again in a new transaction, which reads
// the numbers anew, until it stores or the other desk's transaction has been
// open for longer than a save ever takes.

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
void PauseBeforeRenumbering(int attempt);

inline constexpr int kRenumberingAttempts = 40;

// Runs `save`, a whole save in a write transaction of its own that it rolls back
// when it throws, and runs it again while it meets a number taken meanwhile. The
// clash of the last try passes on (IsAnotherDesksWork is true for it).
template <typename Save>
auto SaveRenumberingOnClash(Save &&save) -> std::invoke_result_t<Save &>
{
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1)
            PauseBeforeRenumbering(attempt);
        try {
            return save();
        } catch (const std::exception &e) {
            if (!IsNumberClash(e) || attempt >= kRenumberingAttempts)
                throw;
        }
    }
}

} // namespace wx::core
