#pragma once
// The logic of the KP/KW entry window: the checks of a document in the order
// the cashier sees them, and its save in one write transaction.
//
// The amount is rounded to the two places of money before anything is checked,
// so what is checked is what is stored. A KW is checked twice: against the
// office's funds shown before saving, and again inside the save after the
// booking, where the office's funds must not drop below 0 on the document's day
// nor on any later day. The second check is what keeps a back-dated KW from
// emptying a later day and two desks paying out at once from both passing: the
// booking locks the day's row, so the later saver waits or conflicts and then
// sees the first one's booking.
//
// With cashier settlement on, a document dated on a day the desk's number was
// another drawer's (the number changed hands since) is refused before
// anything is stored (DeskHandedOver). The KW is paid from this desk's till:
// it is refused when it takes the desk's PLN row of the document's day, or of
// any later day the desk carried on from it (DeskHoldingGuard), below 0. "Do
// dyspozycji" shows the least the desk holds from the chosen day on. The
// refusal names the desk, its cash and the later day when that is what
// stops it. A day the desk has no PLN row of is a day it held nothing: the KW
// makes the row (from what is stored, as a booking does) and is held to it,
// and "Do dyspozycji" shows 0,00. With the setting off a KP or KW still keeps
// a desk row its day has equal to what the engine recomputes, but makes none.

#include "lib/base/Money.h"
#include "src/core/workdays/DeskShortage.h"
#include "src/data/TOperacjaKasowa.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace wx::db {
class Transaction;
}
namespace wx::core {
class IDatabase;
class TAppParams;
} // namespace wx::core

namespace wx::cash {

struct CashDocumentInput {
    std::int16_t kind = data::kKpKind;
    QDate date;
    QString description;
    // Null when the field holds no amount.
    std::optional<Money> amount;
    // The PLN account the document draws from (KP) or pays onto (KW): unset when
    // no account is ticked, 0 when one is ticked but none chosen.
    std::optional<int> account;
};

struct CashDocumentFailure {
    enum class Field { Date, Description, Amount, Account };
    QString message;
    Field field;
};

// WorkDayClosed: the document is dated on the working day, which another desk
// has closed by opening a later one (WorkDayClosedText says so).
// DeskHandedOver: with cashier settlement on, the desk's number was another
// drawer's on the document's day (DeskHandedOverText says so).
enum class CashDocumentSaved {
    Saved,
    LockConflict,
    NotEnoughFunds,
    NotEnoughDeskCash,
    NotEnoughOnAccount,
    WorkDayClosed,
    DeskHandedOver
};

inline const QString kNotEnoughCash = core::kNotEnoughDeskCash;
inline const QString kNotEnoughOnAccount = QStringLiteral("Na wybranym koncie nie ma wystarczającej ilości środków.");

class CashDocumentEntry {
public:
    // `isWorkDay` tells whether the office worked on a day (the storage's day lookup).
    CashDocumentEntry(core::IDatabase &database, const core::TAppParams &params,
                      std::function<bool(const QDate &)> isWorkDay);

    // The amount as stored: rounded half away from zero to two places.
    static Money RoundAmount(Money amount) { return amount.rounded(2); }

    // The first failed check, or nothing.
    std::optional<CashDocumentFailure> Check(const CashDocumentInput &input) const;
    // The office's PLN funds at the end of the day.
    Money Available(const QDate &date) const;
    // What a KW dated `date` may take: with cashier settlement on the least
    // this desk holds in PLN from that day on (DeskAvailableFrom; 0 for a desk
    // without the day's PLN row, and on a day its number was another drawer's,
    // DeskHandedOver), else the office's funds of the day.
    Money AvailableForKw(const QDate &date) const;
    // "Do dyspozycji" while `chosen` is the document's date: with cashier
    // settlement on AvailableForKw of that day, else the office's funds on the
    // working date.
    Money AvailableShown(const QDate &chosen) const;

    // Stores the checked document: nothing on a working day closed meanwhile,
    // else the cash book's row and booking, the desk's PLN row (moved with
    // cashier settlement on, rebuilt when it exists with the setting off), the
    // recomputation from a day before the working date, then the KW funds check. A document or operation number another desk
    // took meanwhile makes the whole save run again, numbered anew.
    // A lock conflict (or a clash that outlasts the renumbering) waits once
    // (ShowDeadlockWait) and stores nothing; other errors are logged and raised.
    CashDocumentSaved Save(const CashDocumentInput &input);
    // The document of the last successful save.
    const data::TOperacjaKasowa &Document() const { return m_document; }
    // What the desk held where it stopped the refused KW (after NotEnoughDeskCash).
    Money DeskAvailable() const { return m_deskShortage ? m_deskShortage->held : Money(); }
    // What the cashier is told after NotEnoughDeskCash: the refusal with the desk,
    // its cash and the later day when that is what stopped the KW, and on a desk
    // day that started from 0 while the previous one held money also why and
    // what to do.
    QString NotEnoughDeskCashText() const;
    // What the cashier is told after WorkDayClosed.
    const QString &WorkDayClosedText() const { return m_workDayClosedText; }
    // What the cashier is told after DeskHandedOver.
    const QString &DeskHandedOverText() const { return m_deskHandedOverText; }

private:
    // One try in a write transaction of its own; rolled back unless stored.
    CashDocumentSaved saveOnce(const CashDocumentInput &input, data::TOperacjaKasowa &document);
    // The lowest closing state from the day on that the KW must not drive below 0.
    Money lowestFundsFrom(db::Transaction &transaction, const QDate &date) const;

    core::IDatabase &m_database;
    const core::TAppParams &m_params;
    std::function<bool(const QDate &)> m_isWorkDay;
    data::TOperacjaKasowa m_document;
    std::optional<core::DeskHolding> m_deskShortage;
    QDate m_deskShortageDay;
    QString m_workDayClosedText;
    QString m_deskHandedOverText;
};

} // namespace wx::cash
