/*
 * Validates and stores one transfer of cash between two desks. Check looks at the input alone,
 * apart from the lookups in its shortage text. Store runs storeOnce again while another desk holds
 * the rows, and turns a lock that lasts into LockConflict. storeOnce works in one write scope: it
 * refuses closed work days, remembers the sender's holding, inserts the row and commits only if
 * the sender still holds enough. It leaves m_shortage, m_shortageDay, m_workDayClosedText and
 * m_lastId for the caller to read after the result.
 */
#include "src/cash/TransferStore.h"

#include "lib/base/AppLog.h"
#include "src/cash/CashSql.h"
#include "src/core/sql/TransactionRoutines.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/workdays/DeskHoldingGuard.h"
#include "src/core/workdays/DeskShortage.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/sql/SaveLabel.h"
#include "src/data/SaveAmountText.h"

#include <QDateTime>

namespace wx::cash {

namespace {

const QString kInsertSql = QStringLiteral(
    "insert into TRANSFERY (IDTRANSFERU, DATA, NRKASY1, NRKASY2, IDKASJERA1, IDKASJERA2, WALUTA, KWOTA, DATACZAS) "
    "values (:IDTRANSFERU, :DATA, :NRKASY1, :NRKASY2, :IDKASJERA1, :IDKASJERA2, :WALUTA, :KWOTA, :DATACZAS)");

// Cashier 0 means none and is stored as NULL.
QVariant cashierOrNull(int cashier)
{
    return cashier != 0 ? QVariant(cashier) : QVariant();
}

} // namespace

TransferStore::TransferStore(core::IDatabase &database, std::function<QDateTime()> clock)
    : m_database(database), m_clock(std::move(clock))
{
}

QString TransferStore::TooLargeText(const TransferInput &input, Money held) const
{
    // The message is built from the held amount given, plus any notice about an opening that did
    // not carry over.
    return core::DeskShortageMessage(
        kTransferTooLarge, core::WithUncarriedNotice(m_database, {input.sourceDesk, input.currency, held, {}}, input.date));
}

QString TransferStore::TooLargeStoredText(const TransferInput &input) const
{
    // After a TooLarge from storeOnce the guard's recorded shortage is used; without one, the held
    // amount falls back to 0.
    if (!m_shortage)
        return TooLargeText(input, Money());
    return core::DeskShortageMessage(kTransferTooLarge, core::WithUncarriedNotice(m_database, *m_shortage, m_shortageDay));
}

std::optional<TransferFailure> TransferStore::Check(const TransferInput &input) const
{
    using Field = TransferFailure::Field;
    // The order of the checks decides which field the failure points at: destination, then
    // currency, then amount.
    if (!input.destinationDesk)
        return TransferFailure{QStringLiteral("Nie wybrano kasy do które ma odebrać pieniądze."), Field::DestinationDesk};
    if (input.currency.isEmpty())
        return TransferFailure{QStringLiteral("Nie wybrano waluty."), Field::Currency};
    // A missing amount counts as 0. With 100 available, 150 is too large, while 0 or no amount
    // gives the missing-amount text.
    const Money amount = input.amount.value_or(Money());
    if (amount > Money() && amount > input.available)
        return TransferFailure{TooLargeText(input, input.available), Field::Amount};
    if (amount <= Money())
        return TransferFailure{QStringLiteral("Nie podano kwoty transfefu."), Field::Amount};
    return std::nullopt;
}

TransferStored TransferStore::Store(const TransferInput &input)
{
    const core::SaveLabel saving(QStringLiteral("transfer między kasami"), QStringLiteral("Stan kasy"),
                                 data::SaveAmountText(input.amount.value_or(Money()), input.currency));
    try {
        // Another desk holding its cash rows for a moment: the whole transfer again.
        return core::SaveRetryingAnotherDesksWork([&] { return storeOnce(input); });
    } catch (const std::exception &e) {
        LogException(nullptr, e, QStringLiteral("TTransferForm: ") + ErrorContext(e, QStringLiteral("Zapisz()")));
        // Another desk's work that outlasts the retries is shown as a wait and becomes
        // LockConflict; any other exception is logged and rethrown.
        if (core::IsAnotherDesksWork(e)) {
            core::ShowDeadlockWait();
            return TransferStored::LockConflict;
        }
        throw;
    }
}

TransferStored TransferStore::storeOnce(const TransferInput &input)
{
    core::WriteScope scope(m_database);
    db::Transaction &tx = scope.Transaction();
    // A transfer is always dated on the working day; it changes the books of both desks.
    if (const auto closed = core::ClosedWorkDayGuard(m_database, input.date)
                                .Check(tx, input.date, {input.sourceDesk, *input.destinationDesk})) {
        m_workDayClosedText = core::ClosedWorkDayRefusal(*closed);
        // This early return, like the TooLarge one, leaves the scope uncommitted.
        return TransferStored::WorkDayClosed;
    }
    // Cleared so that a shortage from an earlier try does not linger.
    m_shortage.reset();
    // Transfers go between the tills of cashier settlement: the sender's are always held.
    core::DeskHoldingGuard sender(m_database, true);
    // The sender's holding in this currency is remembered before the insert, so that Holds can
    // judge the sender's rows after it.
    sender.Remember(tx, {{input.sourceDesk, input.date, {input.currency}}});
    const qint64 id = m_database.GetConnection().genId(tx, QStringLiteral("GEN_TRANSFERY_ID"), 1);
    db::Statement insert = m_database.NewQuery(tx, kInsertSql);
    insert.set(QStringLiteral("IDTRANSFERU"), id)
        .set(QStringLiteral("DATA"), input.date)
        .set(QStringLiteral("NRKASY1"), input.sourceDesk)
        .set(QStringLiteral("NRKASY2"), *input.destinationDesk)
        .set(QStringLiteral("IDKASJERA1"), cashierOrNull(input.sourceCashier))
        .set(QStringLiteral("IDKASJERA2"), cashierOrNull(input.destinationCashier))
        .set(QStringLiteral("WALUTA"), input.currency)
        .set(QStringLiteral("KWOTA"), QVariant::fromValue(input.amount.value_or(Money())))
        .set(QStringLiteral("DATACZAS"), m_clock());
    insert.execute(tx);
    // If the sender no longer holds enough, the shortage is kept for TooLargeStoredText and
    // nothing is committed.
    if (!sender.Holds(tx)) {
        m_shortage = sender.Shortage();
        m_shortageDay = sender.ShortageDay();
        return TransferStored::TooLarge;
    }
    scope.Commit();
    // The id is recorded only once the commit has succeeded.
    m_lastId = id;
    return TransferStored::Stored;
}

} // namespace wx::cash
