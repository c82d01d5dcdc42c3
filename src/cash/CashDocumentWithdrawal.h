#pragma once
// "Wycofaj operację [PLN]" of the cash state window: a KP or KW removed from
// the cash book, the office's funds and the desks' PLN rows recomputed from
// its day, in one write transaction.
//
// With cashier settlement on, withdrawing a KP takes its amount out of the
// desk's till again, on its day and on every later day the desk carried on
// from it: refused, before anything is stored, when it would take any of them
// below 0 (DeskHoldingGuard), with the refusal of a KW beyond the desk.
//
// The withdrawal holds the document's desk as a save does
// (ClosedWorkDayGuard): a document of the session's working day, which
// another desk has closed by opening a later day, is refused as a save on that
// day is, and a desk opening the next day meanwhile carries the withdrawal.

#include "src/core/workdays/DeskShortage.h"

#include <QDate>
#include <QString>

#include <optional>

namespace wx::core {
class IDatabase;
class TAppParams;
} // namespace wx::core

namespace wx::cash {

enum class CashDocumentWithdrawn { Withdrawn, NotEnoughDeskCash, LockConflict, WorkDayClosed };

class CashDocumentWithdrawal {
public:
    CashDocumentWithdrawal(core::IDatabase &database, const core::TAppParams &params)
        : m_database(database), m_params(params)
    {
    }

    // A document that is gone already is withdrawn. Another desk holding the
    // rows through every try stores nothing (LockConflict); other errors are
    // logged and raised.
    CashDocumentWithdrawn Withdraw(qint64 id);
    // What the cashier is told after NotEnoughDeskCash: the desk, its cash and
    // the day when it is a later one, read now.
    QString NotEnoughDeskCashText() const;
    // What the cashier is told after WorkDayClosed.
    const QString &WorkDayClosedText() const { return m_workDayClosedText; }

private:
    CashDocumentWithdrawn withdrawOnce(qint64 id);

    core::IDatabase &m_database;
    const core::TAppParams &m_params;
    std::optional<core::DeskHolding> m_shortage;
    QDate m_shortageDay;
    QString m_workDayClosedText;
};

} // namespace wx::cash
