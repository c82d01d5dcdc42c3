#pragma once
// Recognising the conflict of two transactions over the same rows, which the
// program treats as "someone else is working on this, try again later" rather
// than as an error.

#include <QString>

#include <exception>

namespace wx::db {

class DbError;

// ISC codes that take part in a lock conflict.
inline constexpr qint64 kIscLockConflict = 335544345;      // lock conflict on no wait transaction
inline constexpr qint64 kIscDeadlock = 335544336;          // deadlock
inline constexpr qint64 kIscUpdateConflict = 335544451;    // update conflicts with concurrent update
inline constexpr qint64 kIscReadConflict = 335545096;      // read conflicts with concurrent update
inline constexpr qint64 kIscConcurrentTransaction = 335544878; // concurrent transaction number is ...

// True for the conflict of two transactions over the same rows. Firebird 3 reports
// a NO WAIT update of a row changed by another active transaction as SQL code -913
// with deadlock and update conflict; older servers sent -901 with lock conflict.
// A read "with lock" that meets a row another transaction changed while the
// statement ran is -913 with deadlock and read conflict. All are recognised.
bool IsLockConflict(const DbError &error);
// The same for any exception; false for everything that is not a DbError.
bool IsLockConflict(const std::exception &error);

// The codes of an error as one line for the log, for instance
// "SQLCODE -913, SQLSTATE 40001, ISC 335544336 335544451 335544878".
QString errorCodesText(const DbError &error);

} // namespace wx::db
