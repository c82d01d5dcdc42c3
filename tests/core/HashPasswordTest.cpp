#include "src/core/login/HashPassword.h"

#include <gtest/gtest.h>

using wx::core::HashPassword;

namespace {

struct HashCase {
    const char *password;
    const char *stored;
};

// Worked out independently: SHA-1 of the cp1250 bytes of password + reversed
// password, upper-case hex, the whole text reversed.
const HashCase kCases[] = {
    {"80716", "7B1A67CCD88D7C97080AAA1641D93A3E848EBD92"},
    {"", "90708DFA09810659FEFB5523D0B4B6E5EE3A93AD"},
    {"abc", "24B7E908B23A053666366CA1EFDCD442A34F98DA"},
    {"ADMIN", "522ADDCF911D936F7AAEF95097E872BAA88A862B"},
    // Polish letters are hashed as their code page 1250 bytes, not as UTF-8.
    {"Łódź1", "D934C7B4C60696031BBC4E3F89BBA1B4D19BC7B3"},
};

TEST(HashPasswordTest, GivesTheStoredFormOfKnownPasswords)
{
    for (const HashCase &c : kCases) {
        const QString hash = HashPassword(QString::fromUtf8(c.password));
        EXPECT_EQ(hash, QString::fromLatin1(c.stored)) << c.password;
        EXPECT_EQ(hash.size(), wx::core::kPasswordHashLength) << c.password;
    }
}

TEST(HashPasswordTest, LetterCaseCounts)
{
    EXPECT_NE(HashPassword("Abc"), HashPassword("abc"));
    EXPECT_EQ(HashPassword("abc"), HashPassword(QStringLiteral("abc")));
}

} // namespace
