#include "src/core/connection/CredentialCipher.h"

#include "lib/base/CodePage1250.h"
#include "platform/registry/MachineSettings.h"
#include "support/QtPrinters.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using wx::core::CredentialCipher;
using wx::core::CredentialError;

namespace {

// The key texts the program has always used.
CredentialCipher standardCipher()
{
    return CredentialCipher(QStringLiteral("Amber Crest"), QStringLiteral("Quintex"));
}

TEST(CredentialCipher, MatchesFilesWrittenByEarlierInstallations)
{
    // Computed independently: 34 bytes 255 and "SYSDBA", RC4 keyed by SHA-1 of
    // "Amber Crest", each byte XOR "Quintex" in turn.
    const struct {
        const char *plain;
        const char *hex;
    } cases[] = {
        {"SYSDBA", "90eff6fd89ad4fe1b1bbaecf158f47342673749ae191a65883b753480aebec5ce5d4e5d3df5a8436"},
        {"quillrose", "90eff6fd89ad4fe1b1bbaecf158f47342673749ae191a65883b753480aebecd26f42dae6fe71b512"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(standardCipher().encipher(QString::fromUtf8(c.plain)), QString::fromLatin1(c.hex)) << c.plain;
        EXPECT_EQ(standardCipher().decipher(QString::fromLatin1(c.hex)), QString::fromUtf8(c.plain)) << c.plain;
    }
}

TEST(CredentialCipher, EveryValueOfUpTo40CharactersRoundTripsAs80LowerCaseHexDigits)
{
    const QString values[] = {
        QString(),
        QStringLiteral("a"),
        QStringLiteral("SYSDBA"),
        QStringLiteral("Zażółć gęślą jaźń"),
        QStringLiteral("hasło z odstępem i znakami !@#$%^&*()=;"),
        QString(40, QChar('x')),
        QStringLiteral("0123456789012345678901234567890123456789"),
    };
    const QRegularExpression hexDigits(QStringLiteral("^[0-9a-f]{80}$"));
    for (const QString &value : values) {
        const QString hex = standardCipher().encipher(value);
        EXPECT_TRUE(hexDigits.match(hex).hasMatch()) << value.toStdString() << " -> " << hex.toStdString();
        EXPECT_EQ(standardCipher().decipher(hex), value);
        // Files edited by hand may hold upper-case digits.
        EXPECT_EQ(standardCipher().decipher(hex.toUpper()), value);
    }
}

TEST(CredentialCipher, TheByte255IsPaddingAndIsLostInsideAValue)
{
    const QChar byte255 = wx::fromCp1250(QByteArray(1, char(0xFF))).at(0);
    const QString value = QStringLiteral("ab") + byte255 + QStringLiteral("cd");
    EXPECT_EQ(standardCipher().decipher(standardCipher().encipher(value)), QStringLiteral("abcd"));
}

TEST(CredentialCipher, RefusesWhatTheFileCannotHoldWithoutShowingTheValue)
{
    const QString refused[] = {
        QString(41, QChar('p')),
        QStringLiteral("sekret-ąę-") + QString(35, QChar('x')),
        QStringLiteral("sekret\u4E2D"), // not in code page 1250
    };
    for (const QString &value : refused) {
        try {
            standardCipher().encipher(value);
            ADD_FAILURE() << "accepted " << value.toStdString();
        } catch (const CredentialError &e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_FALSE(message.contains(QStringLiteral("sekret"))) << message.toStdString();
            EXPECT_FALSE(message.contains(QStringLiteral("ppp"))) << message.toStdString();
        }
    }
}

TEST(CredentialCipher, APairThatIsNotHexadecimalReadsAsTheByte32)
{
    const QString hex = standardCipher().encipher(QStringLiteral("SYSDBA"));
    for (const char *bad : {"zz", "g0", " 1", "-+"}) {
        QString damaged = hex;
        damaged.replace(70, 2, QString::fromLatin1(bad));
        QString asSpace = hex;
        asSpace.replace(70, 2, QStringLiteral("20"));
        EXPECT_EQ(standardCipher().decipher(damaged), standardCipher().decipher(asSpace)) << bad;
        EXPECT_NE(standardCipher().decipher(damaged), QStringLiteral("SYSDBA")) << bad;
    }
    // Nothing readable at all still deciphers, to some text.
    EXPECT_NO_THROW(standardCipher().decipher(QStringLiteral("not hexadecimal at all")));
}

TEST(CredentialCipher, TheKeyTextsComeFromTheMachineSettings)
{
    const CredentialCipher other(QStringLiteral("inny klucz"), QStringLiteral("Quintex"));
    const QString hex = other.encipher(QStringLiteral("SYSDBA"));
    EXPECT_NE(hex, standardCipher().encipher(QStringLiteral("SYSDBA")));
    EXPECT_NE(standardCipher().decipher(hex), QStringLiteral("SYSDBA"));
    EXPECT_EQ(other.decipher(hex), QStringLiteral("SYSDBA"));

    const wx::registry::MachineSettings defaults(QStringLiteral("/nonexistent/registry.ini"));
    EXPECT_EQ(CredentialCipher::fromSettings(defaults).encipher(QStringLiteral("SYSDBA")),
              standardCipher().encipher(QStringLiteral("SYSDBA")));
}

} // namespace
