#pragma once
// What the printer settings window "Opcje drukarki" shows and stores, as
// values: the documents' printer, port, code page, feeds, margins, cut and font
// codes and receipt layout, and the reports' printer and options. The window
// loads them, edits them and saves them here; the checks a save must pass are
// here too.

#include "src/core/helpers/OperationChecks.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace wx::core {
class ReceiptFactoryRegistry;
class TAppParams;
} // namespace wx::core

namespace wx::printing {

class TPrinterCodesHelper;

inline constexpr int kMinDocumentWidth = 30;
inline constexpr int kMaxDocumentWidth = 80;
// Shared settings are the whole office's: changing them takes this right.
inline constexpr int kRightSharedSettings = 6;

// An index of -1 (nothing chosen) leaves its setting as it is.
struct PrinterSettings {
    // Page "Dokumenty".
    QString port;                        // 16
    bool useSystemPrinter = false;       // 75
    QString documentPrinter;             // 74
    int documentCodePage = 0;            // 17, index of printerCodePageNames()
    int paperCut = 0;                    // 97
    int fontSizeChoice = 0;              // 98
    QString codesFile;                   // 107, a bare file name of resource/drv
    int documentFeed = 0;                // 23
    int documentWidth = 50;              // 34
    int documentReverseFeed = 0;         // 38
    int leftMargin = 0;                  // 61
    int receiptFactoryId = -1;           // 158
    bool supplyOnReceiptPrinter = false; // 162
    // Page "Raporty".
    QString reportPrinter;             // 19
    bool graphicReports = false;       // 44
    bool showPrintDialog = false;      // 137
    int escapeModel = 0;               // 20, index of PrinterModelNames()
    int reportEncoding = 0;            // 21, index of printerCodePageNames()
    int reportFeed = 0;                // 66
    int reportReverseFeed = 0;         // 67
    QString fontName;                  // 119
    int fontSize = 10;                 // 120
    bool showPrintTime = true;         // 25
    bool showPrintedBy = true;         // 26
    bool showPlnOnStocktaking = false; // 31
    bool legacyPrintouts = false;      // 49

    static PrinterSettings Load(const core::TAppParams &params);

    // Why the values cannot be stored (Polish, for the user); empty when they
    // can: no receipt layout of `layouts` chosen, a width outside 30 to 80, a
    // codes file with a folder part, a text printer port changed from
    // `storedPort` to something that is no device (an ordinary file, a folder).
    // The port is checked only when it changed, so that an unplugged printer
    // does not hold up the other options.
    QString Problem(const core::ReceiptFactoryRegistry &layouts, const QString &storedPort) const;
    // What to tell when the port changed from `storedPort` to a device that is
    // not there now (an unplugged printer): it is stored all the same. Empty
    // otherwise.
    QString PortWarning(const QString &storedPort) const;
    // Whether storing would change a setting kept for the whole office.
    bool ChangesSharedSettings(const core::TAppParams &params) const;
    // Those settings, each as the window shows it: page and caption.
    QStringList ChangedSharedSettings(const core::TAppParams &params) const;
    // Sets the settings, unsaved.
    void ApplyTo(core::TAppParams &params) const;
    // The settings ApplyTo sets: what the window's save stores.
    std::vector<int> Codes() const;
};

// The text printer ports offered: the serial devices of the machine, then
// "LPT1".
QStringList PrinterPortChoices();

// What a cashier without right 6 reads when the save would change the shared
// settings shown at `places`.
QString SharedSettingsRefusal(const QStringList &places);

// "Zapisz": a problem is shown and nothing stored; a change of a shared setting
// without right 6 is refused, naming the options that need the right. Otherwise
// the settings are set and saved, the printer codes (when given) read again
// from the file of setting 107 in `resourceFolder`, and the settings applied;
// a new port whose device is absent is then a warning.
// Returns whether everything was saved.
bool SavePrinterSettings(const PrinterSettings &values, core::TAppParams &params,
                         const core::ReceiptFactoryRegistry &layouts, const core::HasRightFunction &hasRight,
                         TPrinterCodesHelper *codes, const QString &resourceFolder);

// "Wydruk znaków ASCII": for each byte 1 to 255 its number, " $", two
// hexadecimal digits, " => " and the byte as a code page 1250 character.
QStringList AsciiTableLines();
// Prints those lines as a text document titled "Test" on `printer`.
void PrintAsciiTable(const core::TAppParams &params, const QString &printer);

} // namespace wx::printing
