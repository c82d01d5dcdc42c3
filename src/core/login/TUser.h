#pragma once
// One row of KASJERZY: a cashier, or the administrator (id 0), as the login and the
// cashier administration see it.

#include <QString>

#include <optional>

namespace wx::core {

class TUser {
public:
    static constexpr int kAdministratorId = 0;

    // NAZWA: the name printed on documents.
    const QString &Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    // HASLO: the stored password form (HashPassword.h); nothing when Null.
    const std::optional<QString> &Password() const { return m_password; }
    void SetPassword(const std::optional<QString> &password) { m_password = password; }
    // USUNIETY: 1 for a blocked (removed) cashier; nothing when Null.
    const std::optional<int> &Deleted() const { return m_deleted; }
    void SetDeleted(const std::optional<int> &deleted) { m_deleted = deleted; }
    const QString &Login() const { return m_login; }
    void SetLogin(const QString &login) { m_login = login; }
    // IDKASJERA.
    int Id() const { return m_id; }
    void SetId(int id) { m_id = id; }

    bool IsDeleted() const { return m_deleted.value_or(0) == 1; }
    bool IsAdministrator() const { return m_id == kAdministratorId; }

    // Whether the typed password opens the account: its form equals the stored
    // one, and an empty password opens an account whose stored form is Null.
    bool CheckPassword(const QString &typed) const;

private:
    QString m_name;
    std::optional<QString> m_password;
    std::optional<int> m_deleted;
    QString m_login;
    int m_id = -1;
};

} // namespace wx::core
