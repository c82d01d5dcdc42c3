#pragma once
// Looks cashiers up in KASJERZY, by id or by login. The lookups return every row,
// blocked cashiers included; whether one may log in is the login's decision
// (LoginAdapter).

#include "platform/db/Row.h"
#include "src/core/login/TUser.h"

#include <QString>

#include <memory>

namespace wx::core {

class IDatabase;
class ISqlDataHelper;

class TLoginHelper {
public:
    explicit TLoginHelper(IDatabase &database);
    ~TLoginHelper();
    TLoginHelper(const TLoginHelper &) = delete;
    TLoginHelper &operator=(const TLoginHelper &) = delete;

    // The cashier with the id; nullptr when there is none.
    std::unique_ptr<TUser> GetUserById(int id);
    // The cashier whose login equals the text without regard to letter case;
    // nullptr when there is none.
    std::unique_ptr<TUser> GetUserByLogin(const QString &login);

    // The cashier of a row with the fields IDKASJERA, NAZWA, LOGIN, HASLO and USUNIETY.
    static TUser UserFromRow(const db::Row &row);

private:
    std::unique_ptr<TUser> selectUser(const QString &sql, const QVariant &key);

    std::unique_ptr<ISqlDataHelper> m_helper;
};

} // namespace wx::core
