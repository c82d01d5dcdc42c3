/*
 * Reads and writes TERMINALE rows through the inherited SQL helper: lookups by name or desk
 * number, a full scan, plain insert and update, and a registering insert that retries on key
 * conflicts. One reader turns each row into a TTerminal and expects the columns in the order
 * NAZWA, NRKASY, STAN, DATACZAS, so every SELECT here lists them that way. Each write takes a
 * lease from GetTransaction(false), runs one statement and finishes the lease.
 * InsertWithNextDeskNo is built from NextDeskNo, Insert and GetTerminal.
 */
#include "src/core/workdays/TTerminaleDb.h"

#include "src/core/sql/ConcurrentWrite.h"

#include <QThread>

namespace wx::core {

namespace {

// An empty optional becomes a null QVariant, so the column is written as SQL NULL rather than 0.
QVariant nullable(const std::optional<int> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// The struct's default, invalid QDateTime is written as NULL.
QVariant nullable(const QDateTime &value)
{
    return value.isValid() ? QVariant(value) : QVariant();
}

// A row of "SELECT NAZWA, NRKASY, STAN, DATACZAS ...".
TTerminal readTerminal(const db::Row &row)
{
    TTerminal terminal;
    terminal.NAZWA = row.value(0).toString();
    terminal.NRKASY = row.value(1).toInt();
    // STAN stays empty for a NULL column, because toInt would give 0 and that could not be told
    // apart from a stored 0.
    if (!row.value(2).isNull())
        terminal.STAN = row.value(2).toInt();
    terminal.DATACZAS = row.value(3).toDateTime();
    return terminal;
}

} // namespace

std::optional<TTerminal> TTerminaleDb::GetTerminal(const QString &computerName)
{
    // Both sides are upper-cased, and the parameter is cut like stored names, so a 45-character
    // name finds the row stored under its first 40 characters.
    const std::optional<db::Row> row = SelectRow(
        QStringLiteral("SELECT NAZWA, NRKASY, STAN, DATACZAS FROM TERMINALE WHERE UPPER(NAZWA)=UPPER(:NAZWA)"),
        {{QStringLiteral("NAZWA"), StoredName(computerName)}});
    if (!row)
        return std::nullopt;
    return readTerminal(*row);
}

void TTerminaleDb::ForEachTerminal(const std::function<void(const TTerminal &)> &callback)
{
    Q_ASSERT_X(callback, "TTerminaleDb::ForEachTerminal", "no callback");
    ForEachRow(QStringLiteral("SELECT NAZWA, NRKASY, STAN, DATACZAS FROM TERMINALE"), {},
               [&](int, int, const db::Row &row) { callback(readTerminal(row)); });
}

QString TTerminaleDb::GetTerminalName(int deskNo)
{
    return SelectValue(QStringLiteral("SELECT NAZWA FROM TERMINALE WHERE NRKASY=:NRKASY"),
                       {{QStringLiteral("NRKASY"), deskNo}})
        .toString();
}

int TTerminaleDb::NextDeskNo()
{
    // NextId's result is narrowed to int.
    return int(NextId(QStringLiteral("TERMINALE"), QStringLiteral("NRKASY")));
}

void TTerminaleDb::Insert(const TTerminal &terminal)
{
    TransactionLease lease = GetTransaction(false);
    ExecSQL(lease.get(),
            QStringLiteral("insert into TERMINALE (NAZWA, NRKASY, STAN, DATACZAS) "
                           "values (:NAZWA, :NRKASY, :STAN, :DATACZAS)"),
            {{QStringLiteral("NAZWA"), StoredName(terminal.NAZWA)},
             {QStringLiteral("NRKASY"), terminal.NRKASY},
             {QStringLiteral("STAN"), nullable(terminal.STAN)},
             {QStringLiteral("DATACZAS"), nullable(terminal.DATACZAS)}});
    // Reached only when ExecSQL returns; an exception skips the finish and leaves the lease to its
    // destructor.
    lease.finish();
}

std::optional<int> TTerminaleDb::InsertWithNextDeskNo(TTerminal terminal)
{
    // Another start stores its row in one statement and commits at once: ten
    // seconds are far beyond it.
    constexpr int kAttempts = 100;
    constexpr unsigned long kPauseMs = 100;
    // The number is read once here and only moved by the retries below.
    terminal.NRKASY = NextDeskNo();
    for (int attempt = 1;; ++attempt) {
        try {
            Insert(terminal);
            return terminal.NRKASY;
        } catch (const std::exception &e) {
            // Other errors are rethrown at once, and the hundredth conflict is rethrown too.
            if (!IsKeyConflict(e) || attempt == kAttempts)
                throw;
        }
        // Checked before a new number is chosen, so a second program on the same computer does not
        // take a second desk.
        if (GetTerminal(terminal.NAZWA))
            return std::nullopt;
        const int next = NextDeskNo();
        // Example: the first try with 7 conflicts. If NextDeskNo now gives 8, then 8 is tried at
        // once. If it still gives 7, the code pauses and then tries 8.
        if (next > terminal.NRKASY) {
            // The number was stored meanwhile.
            terminal.NRKASY = next;
            continue;
        }
        // A row still being stored holds the number, or this computer's name:
        // the next number, after a pause that lets a row of the name be stored.
        ++terminal.NRKASY;
        QThread::msleep(kPauseMs);
    }
}

void TTerminaleDb::Update(const TTerminal &terminal)
{
    TransactionLease lease = GetTransaction(false);
    ExecSQL(lease.get(),
            QStringLiteral("update TERMINALE set NRKASY = :NRKASY, STAN = :STAN, DATACZAS = :DATACZAS "
                           "where (NAZWA = :NAZWA)"),
            {{QStringLiteral("NAZWA"), terminal.NAZWA},
             {QStringLiteral("NRKASY"), terminal.NRKASY},
             {QStringLiteral("STAN"), nullable(terminal.STAN)},
             {QStringLiteral("DATACZAS"), nullable(terminal.DATACZAS)}});
    lease.finish();
}

} // namespace wx::core
