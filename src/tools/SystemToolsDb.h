#pragma once
// The system tools' reads and writes on the database, each refusing what would
// lose or orphan data: the last working day goes only while no other desk has
// it open (the engine's procedure refuses a day with operations), a desk is
// renumbered to a number no other workstation holds, on a working day no
// other desk has closed, taking its drawer with it (the working day's desk
// rows while they hold no operation, and its earlier days through the
// recorded renumbering),
// a workstation row goes only when its desk has no rows anywhere and does not
// run, and only the settlements of transactions that no longer exist are cleared.

#include "src/core/sql/TSqlDataHelper.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace wx::tools {

class SystemToolsDb : public core::TSqlDataHelper {
public:
    using TSqlDataHelper::TSqlDataHelper;

    // The latest working day; null without one.
    QDate LastDay();
    // How large the connected database is, in bytes (its pages), wherever it lies.
    qint64 DatabaseBytes();
    // The desks other than `deskNo` whose day `date` is open.
    QList<int> OtherDesksOpenOn(const QDate &date, int deskNo);
    // REMOVE_LASTDAY in a transaction of its own.
    void RemoveLastDay();

    // What a desk holds on a day: its day row, whether that is open, and whether
    // any transaction, cash document or transfer of the desk is stored that day.
    struct DeskDay {
        bool exists = false;
        bool open = false;
        bool hasOperations = false;
    };
    DeskDay DeskDayOn(int deskNo, const QDate &date);
    // The desk has a day row or a state row on the date.
    bool DeskHasRowsOn(int deskNo, const QDate &date);
    // Gives the workstation row named `terminalName` the new desk number and
    // records the renumbering (ZMIANY_KAS), so the drawer's days go on under
    // the new number; with `moveDay`, the old desk's day and state rows of the
    // working day move to the new number as they are. One transaction, which
    // holds both desks' rows as a save does and looks again: a working day
    // another desk has closed meanwhile (ClosedDay says which), an operation
    // of the old desk or a row of the new one stored since the caller looked
    // leaves everything as it was. Another desk's save still holding those
    // rows is a lock conflict.
    enum class RenumberOutcome { Renumbered, OperationsStored, NewNumberHasDay, WorkDayClosed };
    RenumberOutcome RenumberDesk(const QString &terminalName, int oldDesk, int newDesk, const QDate &workDate,
                                 bool moveDay);
    // The closed working day of the last RenumberDesk that met one.
    const std::optional<core::ClosedWorkDay> &ClosedDay() const { return m_closedDay; }
    // The workstation holding the desk number, other than `computerName`; empty for none.
    QString OtherHolderOfDesk(int deskNo, const QString &computerName);

    // Deletes the workstations that neither run nor are this computer and whose
    // desk has no row in any table; returns how many went. One transaction.
    int RemoveUnusedTerminals(const QString &thisComputer);

    // Deletes the settlements (with their link-group entries) of transactions that
    // no longer exist and unlinks bank operations from such transactions, in one
    // transaction; returns the number of settlements deleted.
    int ClearOrphanedSettlements();

    // The currency codes of WALUTY, for the recalculation's currency choice.
    QStringList Currencies();

    // The SQL helper's repair of every generator that a table's key follows.
    void RepairGenerators();

private:
    std::optional<core::ClosedWorkDay> m_closedDay;
};

} // namespace wx::tools
