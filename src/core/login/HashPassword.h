#pragma once
// The form passwords are stored and compared in (KASJERZY.HASLO): 40 characters.

#include <QString>

namespace wx::core {

// The SHA-1 digest of the password's code page 1250 bytes followed by the same
// password reversed, as 40 upper-case hexadecimal digits in digest order, and that
// text reversed as a whole. Equal passwords always give equal texts.
QString HashPassword(const QString &password);

// Length of a stored password hash.
inline constexpr int kPasswordHashLength = 40;

} // namespace wx::core
