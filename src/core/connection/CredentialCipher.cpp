#include "src/core/connection/CredentialCipher.h"

#include "lib/base/CodePage1250.h"
#include "lib/base/StringClass.h"
#include "platform/registry/MachineSettings.h"

#include <QCryptographicHash>

#include <array>
#include <utility>

namespace wx::core {

namespace {

// The byte 255 of code page 1250 that pads a value to its full length.
constexpr QChar kPadChar(0x02D9);

// RC4 over the bytes with the given key. The cipher is symmetric, so one
// function serves both directions. RC4 is written out here (SHA-1 comes from
// QCryptographicHash) because OpenSSL offers RC4 only through its legacy
// provider, which a machine need not have installed.
QByteArray rc4(const QByteArray &key, const QByteArray &data)
{
    std::array<quint8, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[i] = quint8(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + quint8(key[i % key.size()])) & 0xFF;
        std::swap(s[i], s[j]);
    }
    QByteArray out(data.size(), Qt::Uninitialized);
    for (qsizetype n = 0, i = 0, j = 0; n < data.size(); ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        out[n] = char(quint8(data[n]) ^ s[(s[i] + s[j]) & 0xFF]);
    }
    return out;
}

} // namespace

CredentialCipher::CredentialCipher(QString cipherKey, QString hexKey)
    : m_cipherKey(std::move(cipherKey)), m_hexKey(std::move(hexKey))
{
}

CredentialCipher CredentialCipher::fromSettings(const registry::MachineSettings &settings)
{
    return CredentialCipher(settings.credentialCipherKey(), settings.credentialHexKey());
}

QString CredentialCipher::Crypt(const QString &value, Direction direction) const
{
    const QByteArray rc4Key = QCryptographicHash::hash(toCp1250(m_cipherKey), QCryptographicHash::Sha1);
    if (direction == Direction::Encipher) {
        if (value.size() > kMaxLength)
            throw CredentialError(QStringLiteral("Nazwa użytkownika i hasło bazy danych mogą mieć najwyżej %1 znaków.")
                                      .arg(kMaxLength)
                                      .toStdString());
        if (fromCp1250(toCp1250(value)) != value)
            throw CredentialError(
                QStringLiteral("Nazwa użytkownika lub hasło bazy danych zawiera znaki spoza strony kodowej 1250.")
                    .toStdString());
        const QByteArray padded = toCp1250(StringClass.PadLeft(value, kPadChar, kMaxLength));
        // Every byte survives the trip through code page 1250 text unchanged.
        return StringClass.XorHexEncode(m_hexKey, fromCp1250(rc4(rc4Key, padded)));
    }
    const QByteArray enciphered = toCp1250(StringClass.XorHexDecode(m_hexKey, value));
    return StringClass.RemoveChar(fromCp1250(rc4(rc4Key, enciphered)), kPadChar);
}

} // namespace wx::core
