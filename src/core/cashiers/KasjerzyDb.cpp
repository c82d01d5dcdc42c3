#include "src/core/cashiers/KasjerzyDb.h"

#include "platform/db/DbError.h"
#include "src/core/login/TLoginHelper.h"

namespace wx::core {

namespace {

SqlParams userParams(const TUser &user)
{
    const QVariant password = user.Password() ? QVariant(*user.Password()) : QVariant();
    return {{QStringLiteral("IDKASJERA"), user.Id()},
            {QStringLiteral("LOGIN"), user.Login()},
            {QStringLiteral("NAZWA"), user.Name()},
            {QStringLiteral("HASLO"), password},
            {QStringLiteral("USUNIETY"), user.Deleted().value_or(0)}};
}

} // namespace

KasjerzyDb::KasjerzyDb(IDatabase &database) : TSqlDataHelper(database) {}

void KasjerzyDb::LoadList(db::RowSet &list)
{
    SelectToMemData(QStringLiteral("SELECT IDKASJERA, LOGIN, NAZWA, HASLO, USUNIETY FROM KASJERZY "
                                   "where idkasjera>=1 order by upper(nazwa)"),
                    {}, list);
}

int KasjerzyDb::NewCashierId()
{
    const QVariant highest = SelectValue(QStringLiteral("select first 1 idkasjera from kasjerzy order by idkasjera desc"));
    return highest.isNull() ? 2 : highest.toInt() + 1;
}

bool KasjerzyDb::LoginTaken(const QString &login, int cashierId)
{
    if (cashierId == -1)
        return !SelectValue(QStringLiteral("select first 1 idkasjera from kasjerzy where upper(login) = upper(:login)"),
                            {{QStringLiteral("login"), login}})
                    .isNull();
    return !SelectValue(QStringLiteral("select first 1 idkasjera from kasjerzy where idkasjera <> :idkasjera and "
                                       "upper(login) = upper(:login)"),
                        {{QStringLiteral("idkasjera"), cashierId}, {QStringLiteral("login"), login}})
                .isNull();
}

void KasjerzyDb::Insert(const TUser &user)
{
    db::Transaction transaction = Database().NewTransaction(false);
    ExecSQL(transaction, QStringLiteral("DELETE FROM KASJERZY_UPRAWNIENIA WHERE IDKASJERA = :IDKASJERA"),
            {{QStringLiteral("IDKASJERA"), user.Id()}});
    ExecSQL(transaction,
            QStringLiteral("INSERT INTO KASJERZY (IDKASJERA, LOGIN, NAZWA, HASLO, USUNIETY) "
                           "VALUES (:IDKASJERA, :LOGIN, :NAZWA, :HASLO, :USUNIETY)"),
            userParams(user));
    transaction.commit();
}

db::Transaction KasjerzyDb::LockForEdit(int cashierId, TUser &current)
{
    db::Transaction transaction = Database().NewTransaction(false);
    db::Statement lock = Database().NewQuery(
        transaction, QStringLiteral("SELECT * FROM KASJERZY WHERE IDKASJERA = :Old_1 FOR UPDATE WITH LOCK"));
    lock.set(QStringLiteral("Old_1"), cashierId);
    db::ResultSet rows = lock.open(transaction);
    if (!rows.next())
        throw db::DbError(QStringLiteral("Tego kasjera nie ma już w bazie danych: usunięto go na innym stanowisku."));
    current = TLoginHelper::UserFromRow(rows.row());
    return transaction;
}

void KasjerzyDb::Update(db::Transaction &lock, int oldId, const TUser &user)
{
    SqlParams params = userParams(user);
    params.append({QStringLiteral("Old_1"), oldId});
    ExecSQL(lock,
            QStringLiteral("UPDATE KASJERZY SET IDKASJERA = :IDKASJERA, LOGIN = :LOGIN, NAZWA = :NAZWA, "
                           "HASLO = :HASLO, USUNIETY = :USUNIETY WHERE IDKASJERA = :Old_1"),
            params);
    lock.commit();
}

KasjerzyDb::RemoveResult KasjerzyDb::DeleteOrBlock(int cashierId)
{
    db::Transaction transaction = Database().NewTransaction(false);
    const SqlParams id{{QStringLiteral("IDKASJERA"), cashierId}};
    RemoveResult result = RemoveResult::Deleted;
    if (transactionCount(transaction, cashierId) != 0) {
        ExecSQL(transaction, QStringLiteral("UPDATE KASJERZY SET USUNIETY = 1 WHERE IDKASJERA = :IDKASJERA"), id);
        result = RemoveResult::Blocked;
    } else {
        // The rights go too: a later cashier given the same id must not inherit them.
        ExecSQL(transaction, QStringLiteral("DELETE FROM KASJERZY_UPRAWNIENIA WHERE IDKASJERA = :IDKASJERA"), id);
        ExecSQL(transaction, QStringLiteral("DELETE FROM KASJERZY WHERE IDKASJERA = :IDKASJERA"), id);
    }
    transaction.commit();
    return result;
}

qint64 KasjerzyDb::transactionCount(db::Transaction &transaction, int cashierId)
{
    db::Statement count = Database().NewQuery(
        transaction, QStringLiteral("SELECT count(NRKASJERA) as test FROM TRANSAKCJE where NRKASJERA=:NRKASJERA"));
    count.set(QStringLiteral("NRKASJERA"), cashierId);
    db::ResultSet rows = count.open(transaction);
    return rows.next() ? rows.value(QStringLiteral("TEST")).toLongLong() : 0;
}

} // namespace wx::core
