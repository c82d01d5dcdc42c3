/*
 * Checks Polish PESEL, identity-card and NIP numbers by their weighted check digits, and matches
 * text against an input mask. All of it rests on plain ASCII digit and letter tests; mask letters
 * are those that code page 1250 holds.
 */
#include "lib/base/IdentifierChecks.h"

#include "lib/base/CodePage1250.h"

#include <array>

namespace wx {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int digitValue(QChar c)
{
    // Meaningful only after isDigit.
    return c.unicode() - '0';
}

bool isUpperAsciiLetter(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool allDigits(const QString &text)
{
    for (QChar c : text)
        if (!isDigit(c))
            return false;
    return true;
}

// A letter that code page 1250 holds.
bool isCodePageLetter(QChar c)
{
    if (!c.isLetter())
        return false;
    const QString single(c);
    // A letter counts as held when converting it to code page 1250 and back returns the same
    // character.
    return fromCp1250(toCp1250(single)) == single;
}

bool matchesMaskChar(QChar value, QChar mask)
{
    switch (mask.unicode()) {
    case '#': return isDigit(value);
    case '0': return isDigit(value) || isCodePageLetter(value);
    case '@': return isCodePageLetter(value);
    case 'A': return isCodePageLetter(value) && value == value.toUpper();
    case 'a': return isCodePageLetter(value) && value == value.toLower();
    case '*': return true;
    default: return value == mask;
    }
}

} // namespace

bool IsPeselChecksumValid(const QString &pesel)
{
    if (pesel.size() != 11 || !allDigits(pesel))
        return false;
    constexpr std::array<int, 10> kWeights{1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += kWeights[i] * digitValue(pesel[i]);
    // A sum of 101 needs the check digit (10 - 1) % 10 = 9; a sum of 100 needs 0.
    return digitValue(pesel[10]) == (10 - sum % 10) % 10;
}

bool IsValidIdCardNumber(const QString &number)
{
    if (number.size() != 9)
        return false;
    for (int i = 0; i < 3; ++i)
        if (!isUpperAsciiLetter(number[i]))
            return false;
    for (int i = 3; i < 9; ++i)
        if (!isDigit(number[i]))
            return false;
    // Subtracting 55 maps 'A' (65) to 10 and 'Z' (90) to 35.
    auto letter = [&](int i) { return number[i].unicode() - 55; };
    auto digit = [&](int i) { return digitValue(number[i]); };
    const int sum = 7 * letter(0) + 3 * letter(1) + letter(2) + 7 * digit(4) + 3 * digit(5) + digit(6) + 7 * digit(7)
                    + 3 * digit(8);
    // The check digit at index 3 has no weight of its own. For ABA300000 the sum is 7·10 + 3·11 +
    // 10 = 113, so index 3 must hold 3.
    return digit(3) == sum % 10;
}

bool IsUpperAlphaNumeric(const QString &text)
{
    for (QChar c : text)
        if (!isDigit(c) && !isUpperAsciiLetter(c))
            return false;
    return true;
}

bool IsValidNip(const QString &nip)
{
    if (nip.size() != 10 || !allDigits(nip))
        return false;
    constexpr std::array<int, 9> kWeights{6, 5, 7, 2, 3, 4, 5, 6, 7};
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += kWeights[i] * digitValue(nip[i]);
    const int check = sum % 11;
    // A remainder of 10 has no single check digit and is refused; a sum of 123 leaves 2, which
    // must be the last digit.
    return check != 10 && check == digitValue(nip[9]);
}

bool MatchesInputMask(const QString &value, const QString &mask)
{
    if (value.size() != mask.size())
        return false;
    for (int i = 0; i < value.size(); ++i)
        if (!matchesMaskChar(value[i], mask[i]))
            return false;
    return true;
}

} // namespace wx
