#include "src/core/login/TUser.h"

#include "src/core/login/HashPassword.h"

namespace wx::core {

bool TUser::CheckPassword(const QString &typed) const
{
    if (!m_password)
        return typed.isEmpty();
    return HashPassword(typed) == *m_password;
}

} // namespace wx::core
