#pragma once
// Checks of Polish identifiers and of texts against an input mask. Pure functions:
// true when the text is valid, never an exception.

#include <QString>

namespace wx {

// PESEL: 11 digits whose last is the check digit of the weights 1,3,7,9,1,3,7,9,1,3.
bool IsPeselChecksumValid(const QString &pesel);
// Identity card: three capitals A-Z, then six digits; the fourth character is the
// check digit of the weights 7,3,1 (letters A=10..Z=35) and 7,3,1,7,3 (digits 5-9).
bool IsValidIdCardNumber(const QString &number);
// Only 0-9 and A-Z (an empty text passes); passport numbers.
bool IsUpperAlphaNumeric(const QString &text);
// NIP: 10 digits; the weighted sum (6,5,7,2,3,4,5,6,7) modulo 11 equals the last digit.
bool IsValidNip(const QString &nip);
// Same length, position by position: "#" a digit, "0" a letter or digit, "@" a
// letter, "A" an upper-case letter, "a" a lower-case letter, "*" anything, any other
// mask character itself. Letters are those of code page 1250 (Polish letters count).
bool MatchesInputMask(const QString &value, const QString &mask);

} // namespace wx
