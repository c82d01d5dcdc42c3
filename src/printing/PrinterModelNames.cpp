/*
 * Keeps the printer model names as a fixed Latin-1 table and hands them out once, converted to a
 * QStringList whose index matches each escape model's ordinal.
 */
#include "src/printing/PrinterModelNames.h"

#include "src/printing/TZREscapes.h"

#include <iterator>

namespace wx::printing {

namespace {

// Two entries read "OkidataPacemark2410": emOkidataPacemark2410 and emOkidataPace2410Std.
constexpr const char *kNames[] = {
    "<custom>", "<none>", "Default Epson", "CanonF-60", "CanonLaser", "Diablo1600", "EpsonCR-420",
    "EpsonDXSeries", "EpsonEX-800", "EpsonFXSeries", "EpsonGQ-3500", "EpsonHS-80", "EpsonJX-80",
    "EpsonLQSeries", "EpsonLQ-2550(EpsonLQ)", "EpsonLXSeries", "EpsonLettertype", "EpsonMXSeries", "EpsonRX-80",
    "EpsonSQ2000", "HPDeskJet", "HPInkJet2225C", "HPLaserJet", "HPLaserJet2000", "HPLaserJet500Plus",
    "HPLaserJet8LPI", "HPLaserJetII", "HPLaserJetIID", "HPLaserJetIIP", "HPLaserJetLand", "HPLaserJetLands8LPI",
    "HPLaserJetPlus", "HPLaserJetPort", "HPLaserJetIIEuropA4", "HPLaserJetIILegal", "HPLaserJetIIDLongEdge",
    "HPLaserJetIIDSEdge", "HPThinkJet", "IBM4216PPageprinter", "IBMColorJetPrinter", "IBMPCCompact",
    "IBMPCConvert", "IBMPCGraphics", "IBMProPrinter", "IBMProPrinter2/XL24", "IBMProPrinterIII", "IBMQuickWriter",
    "IBMQuietWriterI&II", "IBMQuietWriterIII", "IBMWheelPrinter", "MannesmanTally", "MannesmanTallyMT160",
    "MannesmanTallyMT85/MT86", "MannesmanTallySpirit", "NEC2050", "NEC3500", "NEC3515,5515", "NEC3550",
    "NEC7710,3510", "NEC7730,3530", "NEC8023", "NEC8810,8830", "NEC8815,8835", "NEC8850", "NECElf350",
    "NECElf360", "NECElf370JR", "NECElf370NEC", "NECPinwriter2200", "NECPinwriterP2/P3-2", "NECPinwriterP2/P3-3",
    "NECPinwriterP3", "NECPinwriterP5", "NECPinwriterP6/P7", "NECPinwriterP9XL", "NECPinwriterP5200",
    "Okidata192/193(IBM)", "Okidata292/293(IBM)", "Okidata82", "Okidata82A", "Okidata84(IBM)",
    "Okidata84(Standard)", "Okidata92/93(IBM)", "Okidata92/93(Std)", "OkidataMline182(IBM)",
    "OkidataMicro182(Std)", "OkidataOkimate20", "OkidataPace2350(Std)", "OkidataPacemark2410",
    "OkidataPacemark2410", "Olympia", "OlympiaCompactRO", "Panasonic3151", "PanasonicE708",
    "Panasonic-P1080(IBM)", "PanasonicKX-P1090", "PanasonicKX-P1091", "PanasonicKX-P1092", "StarMicronicsNX-10",
    "StarMicronicsPlus", "StarPowertypePM", "StarPowertypeWP", "StarRadix 10X/15X", "StarSD/SGStarMode"};

// Ties the table's length to the number of escape models at compile time, so adding a model
// without a name, or a name without a model, stops the build. Only the count is checked, not the
// order.
static_assert(std::size(kNames) == kEscapeModelCount);

} // namespace

const QStringList &PrinterModelNames()
{
    // Built on the first call and kept for the life of the program; C++ runs the initialisation of
    // a function-local static once, even when several threads call at the same time.
    static const QStringList names = [] {
        QStringList list;
        for (const char *name : kNames)
            list << QString::fromLatin1(name);
        return list;
    }();
    // Returns a reference, so every caller shares the one list, and it stays valid until the
    // program exits.
    return names;
}

} // namespace wx::printing
