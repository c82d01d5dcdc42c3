#pragma once
// Several desks may store the same row at the same moment: two workstations
// starting at once, two desks opening the same day or the same year. The
// second one's write then meets the first one's key, stored already or still
// being stored; that is no error when the first desk did what the second meant
// to do.

#include <exception>
#include <functional>

namespace wx::core {

// True for an error caused by another transaction's row with the same key: the
// key stored meanwhile (a unique or primary key) or a row another transaction is
// still writing (a lock conflict).
bool IsKeyConflict(const std::exception &error);

// Runs `store`. When another desk's transaction meets it on the same keys,
// `storedMeanwhile` tells whether the other desk has stored what `store` was
// to store; while it has not (its transaction is still open), `store` runs
// again after a short pause, for some seconds at most, after which the
// conflict passes on. `store` must roll back its own work when it fails.
// True when `store` stored it, false when another desk did.
bool StoreUnlessStoredMeanwhile(const std::function<void()> &store, const std::function<bool()> &storedMeanwhile);

} // namespace wx::core
