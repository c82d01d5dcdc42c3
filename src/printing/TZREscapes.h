#pragma once
// The escape codes of the text printer models that raw printouts put in front of
// their text. One object per printout; its model comes from setting 20
// (PrinterEscapeModel), which stores the model's ordinal.

#include <QByteArray>
#include <QString>

#include <array>

namespace wx::printing {

enum TZREscapeModel : int {
    emCustom,
    emNone,
    emEpson,
    emCanonF60,
    emCanonLaser,
    emDiablo1600,
    emEpsonCR420,
    emEpsonDXSeries,
    emEpsonEX800,
    emEpsonFXSeries,
    emEpsonGQ3500,
    emEpsonHS80,
    emEpsonJX80,
    emEpsonLQSeries,
    emEpsonLQ2550,
    emEpsonLXSeries,
    emEpsonLettertype,
    emEpsonMXSeries,
    emEpsonRX80,
    emEpsonSQ2000,
    emHPDeskJet,
    emHPInkJet2225C,
    emHPLaserJet,
    emHPLaserJet2000,
    emHPLaserJet500Plus,
    emHPLaserJet8LPI,
    emHPLaserJetII,
    emHPLaserJetIID,
    emHPLaserJetIIP,
    emHPLaserJetLand,
    emHPLaserJetLandscape8LPI,
    emHPLaserJetPlus,
    emHPLaserJetPort,
    emHPLaserJetIIEuropA4,
    emHPLaserJetIILegal,
    emHPLaserJetIIDLongEdge,
    emHPLaserJetIIDSEdge,
    emHPThinkJet,
    emIBM4216PersonalPageprinter,
    emIBMColorJetPrinter,
    emIBMPCCompact,
    emIBMPCConvert,
    emIBMPCGraphics,
    emIBMProPrinter,
    emIBMProPrinter2X24XL,
    emIBMProPrinterIII,
    emIBMQuickWriter,
    emIBMQuietWriterIandII,
    emIBMQuietWriterIII,
    emIBMWheelPrinter,
    emMannesmanTally,
    emMannesmanTallyMT160,
    emMannesmanTallyMT85MT86,
    emMannesmanTallySpirit,
    emNEC2050,
    emNEC3500,
    emNEC3515,
    emNEC3550,
    emNEC7710,
    emNEC7730,
    emNEC8023,
    emNEC8810,
    emNEC8815,
    emNEC8850,
    emNECElf350,
    emNECElf360,
    emNECElf370JR,
    emNECElf370NEC,
    emNECPinwriter2200,
    emNECPinwriterP2P32,
    emNECPinwriterP2P33,
    emNECPinwriterP3,
    emNECPinwriterP5,
    emNECPinwriterP6P7,
    emNECPinwriterP9XL,
    emNECPinwriterP5200,
    emOkidata192193,
    emOkidata292293,
    emOkidata82,
    emOkidata82A,
    emOkidata84,
    emOkidata84Std,
    emOkidata9293,
    emOkidata9293Std,
    emOkidataMicroline182,
    emOkidataMicro182Std,
    emOkidataOkimate20,
    emOkidataPacemark2350,
    emOkidataPacemark2410,
    emOkidataPace2410Std,
    emOlympia,
    emOlympiaCompactRO,
    emPanasonic3151,
    emPanasonicE708,
    emPanasonicIXP1080,
    emPanasonicKXP1090,
    emPanasonicKXP1091,
    emPanasonicKXP1092,
    emStarMicronicsNX10,
    emStarMicronicsPlus,
    emStarPowertypePM,
    emStarPowertypeWP,
    emStarRadixGemini10X15X,
    emStarSDSGStarMode
};
inline constexpr int kEscapeModelCount = emStarSDSGStarMode + 1;

// The twenty codes in their index order.
enum TZREscapeCode : int {
    ecReset, ecFormFeed, ecPica, ecElite, ecCondensedOn, ecCondensedOff, ecBoldOn, ecBoldOff, ecItalicOn,
    ecItalicOff, ecUnderlineOn, ecUnderlineOff, ecSuperScriptOn, ecSuperScriptOff, ecSubScriptOn,
    ecSubScriptOff, ecReportStart, ecReportFinish, ecPageStart, ecPageFinish
};
inline constexpr int kEscapeCodeCount = ecPageFinish + 1;
inline constexpr int kEscapeCodeMaxBytes = 32;

using EscapeCodes = std::array<QByteArray, kEscapeCodeCount>;

class TZREscapes {
public:
    TZREscapes();

    TZREscapeModel Model() const { return m_model; }
    // Loads the model's codes. Choosing emCustom first keeps the current codes as
    // the program's custom set, then loads that set.
    void SetModel(TZREscapeModel model);

    QByteArray Code(int index) const;
    // A changed code (cut to 32 bytes) switches the object to emCustom, its codes
    // becoming the program's custom set.
    void SetCode(int index, const QByteArray &code);

    void Assign(const TZREscapes &other);

    // The name of a model ("emEpson"), empty for an unknown ordinal.
    static QString ModelName(int model);
    // The ordinal of setting 20 as a model; unknown ordinals give the default emEpson.
    static TZREscapeModel ModelFromSetting(int ordinal);

private:
    TZREscapeModel m_model = emEpson;
    EscapeCodes m_codes;
};

// The pitch codes a raw printout starts with, chosen by its longest line: Pica or
// Elite with condensed off up to 80 and 96 characters, with condensed on up to 137
// and beyond. Nothing for emNone.
QByteArray PitchCodes(const TZREscapes &escapes, int longestLine);

} // namespace wx::printing
