#include "src/core/cashiers/TUprawnienia.h"

#include "platform/db/Transaction.h"

#include <algorithm>
#include <utility>
#include <stdexcept>

namespace wx::core {

bool TUprawnienia::HasRight(int rightId) const
{
    if (m_cashierId == kAdministratorId
        && (rightId == kManageCashiers || rightId == kProgramOptions || rightId == kSystemTools))
        return true;
    return m_rights.contains(rightId);
}

QList<int> TUprawnienia::GetRights(int cashierId)
{
    db::Transaction transaction = database().NewTransaction(true);
    db::Statement query = database().NewQuery(
        transaction, QStringLiteral("SELECT * FROM KASJERZY_UPRAWNIENIA WHERE IDKASJERA = :IDKASJERA"));
    query.set(QStringLiteral("IDKASJERA"), cashierId);
    QList<int> rights;
    db::ResultSet rows = query.open(transaction);
    while (rows.next())
        rights << rows.value(QStringLiteral("IDUPRAWNIENIA")).toInt();
    transaction.commit();
    std::sort(rights.begin(), rights.end());
    return rights;
}

void TUprawnienia::SaveRights(int cashierId, const QList<int> &rightIds)
{
    // Only what differs is written: a right kept keeps its row, so saving the
    // rights a cashier holds already writes nothing.
    db::Transaction transaction = database().NewTransaction(false);
    QList<int> stored;
    {
        db::Statement query = database().NewQuery(
            transaction, QStringLiteral("SELECT IDUPRAWNIENIA FROM KASJERZY_UPRAWNIENIA WHERE IDKASJERA = :IDKASJERA"));
        query.set(QStringLiteral("IDKASJERA"), cashierId);
        db::ResultSet rows = query.open(transaction);
        while (rows.next())
            stored << rows.value(0).toInt();
    }
    db::Statement remove = database().NewQuery(
        transaction, QStringLiteral("DELETE FROM KASJERZY_UPRAWNIENIA WHERE IDKASJERA = :IDKASJERA "
                                    "AND IDUPRAWNIENIA = :IDUPRAWNIENIA"));
    for (int rightId : std::as_const(stored)) {
        if (rightIds.contains(rightId))
            continue;
        remove.set(QStringLiteral("IDKASJERA"), cashierId).set(QStringLiteral("IDUPRAWNIENIA"), rightId);
        remove.execute(transaction);
    }
    db::Statement insert = database().NewQuery(
        transaction, QStringLiteral("INSERT INTO KASJERZY_UPRAWNIENIA (IDKASJERA, IDUPRAWNIENIA, OPCJE) "
                                    "VALUES (:IDKASJERA, :IDUPRAWNIENIA, 0)"));
    for (int rightId : rightIds) {
        if (stored.contains(rightId))
            continue;
        insert.set(QStringLiteral("IDKASJERA"), cashierId).set(QStringLiteral("IDUPRAWNIENIA"), rightId);
        insert.execute(transaction);
        stored << rightId;
    }
    // An error above leaves the transaction to roll back when it goes out of scope.
    transaction.commit();
}

void TUprawnienia::SetCashier(int cashierId)
{
    // Read first: a failed read leaves the previous cashier's id and rights together.
    QList<int> rights = GetRights(cashierId);
    m_cashierId = cashierId;
    m_rights = std::move(rights);
}

IDatabase &TUprawnienia::database() const
{
    if (!m_database)
        throw std::logic_error("the rights service has no database");
    return *m_database;
}

} // namespace wx::core
