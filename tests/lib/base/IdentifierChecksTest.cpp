/*
 * Checks the identifier rules of wx against tables of texts: PESEL and NIP checksums, the identity
 * card number, an upper-case alphanumeric test and input masks. Each table goes through one helper
 * that turns the UTF-8 text into a QString, calls the check and names the failing text.
 */
#include "lib/base/IdentifierChecks.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *text; // UTF-8
    bool valid;
};

// Takes any check with the QString-to-bool shape, so the three single-text rules share it; the
// input mask needs two texts and has its own loop.
void expectAll(bool (*check)(const QString &), std::initializer_list<Case> cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(check(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(IdentifierChecks, Pesel)
{
    // 10000000009 holds because the first digit weighs 1, the sum is 1, and 10 minus the sum's
    // last digit gives the check digit 9. The all-zero number passes the sum as well.
    expectAll(wx::IsPeselChecksumValid, {
                                            {"10000000009", true},
                                            {"10000000008", false},
                                            {"44051401359", true},
                                            {"44051401358", false},
                                            {"00000000000", true},
                                            {"4405140135", false},   // too short
                                            {"440514013590", false}, // too long
                                            {"1000000000A", false},  // a letter is no digit
                                            {"A0000000009", false},
                                            {"", false},
                                        });
}

TEST(IdentifierChecks, IdentityCard)
{
    // Three capitals come first, then the check digit, then five digits. For ABA300000 the letters
    // count A=10 and B=11, weighted 7, 3 and 1, giving 113, and its last digit 3 is the check
    // digit, so ABA400000 fails.
    expectAll(wx::IsValidIdCardNumber, {
                                           {"ABA300000", true},
                                           {"ABA400000", false},
                                           {"ABS123456", true},
                                           {"aba300000", false}, // lower-case letters
                                           {"AB1300000", false},
                                           {"ABA30000X", false},
                                           {"ABA30000", false},
                                           {"ABA3000000", false},
                                       });
}

TEST(IdentifierChecks, UpperAlphaNumeric)
{
    // Capitals and digits pass and the empty text passes; a space, a lower-case letter or a Polish
    // capital fails.
    expectAll(wx::IsUpperAlphaNumeric, {
                                           {"", true},
                                           {"AB1234567", true},
                                           {"ab1234567", false},
                                           {"AB 123", false},
                                           {"ŁÓDŹ1", false},
                                       });
}

TEST(IdentifierChecks, Nip)
{
    // 1000000006 holds because the first digit weighs 6 and the sum, 6, modulo 11 must equal the
    // last digit.
    expectAll(wx::IsValidNip, {
                                  {"1000000006", true},
                                  {"1000000007", false},
                                  {"5261040828", true},
                                  {"5261040827", false},
                                  {"0000000000", true},
                                  {"100000000", false},
                                  {"10000000066", false},
                                  {"526-104-08", false}, // not digits: invalid, no exception
                                  {"52610408 8", false},
                                  {"3000000000", false}, // sum 18 mod 11 = 7 != 0
                              });
    // A remainder of 10 is never valid: 5*2 = 10 with any check digit.
    for (char last = '0'; last <= '9'; ++last)
        EXPECT_FALSE(wx::IsValidNip(QStringLiteral("020000000") + QLatin1Char(last)));
}

TEST(IdentifierChecks, InputMask)
{
    struct MaskCase {
        const char *value;
        const char *mask;
        bool matches;
    };
    // In a mask # takes a digit, 0 a letter or digit, @ any letter of code page 1250, A an
    // upper-case and a a lower-case letter, and * any character. Any other character must match
    // itself, and the value must be as long as the mask.
    const MaskCase cases[] = {
        {"00-950", "##-###", true},  {"00 950", "##-###", false}, {"00-95", "##-###", false},
        {"", "", true},              {"a1", "00", true},          {"ł1", "00", true},
        {"-1", "00", false},         {"Ż", "@", true},            {"1", "@", false},
        {"Ą", "A", true},            {"ą", "A", false},           {"ą", "a", true},
        {"Q", "a", false},           {"%", "*", true},            {"AB-1", "AB-#", true},
        {"AC-1", "AB-#", false},     {"Я", "@", false}, // not a letter of code page 1250
    };
    for (const MaskCase &c : cases)
        EXPECT_EQ(wx::MatchesInputMask(QString::fromUtf8(c.value), QString::fromUtf8(c.mask)), c.matches)
            << c.value << " / " << c.mask;
}

} // namespace
