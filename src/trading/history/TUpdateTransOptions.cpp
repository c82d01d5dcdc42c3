/*
 * Writes a changed customer name, customer kind and GIIF kind into a saved transaction's header
 * row and copies the customer kind to its line rows, both updates in one database transaction. In
 * the header update, the stored GIIF kind is compared with the new one to decide whether the
 * attached person id stays.
 */
#include "src/trading/history/TUpdateTransOptions.h"

#include "lib/base/AppLog.h"
#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/connection/IDatabase.h"

namespace wx::trading {

namespace {

// GIIF_ID is set before GIIF, from the row's old kind.
const QString kUpdateHeader = QStringLiteral(
    "update TRANSAKCJA_KLIENT set NAZWA = :NAZWA, BANK = :BANK,"
    " GIIF_ID = case when coalesce(GIIF, 0) = :NEWGIIF then GIIF_ID else null end,"
    " GIIF = :GIIF where LINKID = :LINKID");
const QString kUpdateLines = QStringLiteral("update TRANSAKCJE set BANK = :BANK where LINKID = :LINKID");

} // namespace

TUpdateTransOptions::TUpdateTransOptions(core::IDatabase &database) : m_database(database) {}

bool TUpdateTransOptions::Apply(const TUpdateTransChange &change)
{
    db::Transaction transaction = m_database.NewTransaction(false);
    try {
        // A transaction that NewTransaction returns already active is used as it is.
        if (!transaction.isActive())
            transaction.start();
        db::Statement header = m_database.NewQuery(transaction, kUpdateHeader);
        header.set(QStringLiteral("NAZWA"), change.name);
        header.set(QStringLiteral("BANK"), change.customerKind);
        // The same value goes in under two names. With stored 1 and new 2, GIIF_ID becomes null;
        // with stored NULL and new 0 it is kept, because coalesce reads NULL as 0.
        header.set(QStringLiteral("NEWGIIF"), change.giifKind);
        header.set(QStringLiteral("GIIF"), change.giifKind);
        header.set(QStringLiteral("LINKID"), change.linkId);
        header.execute(transaction);
        db::Statement lines = m_database.NewQuery(transaction, kUpdateLines);
        lines.set(QStringLiteral("BANK"), change.customerKind);
        lines.set(QStringLiteral("LINKID"), change.linkId);
        lines.execute(transaction);
        // The commit follows both statements, so the header and the lines receive the new BANK
        // together or not at all.
        transaction.commit();
        return true;
    } catch (const std::exception &e) {
        // The rollback is skipped when the transaction never became active, for example when start
        // itself threw.
        if (transaction.isActive())
            transaction.rollback();
        LogException(nullptr, e, QStringLiteral("Repo_UpdateTransOptions"));
        // The message is shown here, so callers only act on the false result.
        ShowErrorMsg(QStringLiteral("Nie udało się zmienić opcji transakcji:\r\n") + exceptionMessage(e));
        return false;
    }
}

} // namespace wx::trading
