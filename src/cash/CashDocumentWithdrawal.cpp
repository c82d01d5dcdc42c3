/*
 * Removes a KP or KW from the cash book by its id. Withdraw runs withdrawOnce under the retry loop
 * and turns another desk's work that outlasts it into LockConflict. Each try reads the document's
 * desk and day, refuses a closed working day, remembers the desk's PLN rows, deletes, and commits
 * only when the desk still holds. A refused try's shortage feeds NotEnoughDeskCashText.
 */
#include "src/cash/CashDocumentWithdrawal.h"

#include "lib/base/AppLog.h"
#include "platform/db/Statement.h"
#include "src/cash/CashDocumentEntry.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/DeskHoldingGuard.h"
#include "src/data/TKasaDb.h"

namespace wx::cash {

namespace {

const QString kDocumentSql = QStringLiteral("select NRKASY, DATA from KASA where ID = :ID");

} // namespace

// Unlike a save, a lock conflict here shows no wait; the caller only gets LockConflict.
CashDocumentWithdrawn CashDocumentWithdrawal::Withdraw(qint64 id)
{
    try {
        // Another desk holding the day's funds or a desk's rows for a moment:
        // the whole withdrawal again.
        return core::SaveRetryingAnotherDesksWork([&] { return withdrawOnce(id); });
    } catch (const std::exception &e) {
        LogException(nullptr, e, QStringLiteral("TStanyKasy2Form.acUndoPLN"));
        if (core::IsAnotherDesksWork(e))
            return CashDocumentWithdrawn::LockConflict;
        throw;
    }
}

CashDocumentWithdrawn CashDocumentWithdrawal::withdrawOnce(qint64 id)
{
    // Reset on every try, so a success after a retry carries no shortage from a rolled-back try.
    m_shortage.reset();
    data::TKasaDb kasa(m_database);
    core::WriteScope scope(m_database, {&kasa});
    db::Transaction &transaction = scope.Transaction();
    core::DeskHoldingGuard till(m_database, m_params);
    core::DeskHoldingGuard::DeskDay desk;
    {
        db::Statement query = m_database.NewQuery(transaction, kDocumentSql);
        query.set(QStringLiteral("ID"), id);
        db::ResultSet document = query.open(transaction);
        // A document already gone counts as withdrawn, and nothing is written.
        if (!document.next())
            return CashDocumentWithdrawn::Withdrawn;
        // A desk that has no PLN row of the day gets one first, as a booking makes it.
        desk = {document.value(0).toInt(), document.value(1).toDate(), {core::TAppParams::GetLocalCurrency()}};
    }
    if (const auto closed = core::ClosedWorkDayGuard(m_database, m_params.Login().WorkDate())
                                .Check(transaction, desk.date, {desk.desk})) {
        m_workDayClosedText = core::ClosedWorkDayRefusal(*closed);
        return CashDocumentWithdrawn::WorkDayClosed;
    }
    // Remembered before the delete, so Holds measures the desk's rows with the document gone.
    till.Remember(transaction, {desk});
    kasa.DeleteInTransaction(transaction, id);
    // Returning without Commit rolls the delete back.
    if (!till.Holds(transaction)) {
        m_shortage = till.Shortage();
        m_shortageDay = till.ShortageDay();
        return CashDocumentWithdrawn::NotEnoughDeskCash;
    }
    scope.Commit();
    return CashDocumentWithdrawn::Withdrawn;
}

QString CashDocumentWithdrawal::NotEnoughDeskCashText() const
{
    if (!m_shortage)
        return kNotEnoughCash;
    return core::DeskShortageMessage(kNotEnoughCash, core::WithUncarriedNotice(m_database, *m_shortage, m_shortageDay));
}

} // namespace wx::cash
