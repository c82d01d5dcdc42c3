#include "src/core/login/LoginAdapter.h"

#include "lib/base/AppLog.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/settings/TAppParams.h"

#include <utility>

namespace wx::core {

LoginAdapter::LoginAdapter(IDatabase &database, TAppParams &params, IAccessRights &rights,
                             RememberedLogin remembered)
    : m_helper(database), m_params(params), m_rights(rights), m_remembered(std::move(remembered))
{
    QString login = m_remembered.Read();
    // The administrator's login is never offered to whoever sits at the desk next.
    if (login.startsWith(QStringLiteral("admin"), Qt::CaseInsensitive))
        login.clear();
    if (!login.isEmpty() && !FindUser(login))
        login.clear();
    m_offeredLogin = login;
}

bool LoginAdapter::TryAutoLogin()
{
    if (!m_params.Param(param::kAutoLogin).GetAsBoolean())
        return false;
    std::unique_ptr<TUser> user =
        mayLogIn(m_helper.GetUserById(m_params.Param(param::kAutoLoginCashierId).GetAsInteger()));
    // The administrator always types the password.
    if (!user || user->IsAdministrator())
        return false;
    m_user = std::move(user);
    AcceptUser(*m_user, m_offeredLogin);
    return true;
}

const TUser *LoginAdapter::FindUser(const QString &login)
{
    m_user = mayLogIn(m_helper.GetUserByLogin(login));
    return m_user.get();
}

LoginAdapter::Outcome LoginAdapter::Submit(const QString &login, const QString &password)
{
    if (m_attemptsLeft <= 0)
        return Outcome::OutOfAttempts;
    const TUser *user = FindUser(login);
    if (!user)
        return useAttempt(Outcome::UnknownUser);
    if (!user->CheckPassword(password)) {
        m_params.Login().SetLoggedIn(false);
        return useAttempt(Outcome::WrongPassword);
    }
    AcceptUser(*user, login);
    return Outcome::Accepted;
}

std::unique_ptr<TUser> LoginAdapter::mayLogIn(std::unique_ptr<TUser> user) const
{
    if (user && user->IsDeleted())
        return nullptr;
    return user;
}

LoginAdapter::Outcome LoginAdapter::useAttempt(Outcome outcome)
{
    --m_attemptsLeft;
    return m_attemptsLeft > 0 ? outcome : Outcome::OutOfAttempts;
}

void LoginAdapter::AcceptUser(const TUser &user, const QString &loginText)
{
    // The rights first: when they cannot be read nobody is logged in.
    m_rights.SetCashier(user.Id());
    m_params.Login().SetCashierId(user.Id());
    m_params.Login().SetCashierName(user.Name());
    m_params.Login().SetLoggedIn(true);
    if (!m_remembered.Write(loginText))
        LogMsg(QStringLiteral("Nie można zapisać pliku ") + m_remembered.FilePath());
}

} // namespace wx::core
