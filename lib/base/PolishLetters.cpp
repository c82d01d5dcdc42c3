/*
 * Converts text for a text printer by first encoding it as code page 1250 and then remapping the
 * 18 Polish-letter bytes through a table chosen by code page index. Each target table lists its
 * bytes in the order of kWindows1250, so entry i of the source table and entry i of a target table
 * name the same letter. The current printer code page lives in one atomic shared by all threads.
 * The one-argument ConvertPolishLetters reads it at each call.
 */
#include "lib/base/PolishLetters.h"

#include "lib/base/CodePage1250.h"

#include <array>
#include <atomic>

namespace wx {

namespace {

constexpr int kLetterCount = 18;
using LetterBytes = std::array<unsigned char, kLetterCount>;

// Source letters "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ" (U+0105 U+0107 U+0119 U+0142 U+0144 U+00F3
// U+015B U+017A U+017C U+0104 U+0106 U+0118 U+0141 U+0143 U+00D3 U+015A U+0179 U+017B)
// as code page 1250 bytes; every target table lists the same letters in this order.
constexpr LetterBytes kWindows1250 = {
    0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF,
    0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF};

constexpr LetterBytes kCp852 = {
    0xA5, 0x86, 0xA9, 0x88, 0xE4, 0xA2, 0x98, 0xAB, 0xBE,
    0xA4, 0x8F, 0xA8, 0x9D, 0xE3, 0xE0, 0x97, 0x8D, 0xBD};
constexpr LetterBytes kMazovia = {
    0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7,
    0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1};
constexpr LetterBytes kNoPolish = {
    'a', 'c', 'e', 'l', 'n', 'o', 's', 'z', 'z',
    'A', 'C', 'E', 'L', 'N', 'O', 'S', 'Z', 'Z'};
constexpr LetterBytes kIso8859_2 = {
    0xB1, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0xB6, 0xBC, 0xBF,
    0xA1, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0xA6, 0xAC, 0xAF};

// Index 3 (Windows 1250) and any unknown index get nullptr, which ConvertPolishLetters takes as
// leaving the code page 1250 bytes unchanged.
const LetterBytes *targetLetters(int codePage)
{
    switch (codePage) {
    case kCodePage852: return &kCp852;
    case kCodePageMazovia: return &kMazovia;
    case kCodePageNoPolish: return &kNoPolish;
    case kCodePageIso8859_2: return &kIso8859_2;
    default: return nullptr;
    }
}

// Starts at 3, so text goes out unconverted until a printing entry point sets the code page.
std::atomic<int> g_currentPrinterCodePage{kCodePageWindows1250};

} // namespace

QStringList printerCodePageNames()
{
    return {QStringLiteral("Latin 2 (852)"), QStringLiteral("Mazovia"),
            QStringLiteral("Bez polskich znaków"), QStringLiteral("Bez konwersji (Windows 1250)"),
            QStringLiteral("8859-2")};
}

int currentPrinterCodePage()
{
    return g_currentPrinterCodePage.load();
}

void setCurrentPrinterCodePage(int codePage)
{
    g_currentPrinterCodePage.store(codePage);
}

QByteArray ConvertPolishLetters(const QString &text, int codePage)
{
    QByteArray bytes = toCp1250(text);
    const LetterBytes *target = targetLetters(codePage);
    if (!target)
        return bytes;
    // The map starts as the identity, so every byte other than the 18 source letters passes
    // through unchanged. For example, with index 0, map[0xB9] becomes 0xA5, the first entry of
    // kCp852.
    std::array<unsigned char, 256> map;
    for (int b = 0; b < 256; ++b)
        map[b] = static_cast<unsigned char>(b);
    for (int i = 0; i < kLetterCount; ++i)
        map[kWindows1250[i]] = (*target)[i];
    for (char &byte : bytes)
        byte = static_cast<char>(map[static_cast<unsigned char>(byte)]);
    return bytes;
}

QByteArray ConvertPolishLetters(const QString &text)
{
    return ConvertPolishLetters(text, currentPrinterCodePage());
}

} // namespace wx
