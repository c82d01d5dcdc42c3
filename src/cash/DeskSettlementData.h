#pragma once
// The data of the cashier settlement window: the desks and cashiers, the
// desk's days, the desk's state per currency for a day, the day's transfers of
// the desk, the save of an edited state row and the all-desks summary.

#include "lib/base/Money.h"
#include "platform/db/RowSet.h"
#include "src/core/sql/ISqlDataHelper.h"

#include <QDate>
#include <QString>

#include <optional>

namespace wx::core {
class IDatabase;
}

namespace wx::cash {

// What the cashier is told when another desk held the row through every try.
inline const QString kDeskRowNotStored =
    QStringLiteral("Wiersz kasy zmienia w tej chwili inne stanowisko: zmiana nie została zapisana.");

struct DeskDay {
    QDate date;
    int cashier = 0; // 0: none
    int state = 0;   // DNI_KASY.STAN: 1 open, 2 closed
};

// What the cashier changed in a desk's row: the opening state, the count
// (an emptied count is Null), or both.
struct DeskRowEdit {
    std::optional<Money> opening;
    bool countEdited = false;
    std::optional<Money> counted;
};

// One row of the summary: the office's balance of a currency, each desk's
// state of it, and what the desks do not account for.
struct SummaryRow {
    QString currency;
    Money office;
    QList<std::optional<Money>> desks; // in the order of SettlementSummary::desks
    Money saldo;
};

struct SettlementSummary {
    struct Desk {
        int number;
        QString name;
        QString id; // "KASA" and the desk number
        bool shown; // its cells add up to more than 0
    };
    QList<Desk> desks;
    QList<SummaryRow> rows;
};

// The day F4 "Stan początkowy" takes a desk day's openings from: the
// drawer's previous desk day, possibly under its old number, as the engine's
// carry has it (N_KASA_ZRODLO). None when the drawer has no earlier day, or
// when the number changed hands after its last desk day: then the number
// whose earlier days went with its drawer, where they went, and when.
struct OpeningSource {
    QDate day;
    int desk = 0;
    int movedFromDesk = 0;
    int movedToDesk = 0;
    QDate movedOn;
};

class DeskSettlementData {
public:
    // `workDate`: the session's working day, on which an edit is refused once
    // another desk has closed the day by opening a later one.
    DeskSettlementData(core::IDatabase &database, const QDate &workDate);

    // NAZWA, NRKASY by name.
    db::RowSet Terminals() const;
    // IDKASJERA, NAZWA by name.
    db::RowSet Cashiers() const;

    // The desk's days, latest first.
    QList<DeskDay> Days(int desk) const;
    OpeningSource OpeningSourceOf(int desk, const QDate &date) const;
    // The window's first date: the working date when the desk has a day then,
    // else the desk's latest day, else the working date.
    static QDate InitialDate(const QList<DeskDay> &days, const QDate &workDate);
    // The day of the date, else the desk's latest day (nothing without days).
    static std::optional<DeskDay> Locate(const QList<DeskDay> &days, const QDate &date);

    // The desk's STANY_KASY rows of the day in the currencies' table order.
    db::RowSet Stock(int desk, const QDate &date) const;
    // Writes only what the cashier edited, in a transaction of its own, so that
    // a turnover booked meanwhile by another workstation, or the count it
    // moved, stays: a typed opening (BO, which then stays as typed) or a count
    // (STAN_FAKT with the moment it was counted). It holds the desk's row as a
    // save does: returns the refusal, nothing written, for a row of the
    // working day closed meanwhile. Another desk holding the row for a moment
    // makes it run again at once; through every try, kDeskRowNotStored is
    // returned. Nothing once stored.
    [[nodiscard]] std::optional<QString> SaveRow(int desk, const QDate &date, const QString &currency,
                                                 const DeskRowEdit &edit);

    // The day's transfers the desk sends (amount negative) or receives, by number,
    // with the cashiers' names (KASJER1, KASJER2).
    db::RowSet Transfers(int desk, const QDate &date) const;

    SettlementSummary Summary(const QDate &date) const;

private:
    core::IDatabase &m_database;
    QDate m_workDate;
};

} // namespace wx::cash
