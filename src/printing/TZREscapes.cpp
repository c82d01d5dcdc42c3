/*
 * Keeps the printer control codes of each printer model and picks the pitch codes for raw text
 * prints. A shared table, built once from the pitch rows plus the extra Epson codes, holds one
 * code set per model. Each TZREscapes copies the set of its model and reads codes by index.
 * Changing a code, or selecting emCustom, writes the object's whole set into the shared custom
 * row, which therefore holds the last set written that way. PitchCodes reads an object's pitch
 * codes for a given line length.
 */
#include "src/printing/TZREscapes.h"

#include <vector>

namespace wx::printing {

namespace {

using Bytes = std::vector<int>;

// One row per group of models that share the same pitch codes; an empty list means no code is sent
// for that pitch.
struct PitchRow {
    std::vector<TZREscapeModel> models;
    Bytes pica, elite, condensedOn, condensedOff;
};

// The only codes the program sends, per model.
const std::vector<PitchRow> &pitchRows()
{
    // A model in no row keeps all its codes empty; emCustom, emNone and emPanasonicE708 are listed
    // with empty codes only.
    static const std::vector<PitchRow> rows = {
        {{emCustom, emNone, emPanasonicE708}, {}, {}, {}, {}},
        {{emEpson}, {27, 80}, {27, 77}, {15}, {18}},
        {{emCanonF60, emEpsonCR420, emEpsonEX800, emEpsonFXSeries, emEpsonGQ3500, emEpsonHS80, emEpsonJX80, emEpsonLQSeries, emEpsonLQ2550, emEpsonLXSeries, emEpsonLettertype, emEpsonMXSeries, emEpsonRX80, emEpsonSQ2000, emHPThinkJet, emIBM4216PersonalPageprinter, emIBMColorJetPrinter, emIBMPCCompact, emIBMPCConvert, emIBMPCGraphics, emIBMProPrinter, emIBMProPrinter2X24XL, emIBMProPrinterIII, emIBMQuickWriter, emIBMQuietWriterIII, emIBMWheelPrinter, emMannesmanTally, emMannesmanTallyMT85MT86, emMannesmanTallySpirit, emNEC2050, emNEC3500, emNEC3550, emNEC8850, emNECElf350, emNECPinwriter2200, emNECPinwriterP2P33, emNECPinwriterP3, emNECPinwriterP5, emNECPinwriterP6P7, emNECPinwriterP9XL, emNECPinwriterP5200, emOkidata192193, emOkidata82, emOkidata9293, emOkidataMicroline182, emOkidataMicro182Std, emOkidataOkimate20, emOkidataPacemark2410, emPanasonicIXP1080, emPanasonicKXP1090, emPanasonicKXP1091, emPanasonicKXP1092, emStarMicronicsNX10, emStarRadixGemini10X15X, emStarSDSGStarMode}, {}, {}, {15}, {18}},
        {{emCanonLaser, emDiablo1600, emEpsonDXSeries, emNEC3515, emNEC8815, emPanasonic3151, emStarPowertypeWP}, {}, {}, {27, 31, 9}, {27, 31, 13}},
        {{emHPDeskJet, emHPLaserJet, emHPLaserJet8LPI, emHPLaserJetLand, emHPLaserJetLandscape8LPI, emHPLaserJetPort, emHPLaserJetIIEuropA4, emHPLaserJetIILegal, emHPLaserJetIIDLongEdge, emHPLaserJetIIDSEdge}, {}, {}, {27, 40, 115, 49, 54, 46, 54, 72}, {27, 40, 115, 49, 48, 72}},
        {{emHPInkJet2225C}, {}, {}, {15}, {18, 182}},
        {{emHPLaserJet2000, emHPLaserJet500Plus, emHPLaserJetII, emHPLaserJetIID, emHPLaserJetIIP, emHPLaserJetPlus}, {}, {}, {27, 40, 115, 49, 54, 46, 54, 54, 72}, {27, 40, 115, 49, 48, 72}},
        {{emIBMQuietWriterIandII}, {}, {}, {27, 73, 1}, {27, 73, 102}},
        {{emMannesmanTallyMT160}, {}, {}, {27, 91, 54, 119}, {27, 91, 52, 119}},
        {{emNEC7710}, {}, {}, {27, 93, 76}, {29, 93, 72}},
        {{emNEC7730, emNEC8810}, {}, {}, {27, 93, 72}, {27, 93, 76}},
        {{emNEC8023}, {}, {}, {27, 81}, {27, 83}},
        {{emNECElf360}, {}, {}, {27, 93, 76}, {27, 93, 72}},
        {{emNECElf370JR, emNECElf370NEC}, {}, {}, {27, 15}, {27, 83}},
        {{emNECPinwriterP2P32}, {}, {}, {27, 81}, {27, 72}},
        {{emOkidata292293, emOkidata9293Std}, {}, {}, {29}, {30}},
        {{emOkidata82A}, {}, {}, {29}, {27, 48}},
        {{emOkidata84}, {}, {}, {29}, {31}},
        {{emOkidata84Std}, {}, {}, {29}, {}},
        {{emOkidataPacemark2350, emOkidataPace2410Std}, {}, {}, {27, 66}, {27, 54}},
        {{emOlympia, emOlympiaCompactRO}, {}, {}, {27, 77}, {27, 80}},
        {{emStarMicronicsPlus}, {}, {}, {27, 15}, {27, 18}},
        {{emStarPowertypePM}, {}, {}, {27, 66, 3}, {27, 66, 1}},
    };
    return rows;
}

// ModelName indexes this array by the model value, so its order has to follow TZREscapeModel, with
// kEscapeModelCount entries.
const char *const kModelNames[kEscapeModelCount] = {
    "emCustom",
    "emNone",
    "emEpson",
    "emCanonF60",
    "emCanonLaser",
    "emDiablo1600",
    "emEpsonCR420",
    "emEpsonDXSeries",
    "emEpsonEX800",
    "emEpsonFXSeries",
    "emEpsonGQ3500",
    "emEpsonHS80",
    "emEpsonJX80",
    "emEpsonLQSeries",
    "emEpsonLQ2550",
    "emEpsonLXSeries",
    "emEpsonLettertype",
    "emEpsonMXSeries",
    "emEpsonRX80",
    "emEpsonSQ2000",
    "emHPDeskJet",
    "emHPInkJet2225C",
    "emHPLaserJet",
    "emHPLaserJet2000",
    "emHPLaserJet500Plus",
    "emHPLaserJet8LPI",
    "emHPLaserJetII",
    "emHPLaserJetIID",
    "emHPLaserJetIIP",
    "emHPLaserJetLand",
    "emHPLaserJetLandscape8LPI",
    "emHPLaserJetPlus",
    "emHPLaserJetPort",
    "emHPLaserJetIIEuropA4",
    "emHPLaserJetIILegal",
    "emHPLaserJetIIDLongEdge",
    "emHPLaserJetIIDSEdge",
    "emHPThinkJet",
    "emIBM4216PersonalPageprinter",
    "emIBMColorJetPrinter",
    "emIBMPCCompact",
    "emIBMPCConvert",
    "emIBMPCGraphics",
    "emIBMProPrinter",
    "emIBMProPrinter2X24XL",
    "emIBMProPrinterIII",
    "emIBMQuickWriter",
    "emIBMQuietWriterIandII",
    "emIBMQuietWriterIII",
    "emIBMWheelPrinter",
    "emMannesmanTally",
    "emMannesmanTallyMT160",
    "emMannesmanTallyMT85MT86",
    "emMannesmanTallySpirit",
    "emNEC2050",
    "emNEC3500",
    "emNEC3515",
    "emNEC3550",
    "emNEC7710",
    "emNEC7730",
    "emNEC8023",
    "emNEC8810",
    "emNEC8815",
    "emNEC8850",
    "emNECElf350",
    "emNECElf360",
    "emNECElf370JR",
    "emNECElf370NEC",
    "emNECPinwriter2200",
    "emNECPinwriterP2P32",
    "emNECPinwriterP2P33",
    "emNECPinwriterP3",
    "emNECPinwriterP5",
    "emNECPinwriterP6P7",
    "emNECPinwriterP9XL",
    "emNECPinwriterP5200",
    "emOkidata192193",
    "emOkidata292293",
    "emOkidata82",
    "emOkidata82A",
    "emOkidata84",
    "emOkidata84Std",
    "emOkidata9293",
    "emOkidata9293Std",
    "emOkidataMicroline182",
    "emOkidataMicro182Std",
    "emOkidataOkimate20",
    "emOkidataPacemark2350",
    "emOkidataPacemark2410",
    "emOkidataPace2410Std",
    "emOlympia",
    "emOlympiaCompactRO",
    "emPanasonic3151",
    "emPanasonicE708",
    "emPanasonicIXP1080",
    "emPanasonicKXP1090",
    "emPanasonicKXP1091",
    "emPanasonicKXP1092",
    "emStarMicronicsNX10",
    "emStarMicronicsPlus",
    "emStarPowertypePM",
    "emStarPowertypeWP",
    "emStarRadixGemini10X15X",
    "emStarSDSGStarMode"
};

QByteArray bytes(const Bytes &values)
{
    QByteArray out;
    for (const int v : values)
        out.append(static_cast<char>(v));
    return out;
}

std::array<EscapeCodes, kEscapeModelCount> buildTable()
{
    std::array<EscapeCodes, kEscapeModelCount> table;
    for (const PitchRow &row : pitchRows())
        for (const TZREscapeModel model : row.models) {
            table[model][ecPica] = bytes(row.pica);
            table[model][ecElite] = bytes(row.elite);
            table[model][ecCondensedOn] = bytes(row.condensedOn);
            table[model][ecCondensedOff] = bytes(row.condensedOff);
        }
    // Only the Epson set gets codes beyond the pitch ones: reset, form feed and the text style
    // switches.
    EscapeCodes &epson = table[emEpson];
    epson[ecReset] = bytes({27, 64});
    epson[ecFormFeed] = bytes({12});
    epson[ecBoldOn] = bytes({27, 71});
    epson[ecBoldOff] = bytes({27, 72});
    epson[ecItalicOn] = bytes({27, 52});
    epson[ecItalicOff] = bytes({27, 53});
    epson[ecUnderlineOn] = bytes({27, 45, 49});
    epson[ecUnderlineOff] = bytes({27, 45, 48});
    epson[ecSuperScriptOn] = bytes({27, 83, 1});
    epson[ecSuperScriptOff] = bytes({27, 84});
    epson[ecSubScriptOn] = bytes({27, 83, 0});
    epson[ecSubScriptOff] = bytes({27, 84});
    return table;
}

// The table, its emCustom row being the program's one custom set.
std::array<EscapeCodes, kEscapeModelCount> &table()
{
    // Built on first use and shared by every TZREscapes; its custom row changes while the program
    // runs.
    static std::array<EscapeCodes, kEscapeModelCount> codes = buildTable();
    return codes;
}

bool validIndex(int index)
{
    // Guards every read and write by index; an index outside the codes gives an empty code or no
    // change.
    return index >= 0 && index < kEscapeCodeCount;
}

} // namespace

TZREscapes::TZREscapes()
    : m_codes(table()[emEpson])
{
}

void TZREscapes::SetModel(TZREscapeModel model)
{
    // Selecting the current model again, or one out of range, changes nothing, so re-selecting
    // emCustom does not overwrite the custom codes.
    if (model == m_model || model < 0 || model >= kEscapeModelCount)
        return;
    // Switching to the custom model keeps the object's current codes and stores them as the shared
    // custom set.
    if (model == emCustom)
        table()[emCustom] = m_codes;
    m_model = model;
    // A copy: later SetCode calls change this object, and reach the table only through the custom
    // row.
    m_codes = table()[model];
}

QByteArray TZREscapes::Code(int index) const
{
    return validIndex(index) ? m_codes[index] : QByteArray();
}

void TZREscapes::SetCode(int index, const QByteArray &code)
{
    // A code longer than kEscapeCodeMaxBytes is cut to that length before the comparison, so a
    // code that equals the current one after cutting changes nothing.
    const QByteArray value = code.left(kEscapeCodeMaxBytes);
    if (!validIndex(index) || value == m_codes[index])
        return;
    m_codes[index] = value;
    // The first real change leaves the named model: the whole set, with the changed code, becomes
    // the shared custom row and the model becomes emCustom.
    if (m_model != emCustom) {
        table()[emCustom] = m_codes;
        m_model = emCustom;
    }
}

// Copies the model and the codes only; the shared table is not touched.
void TZREscapes::Assign(const TZREscapes &other)
{
    m_model = other.m_model;
    m_codes = other.m_codes;
}

QString TZREscapes::ModelName(int model)
{
    if (model < 0 || model >= kEscapeModelCount)
        return {};
    return QString::fromLatin1(kModelNames[model]);
}

TZREscapeModel TZREscapes::ModelFromSetting(int ordinal)
{
    // A stored number outside the models gives emEpson, the same codes a new object starts with.
    if (ordinal < 0 || ordinal >= kEscapeModelCount)
        return emEpson;
    return static_cast<TZREscapeModel>(ordinal);
}

QByteArray PitchCodes(const TZREscapes &escapes, int longestLine)
{
    // emNone sends no pitch codes at all.
    if (escapes.Model() == emNone)
        return {};
    // Elite is chosen for 81 to 96 characters and above 137, condensed from 97 up. For example, 90
    // gives elite with condensed off, 120 gives pica with condensed on, 150 gives elite with
    // condensed on, and 60 gives pica with condensed off.
    const bool elite = (longestLine > 80 && longestLine <= 96) || longestLine > 137;
    const bool condensed = longestLine > 96;
    // The pitch code comes first and the condensed code second; for a model whose pica or elite
    // entry is empty, only the condensed code is sent.
    return escapes.Code(elite ? ecElite : ecPica) + escapes.Code(condensed ? ecCondensedOn : ecCondensedOff);
}

} // namespace wx::printing
