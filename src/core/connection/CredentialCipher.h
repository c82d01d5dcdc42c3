#pragma once
// The encipherment of the user name and password in the connection file.
//
// Enciphering pads the value at the front with the byte 255 to 40 characters,
// runs the code page 1250 bytes through RC4 keyed by the SHA-1 digest of the
// cipher key text, and writes the result with TStringClass::XorHexEncode under
// the hex key text: 80 lower-case hexadecimal digits. Deciphering runs the same
// steps backwards and drops every byte 255, so a value holding that byte
// (the character U+02D9 in code page 1250) loses it.
//
// The key texts are machine settings (registry::MachineSettings); neither they
// nor a value may appear in the log or a message.

#include <QString>

#include <stdexcept>

namespace wx::registry {
class MachineSettings;
}

namespace wx::core {

// A value the cipher cannot store unchanged. The message never holds the value.
class CredentialError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CredentialCipher {
public:
    enum class Direction { Encipher, Decipher };

    // The longest value the connection file can hold.
    static constexpr int kMaxLength = 40;

    CredentialCipher(QString cipherKey, QString hexKey);
    // With the key texts of the machine settings.
    static CredentialCipher fromSettings(const registry::MachineSettings &settings);

    // Both directions in one routine, as the file format was defined.
    // Enciphering throws CredentialError for a value longer than kMaxLength
    // characters or with characters code page 1250 cannot hold, instead of
    // cutting or changing it. Deciphering never throws: a pair of digits that is
    // not hexadecimal reads as the byte 32 before the XOR.
    QString Crypt(const QString &value, Direction direction) const;

    QString encipher(const QString &value) const { return Crypt(value, Direction::Encipher); }
    QString decipher(const QString &hexText) const { return Crypt(hexText, Direction::Decipher); }

private:
    QString m_cipherKey;
    QString m_hexKey;
};

} // namespace wx::core
