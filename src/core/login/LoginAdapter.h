#pragma once
// The rules of one login, without any window: the login offered at start, the
// automatic login, the password check with its three attempts, and what a
// successful login sets (the settings registry's cashier, the rights service, the
// remembered login). The login dialog (TLoginForm) only shows what this decides.
//
// A cashier blocked in KASJERZY (USUNIETY = 1) never logs in: the login treats
// them like an unknown login. The automatic login never logs the administrator in.

#include "src/core/login/TLoginHelper.h"
#include "src/core/login/RememberedLogin.h"
#include "src/core/login/TUser.h"

#include <QString>

#include <memory>

namespace wx::core {

class IAccessRights;
class IDatabase;
class TAppParams;

class LoginAdapter {
public:
    static constexpr int kAttempts = 3;

    // What one press of the login button ended with.
    enum class Outcome {
        Accepted,      // the cashier is logged in
        WrongPassword, // an attempt used, attempts left
        UnknownUser,   // an attempt used, attempts left
        OutOfAttempts, // the last attempt used: the login has failed
    };

    // Reads the remembered login at once (see OfferedLogin).
    LoginAdapter(IDatabase &database, TAppParams &params, IAccessRights &rights, RememberedLogin remembered);

    // The login the dialog starts with: the remembered one, empty when it begins
    // with "admin" in any letter case or names no cashier who may log in.
    const QString &OfferedLogin() const { return m_offeredLogin; }

    // With setting 125 on, logs in the cashier that setting 126 names, unless
    // that is the administrator or a blocked or missing cashier. Returns whether
    // a cashier was logged in.
    bool TryAutoLogin();

    // The cashier who may log in with the login; nullptr for an unknown login or a
    // blocked cashier. The cashier found is kept (User) until the next lookup.
    const TUser *FindUser(const QString &login);
    const TUser *User() const { return m_user.get(); }

    // One press of the login button: looks the login up and checks the password.
    Outcome Submit(const QString &login, const QString &password);
    int AttemptsLeft() const { return m_attemptsLeft; }

private:
    std::unique_ptr<TUser> mayLogIn(std::unique_ptr<TUser> user) const;
    Outcome useAttempt(Outcome outcome);
    // Makes the cashier the logged-in one; `loginText` is remembered for next time.
    void AcceptUser(const TUser &user, const QString &loginText);

    TLoginHelper m_helper;
    TAppParams &m_params;
    IAccessRights &m_rights;
    RememberedLogin m_remembered;
    QString m_offeredLogin;
    std::unique_ptr<TUser> m_user;
    int m_attemptsLeft = kAttempts;
};

} // namespace wx::core
