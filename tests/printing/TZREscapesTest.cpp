/*
 * Tests TZREscapes, which keeps one byte string per printer code and fills them from a table
 * chosen by model. The cases compare every model against a golden file, check the default row code
 * by code, and check how setting a code or a model moves between the table and the custom set.
 * They also check PitchCodes, which picks codes by the longest line. The custom set is shared
 * program state, so the fixture resets it after each case.
 */
#include "src/printing/TZREscapes.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

using namespace wx::printing;

namespace {

// Casting to unsigned char keeps bytes above 127 from printing as negative numbers, so golden
// lines hold values 0 to 255 joined by single blanks.
QString decimal(const QByteArray &bytes)
{
    QStringList values;
    for (const char b : bytes)
        values << QString::number(static_cast<unsigned char>(b));
    return values.join(QLatin1Char(' '));
}

// Each int is narrowed to one char, so the tables can be written as plain decimal lists.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// Restores the program's custom set, which the cases change.
class EscapeCodes : public ::testing::Test {
protected:
    // Choosing emNone first empties the codes, and emCustom then keeps those empty codes as the
    // custom set, so the next case starts from a blank custom set.
    void TearDown() override
    {
        TZREscapes blank;
        blank.SetModel(emNone);
        blank.SetModel(emCustom);
    }
};

// One line per model: its ordinal, its name and the four pitch codes in decimal.
TEST_F(EscapeCodes, EveryModelHoldsThePitchCodesOfTheTable)
{
    QFile golden(QStringLiteral(WX_SOURCE_DIR "/tests/printing/golden/escape-models.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // SkipEmptyParts drops the empty piece after the final newline, so the count matches
    // kEscapeModelCount exactly.
    const QStringList expected = QString::fromLatin1(golden.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(expected.size(), kEscapeModelCount);
    for (int model = 0; model < kEscapeModelCount; ++model) {
        // From emNone, so that choosing emCustom keeps the empty codes as its set.
        TZREscapes escapes;
        escapes.SetModel(emNone);
        escapes.SetModel(static_cast<TZREscapeModel>(model));
        // A golden line reads as the ordinal, the name, then the four pitch codes, each after " |
        // ".
        QString line = QString::number(model) + QLatin1Char(' ') + TZREscapes::ModelName(model);
        for (const int code : {ecPica, ecElite, ecCondensedOn, ecCondensedOff})
            line += QStringLiteral(" | ") + decimal(escapes.Code(code));
        // Trimming drops the blank left after the last " | " when the condensed-off code is empty.
        EXPECT_EQ(line.trimmed().toStdString(), expected.at(model).toStdString());
        // No model fills the report or page start and finish codes.
        for (const int code : {ecReportStart, ecReportFinish, ecPageStart, ecPageFinish})
            EXPECT_TRUE(escapes.Code(code).isEmpty()) << model;
    }
}

TEST_F(EscapeCodes, TheDefaultIsTheFullEpsonRow)
{
    const TZREscapes escapes;
    EXPECT_EQ(escapes.Model(), emEpson);
    // The entries are in code order, one per ordinal, and the last four are empty.
    const std::vector<QByteArray> row = {
        bytes({27, 64}),     bytes({12}),         bytes({27, 80}),     bytes({27, 77}), bytes({15}),
        bytes({18}),         bytes({27, 71}),     bytes({27, 72}),     bytes({27, 52}), bytes({27, 53}),
        bytes({27, 45, 49}), bytes({27, 45, 48}), bytes({27, 83, 1}), bytes({27, 84}), bytes({27, 83, 0}),
        bytes({27, 84}),     {},                  {},                  {},              {}};
    for (int code = 0; code < kEscapeCodeCount; ++code)
        EXPECT_EQ(escapes.Code(code), row[code]) << code;
}

TEST_F(EscapeCodes, AChangedCodeMakesTheSetCustomAndTheModelBringsTheTableBack)
{
    TZREscapes escapes;
    // A value that differs from the table turns the set custom, while every other code keeps its
    // table value, as ecReset shows.
    escapes.SetCode(ecBoldOn, bytes({27, 69}));
    EXPECT_EQ(escapes.Model(), emCustom);

    EXPECT_EQ(escapes.Code(ecBoldOn), bytes({27, 69}));
    EXPECT_EQ(escapes.Code(ecReset), bytes({27, 64}));

    // Choosing a model reloads its table and discards the custom bold code.
    escapes.SetModel(emEpson);
    EXPECT_EQ(escapes.Code(ecBoldOn), bytes({27, 71}));
}

TEST_F(EscapeCodes, AnUnchangedCodeKeepsTheModelAndCodesAreCutTo32Bytes)
{
    TZREscapes escapes;
    // Writing the value a code already holds leaves the model as it was.
    escapes.SetCode(ecPica, bytes({27, 80}));
    EXPECT_EQ(escapes.Model(), emEpson);

    // A 40-byte code is stored as its first 32 bytes.
    escapes.SetCode(ecReset, QByteArray(40, 'x'));
    EXPECT_EQ(escapes.Code(ecReset), QByteArray(32, 'x'));
}

TEST_F(EscapeCodes, ChoosingCustomKeepsTheCurrentCodesAsTheCustomSet)
{
    TZREscapes escapes;
    escapes.SetModel(emOlympia);
    // Switching to emCustom keeps Olympia's codes, and Assign then copies both the model and those
    // codes.
    escapes.SetModel(emCustom);
    EXPECT_EQ(escapes.Code(ecCondensedOn), bytes({27, 77}));

    TZREscapes assigned;
    assigned.Assign(escapes);
    EXPECT_EQ(assigned.Model(), emCustom);
    EXPECT_EQ(assigned.Code(ecCondensedOff), bytes({27, 80}));
}

struct PitchCase {
    int longestLine;
    QByteArray codes;
};

TEST_F(EscapeCodes, ThePitchFollowsTheLongestLine)
{
    TZREscapes epson;
    // Each boundary is tested on both sides: the first code changes at 80/81 and again at 137/138,
    // and the final byte changes once at 96/97, so 0 counts as the narrowest width.
    const PitchCase cases[] = {
        {0, bytes({27, 80, 18})},  {80, bytes({27, 80, 18})},  {81, bytes({27, 77, 18})},
        {96, bytes({27, 77, 18})}, {97, bytes({27, 80, 15})},  {137, bytes({27, 80, 15})},
        {138, bytes({27, 77, 15})},
    };
    for (const PitchCase &c : cases)
        EXPECT_EQ(PitchCodes(epson, c.longestLine), c.codes) << c.longestLine;
}

TEST_F(EscapeCodes, NoneAndAModelWithoutPitchCodesSendNothing)
{
    // One setting stands for no printer and the other for a model whose pitch codes are empty;
    // neither yields pitch bytes at any width.
    for (const int setting : {1, 93}) {
        TZREscapes escapes;
        escapes.SetModel(TZREscapes::ModelFromSetting(setting));
        for (const int width : {40, 90, 120, 200})
            EXPECT_TRUE(PitchCodes(escapes, width).isEmpty()) << setting << " " << width;
    }
    // Setting 104 maps to emEpson.
    EXPECT_EQ(TZREscapes::ModelFromSetting(104), emEpson);
}

} // namespace
