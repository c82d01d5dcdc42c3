#include "src/core/login/TLoginHelper.h"

#include "src/core/sql/ISqlDataHelper.h"
#include "src/core/sql/TSqlDataHelper.h"

namespace wx::core {

TLoginHelper::TLoginHelper(IDatabase &database) : m_helper(CreateSqlDataHelper(database)) {}

TLoginHelper::~TLoginHelper() = default;

std::unique_ptr<TUser> TLoginHelper::GetUserById(int id)
{
    return selectUser(
        QStringLiteral("SELECT IDKASJERA, NAZWA, LOGIN, HASLO, USUNIETY FROM KASJERZY WHERE IDKASJERA = :ID"), id);
}

std::unique_ptr<TUser> TLoginHelper::GetUserByLogin(const QString &login)
{
    return selectUser(
        QStringLiteral("SELECT IDKASJERA, NAZWA, LOGIN, HASLO, USUNIETY FROM KASJERZY WHERE upper(login) = upper(:ID)"),
        login);
}

std::unique_ptr<TUser> TLoginHelper::selectUser(const QString &sql, const QVariant &key)
{
    const std::optional<db::Row> row = m_helper->SelectRow(sql, {{QStringLiteral("ID"), key}});
    if (!row)
        return nullptr;
    return std::make_unique<TUser>(UserFromRow(*row));
}

TUser TLoginHelper::UserFromRow(const db::Row &row)
{
    TUser user;
    user.SetId(row.value(QStringLiteral("IDKASJERA")).toInt());
    user.SetName(row.value(QStringLiteral("NAZWA")).toString());
    user.SetLogin(row.value(QStringLiteral("LOGIN")).toString());
    const QVariant password = row.value(QStringLiteral("HASLO"));
    user.SetPassword(password.isNull() ? std::nullopt : std::optional<QString>(password.toString()));
    const QVariant deleted = row.value(QStringLiteral("USUNIETY"));
    user.SetDeleted(deleted.isNull() ? std::nullopt : std::optional<int>(deleted.toInt()));
    return user;
}

} // namespace wx::core
