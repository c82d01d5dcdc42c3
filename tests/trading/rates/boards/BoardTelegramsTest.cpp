// Every byte the boards get from the sample table, against golden files, and
// the value rules on their edge cases.

#include "BoardSamples.h"
#include "src/trading/rates/boards/HadesBoard.h"
#include "src/trading/rates/boards/PezetTelegram.h"
#include "src/trading/rates/boards/TTablicaNautica.h"
#include "src/trading/rates/boards/TextBoardFile.h"
#include "support/PinnedRegionalSettings.h"

#include <gtest/gtest.h>

using namespace wx::trading;
using wx::test::BoardGolden;
using wx::test::SampleBoardRows;

namespace {

// The pinned regional settings keep the output from depending on the machine's locale. The one-row
// check shows each rate printed with six decimals and a point, whatever decimals the row carries
// (4 here), with the fields joined by commas and the line ended by CR LF.
TEST(BoardFiles, TheTextBoardFileHasSixDecimalsWithAPointAndCrLf)
{
    PinnedRegionalSettings polish;
    EXPECT_EQ(TextBoardBytes(SampleBoardRows()), BoardGolden("text-board.txt"));
    EXPECT_EQ(TextBoardBytes({{QStringLiteral("EUR"), 1, 1, 4.3125, 4.3525, 4}}), QByteArray("EUR,4.312500,4.352500\r\n"));
}

TEST(BoardFiles, HadesFillsTheLinesAfterTheRatesWithTheEmptyLineAndCutsRowsBeyondThem)
{
    PinnedRegionalSettings polish;
    // The same settings object is reused for both golden files. The first pass pads with a format
    // and 7 lines for the 5 sample rows. The second pass has no format and only 3 lines, so rows 4
    // and 5 are cut.
    BoardIniSettings settings;
    settings.format = QStringLiteral("##0.0000");
    settings.lines = 7;
    EXPECT_EQ(HadesFileBytes(SampleBoardRows(), settings), BoardGolden("hades-format.txt"));
    settings.format.clear();
    settings.lines = 3;
    EXPECT_EQ(HadesFileBytes(SampleBoardRows(), settings), BoardGolden("hades-plain.txt"));

    // 24 lines for 10 currencies: 14 empty lines after the rates.
    BoardRows ten;
    for (int i = 0; i < 10; ++i)
        ten << BoardRow{QStringLiteral("C%1").arg(i), i + 1, 1, 1.5, 1.6, 2};
    settings.lines = 24;
    // The file is split on LF only, so every line keeps its trailing CR, and the bytes after the
    // last CR LF form one more, empty element.
    const QList<QByteArray> lines = HadesFileBytes(ten, settings).split('\n');
    // This is 1 leading element, 24 board lines and 1 empty tail, which gives 26.
    ASSERT_EQ(lines.size(), 26); // "#013", 24 lines, the empty text after the last CR LF
    // Elements 1 to 10 hold the ten rates. With no format, 1.5 has three characters and is padded
    // with '*' to seven.
    EXPECT_EQ(lines.at(10), QByteArray("****1.5 ****1.6\r"));
    // Elements 11 to 24 are the 24 − 10 = 14 fill lines, each holding the empty-line text.
    for (int i = 11; i <= 24; ++i)
        EXPECT_EQ(lines.at(i), QByteArray("****** ******\r")) << i;
}

TEST(BoardFiles, HadesValuesArePaddedToSevenWithAPointAndToSixWithout)
{
    // Without a format, a value with a point is padded to seven characters and one without a point
    // to six. Longer text such as 1234567.5 is kept whole, and 0.5 loses its leading zero, which
    // gives "*****.5".
    const struct {
        double rate;
        const char *format;
        const char *value;
    } cases[] = {
        {4.31, "", "***4.31"},         {5, "", "*****5"},           {1234567.5, "", "1234567.5"},
        {4.3125, "##0.0000", "*4.3125"}, {250, "##0", "***250"},      {0.5, "", "*****.5"},
        {1.087512, "", "1.087512"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HadesValue(c.rate, QString::fromLatin1(c.format)), QString::fromLatin1(c.value)) << c.rate;
}

TEST(BoardFiles, TheNauticaTelegramKeepsItsPaddingAndGrowsWithTheRows)
{
    EXPECT_EQ(TTablicaNautica::Telegram(SampleBoardRows(), QDate(2024, 3, 5)), BoardGolden("nautica.txt"));
    const struct {
        double rate;
        const char *value;
    } cases[] = {{4.5, "4.50***"}, {4.3125, "4.3125*"}, {100, "100.00*"}, {1234.56789, "1234.56"}, {0, "0.00***"}};
    for (const auto &c : cases)
        EXPECT_EQ(TTablicaNautica::Value(c.rate), QString::fromLatin1(c.value)) << c.rate;

    // Far beyond the 56 rows a fixed 1024-byte buffer held.
    BoardRows many;
    for (int i = 0; i < 120; ++i)
        many << BoardRow{QStringLiteral("C%1").arg(i), i + 1, 1, 4.5, 100, 2};
    const QByteArray telegram = TTablicaNautica::Telegram(many, QDate(2024, 3, 5));
    // The telegram has 13 leading bytes, then 18 per row: 'A', seven value characters and CR for
    // buy, and the same with 'B' for sell.
    EXPECT_EQ(telegram.size(), 13 + 120 * 18);
    EXPECT_TRUE(telegram.endsWith("A4.50***\rB100.00*\r"));
}

class PezetTelegrams : public ::testing::Test {
protected:
    // Concatenates one telegram per sample row, each given rate texts made by PezetRateText, so
    // every golden file covers all five rows.
    QByteArray all(const PezetOptions &options) const
    {
        QByteArray bytes;
        for (const BoardRow &row : SampleBoardRows())
            bytes += PezetTelegram(row.position, PezetRateText(row.buy), PezetRateText(row.sell), options);
        return bytes;
    }
    PinnedRegionalSettings m_polish;
};

TEST_F(PezetTelegrams, EveryKindMatchesItsGoldenBytes)
{
    // Kinds 0 to 6 are checked with both signals off, one golden file each.
    for (int kind = 0; kind <= 6; ++kind)
        EXPECT_EQ(all({kind, false, false}), BoardGolden(QStringLiteral("pezet-kind%1.bin").arg(kind))) << kind;
    EXPECT_EQ(all({2, true, true}), BoardGolden(QStringLiteral("pezet-kind2-signals.bin")));
    // The four-digit board ignores the signals.
    EXPECT_EQ(all({0, true, true}), BoardGolden(QStringLiteral("pezet-kind0.bin")));
}

TEST_F(PezetTelegrams, TheDigitBeforeThePointCarriesTheFlagAndAFourDigitBoardDropsTheLastDigit)
{
    // Copies the fixed cell array into a QByteArray so that a mismatch prints its bytes.
    const auto cells = [](const char *text, int kind) {
        const PezetCells c = PezetCellsOf(QString::fromLatin1(text), kind);
        return QByteArray(reinterpret_cast<const char *>(c.data()), int(c.size()));
    };
    EXPECT_EQ(cells("4,31", 0), QByteArray("\x0F\x0F\x14\x03\x01", 5));
    EXPECT_EQ(cells("4.3125", 0), QByteArray("\x14\x03\x01\x02\x05", 5));
    EXPECT_EQ(cells("-1,5", 1), QByteArray("\x0F\x0F\x0E\x11\x05", 5));
    // Six digits go into five cells.
    EXPECT_EQ(cells("123456", 1), QByteArray("\x01\x03\x04\x05\x06", 5)) << "more digits than cells: C1 is overwritten";
    EXPECT_EQ(cells("4,3 ", 0), QByteArray("\x0F\x0F\x14\x03\x0F", 5));
    EXPECT_EQ(cells("4,3 ", 1), QByteArray("\x0F\x0F\x0F\x14\x03", 5)) << "a final blank counts only on kind 0";

    // Kind 0 examples: buy 4.31 gives 0F 14 03 01, buy 4.3125 gives 14 03 01 02.
    EXPECT_EQ(PezetTelegram(1, QStringLiteral("4,31"), QStringLiteral("4,3125"), {}).mid(1, 8),
              QByteArray("\x0F\x14\x03\x01\x14\x03\x01\x02", 8));
    // The rate text uses a comma and is cut to six characters, not rounded: 123.45678 gives
    // "123,45" and 0.012345 gives "0,0123".
    EXPECT_EQ(PezetRateText(123.45678), QStringLiteral("123,45"));
    EXPECT_EQ(PezetRateText(0.012345), QStringLiteral("0,0123"));
}

} // namespace
