/*
 * Turns the printer window's values into application settings and back, and guards their saving.
 * settingValues pairs each field with its setting code and its place in the window.
 * ChangedSharedSettings, ApplyTo and Codes all read that one list, so they always cover the same
 * settings. SavePrinterSettings checks Problem first, then the shared-settings right, then stores,
 * reloads the codes and applies, and ends with the port warning. The file also prints a byte table
 * for testing a printer's character set.
 */
#include "src/printing/PrinterSettings.h"

#include "lib/base/CodePage1250.h"
#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"
#include "platform/registry/SerialControllers.h"
#include "src/core/hub/ReceiptFactoryRegistry.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/PrinterCodesFileName.h"
#include "src/printing/PrinterPortName.h"
#include "src/printing/TDefaultReport.h"
#include "src/printing/TPrinterCodesHelper.h"
#include "src/printing/TextPrinting.h"

#include <QVariant>

#include <utility>
#include <vector>

namespace wx::printing {

namespace p = core::param;

namespace {

// A setting the window edits, the value it would store and where the window
// shows it (page and caption), for a refusal that names it.
struct SettingValue {
    int code;
    QVariant value;
    // A UTF-8 literal, read back with QString::fromUtf8 when a refusal lists it.
    const char *place;
};
using SettingValues = std::vector<SettingValue>;

// Every setting the window edits with the value it would store; an index of -1
// is left out, so its setting keeps what it holds.
SettingValues settingValues(const PrinterSettings &v)
{
    // Each QVariant takes the type of its field (QString, bool or int), and assign later uses that
    // type to pick the setter.
    SettingValues values{
        {p::kTextPrinterPort, v.port, "\"Dokumenty\" > \"Port drukarki paragonowej\""},
        {p::kUseWindowsPrinter, v.useSystemPrinter, "\"Dokumenty\" > \"Użyj drukarki z Windows\""},
        {p::kDocumentPrinter, v.documentPrinter, "\"Dokumenty\" > drukarka z Windows"},
        {p::kPrinterCodesFile, v.codesFile, "\"Dokumenty\" > \"Kody sterujące\""},
        {p::kDocumentFeedLines, v.documentFeed, "\"Dokumenty\" > \"Wysuń po wydruku (linie)\""},
        {p::kDocumentWidth, v.documentWidth, "\"Dokumenty\" > \"Szerokość wydruku\""},
        {p::kDocumentReverseFeed, v.documentReverseFeed, "\"Dokumenty\" > \"Cofanie papieru (x/\")\""},
        {p::kDocumentLeftMargin, v.leftMargin, "\"Dokumenty\" > \"Lewy margines\""},
        {p::kPrintSupplyOnReceiptPrinter, v.supplyOnReceiptPrinter,
         "\"Dokumenty\" > \"Drukuj Zasilenie/Odprowadzenie na drukarce paragonowej\""},
        {p::kReportPrinter, v.reportPrinter, "\"Raporty\" > \"Drukarka\""},
        {p::kGraphicReportPrinting, v.graphicReports, "\"Raporty\" > \"Wydruk graficzny\""},
        {p::kShowPrintDialog, v.showPrintDialog, "\"Raporty\" > \"Pokaż dialog drukarki przed wydrukiem\""},
        {p::kReportFeedLines, v.reportFeed, "\"Raporty\" > \"Wysuń o ilośc linii\""},
        {p::kReportReverseFeed, v.reportReverseFeed, "\"Raporty\" > \"Cofnij o x/\"\""},
        {p::kTextPrinterFontName, v.fontName, "\"Raporty\" > \"Czcionka na wydrukach\""},
        {p::kTextPrinterFontSize, v.fontSize, "\"Raporty\" > \"Rozmiar czcionki\""},
        {p::kShowReportPrintTime, v.showPrintTime, "\"Raporty\" > \"Pokaż czas wydruku raportu\""},
        {p::kShowReportPrintedBy, v.showPrintedBy, "\"Raporty\" > \"Pokaż kto wydrukował raport\""},
        {p::kShowPlnOnStocktaking, v.showPlnOnStocktaking, "\"Raporty\" > \"Pokaż rozliczenie PLN na remanencie\""},
        {p::kLegacyPrintouts, v.legacyPrintouts, "\"Raporty\" > \"Wydruki zgodne z wersją 7.0/8.0\""},
    };
    // Index fields are kept apart so that -1 can drop them. They are added after the fixed values,
    // in the order listed here.
    const struct {
        int code;
        int index;
        const char *place;
    } indexes[] = {
        {p::kDocumentCodePage, v.documentCodePage, "\"Dokumenty\" > \"Polskie znaki\""},
        {p::kPaperCutMode, v.paperCut, "\"Dokumenty\" > obcinanie papieru"},
        {p::kDocumentFontSizeChoice, v.fontSizeChoice, "\"Dokumenty\" > \"Czcionka\""},
        {p::kReceiptFactoryId, v.receiptFactoryId, "\"Dokumenty\" > \"Wybierz format wydruku paragonu\""},
        {p::kPrinterEscapeModel, v.escapeModel, "\"Raporty\" > \"Kody sterujące\""},
        {p::kReportEncoding, v.reportEncoding, "\"Raporty\" > \"Kodowanie znaków\""},
    };
    for (const auto &[code, index, place] : indexes) {
        // For example, an escapeModel of -1 is not compared, not set and not among the saved
        // codes.
        if (index >= 0)
            values.push_back({code, index, place});
    }
    return values;
}

void assign(core::TAppParam &param, const QVariant &value)
{
    // Only Bool and Int have typed setters; every QString value, and any other type, goes through
    // SetAsString.
    switch (value.typeId()) {
    case QMetaType::Bool: param.SetAsBoolean(value.toBool()); break;
    case QMetaType::Int: param.SetAsInteger(value.toInt()); break;
    default: param.SetAsString(value.toString()); break;
    }
}

} // namespace

PrinterSettings PrinterSettings::Load(const core::TAppParams &params)
{
    // Load reads every field straight from its setting; unlike saving, no index is skipped, so a
    // stored -1 comes back as -1.
    const auto text = [&params](int code) { return params.Param(code).GetAsString(); };
    const auto number = [&params](int code) { return params.Param(code).GetAsInteger(); };
    const auto flag = [&params](int code) { return params.Param(code).GetAsBoolean(); };
    PrinterSettings v;
    v.port = text(p::kTextPrinterPort);
    v.useSystemPrinter = flag(p::kUseWindowsPrinter);
    v.documentPrinter = text(p::kDocumentPrinter);
    v.documentCodePage = number(p::kDocumentCodePage);
    v.paperCut = number(p::kPaperCutMode);
    v.fontSizeChoice = number(p::kDocumentFontSizeChoice);
    v.codesFile = text(p::kPrinterCodesFile);
    v.documentFeed = number(p::kDocumentFeedLines);
    v.documentWidth = number(p::kDocumentWidth);
    v.documentReverseFeed = number(p::kDocumentReverseFeed);
    v.leftMargin = number(p::kDocumentLeftMargin);
    v.receiptFactoryId = number(p::kReceiptFactoryId);
    v.supplyOnReceiptPrinter = flag(p::kPrintSupplyOnReceiptPrinter);
    v.reportPrinter = text(p::kReportPrinter);
    v.graphicReports = flag(p::kGraphicReportPrinting);
    v.showPrintDialog = flag(p::kShowPrintDialog);
    v.escapeModel = number(p::kPrinterEscapeModel);
    v.reportEncoding = number(p::kReportEncoding);
    v.reportFeed = number(p::kReportFeedLines);
    v.reportReverseFeed = number(p::kReportReverseFeed);
    v.fontName = text(p::kTextPrinterFontName);
    v.fontSize = number(p::kTextPrinterFontSize);
    v.showPrintTime = flag(p::kShowReportPrintTime);
    v.showPrintedBy = flag(p::kShowReportPrintedBy);
    v.showPlnOnStocktaking = flag(p::kShowPlnOnStocktaking);
    v.legacyPrintouts = flag(p::kLegacyPrintouts);
    return v;
}

namespace {

// The port is written to only while the system printer is not used; a port
// the workstation already had is not checked again.
bool portChanged(const PrinterSettings &values, const QString &storedPort)
{
    // Both sides are trimmed, so a port that differs only in blanks counts as unchanged. While the
    // system printer is used, no port change counts at all.
    return !values.useSystemPrinter && values.port.trimmed() != storedPort.trimmed();
}

} // namespace

QString PrinterSettings::Problem(const core::ReceiptFactoryRegistry &layouts, const QString &storedPort) const
{
    // The checks run in this order, and only the first failure is returned; for example, width 25
    // with no layout chosen reports the layout.
    if (!layouts.Find(receiptFactoryId))
        return QStringLiteral("Nie wybrano rodzaju wydruku paragonu.");
    // The bounds are inclusive: 30 and 80 pass, 29 and 81 fail.
    if (documentWidth < kMinDocumentWidth || documentWidth > kMaxDocumentWidth)
        return QStringLiteral("Szerokość wydruku musi wynosić od %1 do %2 znaków.")
            .arg(kMinDocumentWidth)
            .arg(kMaxDocumentWidth);
    // Checked on the name as typed, not on whether such a file exists in resource/drv.
    if (!isBareCodesFileName(codesFile))
        return QStringLiteral("Plik kodów sterujących podaje się samą nazwą pliku "
                              "z folderu resource/drv, bez "
                              "folderu: \"%1\".")
            .arg(codesFile);
    // The port is written to raw: never an ordinary file.
    if (portChanged(*this, storedPort) && printerPortNode(port).presence == PortPresence::NotADevice)
        return QStringLiteral("Port drukarki \"") + port + QStringLiteral("\" nie jest urządzeniem znakowym.");
    return {};
}

QString PrinterSettings::PortWarning(const QString &storedPort) const
{
    if (!portChanged(*this, storedPort))
        return {};
    // node.path is the resolved node (for example <dev>/ttyS1 for COM2), so the warning names both
    // that node and the setting as typed.
    const PrinterPortNode node = printerPortNode(port);
    // Present and NotADevice both give no warning; NotADevice was already refused by Problem.
    if (node.presence != PortPresence::Absent)
        return {};
    return QStringLiteral("Urządzenie %1 portu drukarki \"%2\" nie jest teraz podłączone. Ustawienia zostały "
                          "zapisane; dokumenty wydrukują się na tym porcie po podłączeniu drukarki.")
        .arg(node.path, port);
}

bool PrinterSettings::ChangesSharedSettings(const core::TAppParams &params) const
{
    return !ChangedSharedSettings(params).isEmpty();
}

QStringList PrinterSettings::ChangedSharedSettings(const core::TAppParams &params) const
{
    QStringList places;
    for (const auto &[code, value, place] : settingValues(*this)) {
        const core::TAppParam &param = params.Param(code);
        // Settings marked local never count. A shared one counts only when its stored QVariant
        // differs from the new one, so saving unchanged values asks for no right.
        if (!param.IsLocal() && param.Value() != value)
            places << QString::fromUtf8(place);
    }
    return places;
}

void PrinterSettings::ApplyTo(core::TAppParams &params) const
{
    for (const auto &[code, value, place] : settingValues(*this))
        assign(params.Param(code), value);
}

std::vector<int> PrinterSettings::Codes() const
{
    std::vector<int> codes;
    // These are the same codes in the same order as ApplyTo, so the save stores exactly what was
    // set, and a skipped index is not stored either.
    for (const auto &[code, value, place] : settingValues(*this))
        codes.push_back(code);
    return codes;
}

QString SharedSettingsRefusal(const QStringList &places)
{
    // The places are joined with \r\n into a single message text, so each one sits on its own line
    // between the fixed lines.
    return QStringLiteral("Brak uprawnień do wykonania operacji !\r\n"
                          "Te opcje są wspólne dla całego kantoru i ich zmiana wymaga uprawnienia \"Opcje programu\":\r\n")
           + places.join(QStringLiteral("\r\n"))
           + QStringLiteral("\r\nUstawienia nie zostały zapisane.");
}

QStringList PrinterPortChoices()
{
    QStringList ports;
    // Serial devices come first and LPT1 is added last, so LPT1 is offered even when no serial
    // device is found.
    registry::GetSerialDeviceNames(ports);
    ports << QStringLiteral("LPT1");
    return ports;
}

bool SavePrinterSettings(const PrinterSettings &values, core::TAppParams &params,
                         const core::ReceiptFactoryRegistry &layouts, const core::HasRightFunction &hasRight,
                         TPrinterCodesHelper *codes, const QString &resourceFolder)
{
    // Read before ApplyTo overwrites it, so Problem and PortWarning compare with the port stored
    // before this save.
    const QString storedPort = params.Param(p::kTextPrinterPort).GetAsString();
    if (const QString problem = values.Problem(layouts, storedPort); !problem.isEmpty()) {
        ShowErrorMsg(problem);
        return false;
    }
    // The right is asked for only when a shared setting really changes; an empty hasRight function
    // counts as not having the right.
    if (const QStringList shared = values.ChangedSharedSettings(params);
        !shared.isEmpty() && !(hasRight && hasRight(kRightSharedSettings))) {
        MsgDlg(SharedSettingsRefusal(shared), MsgDlgType::Information, MsgDlgBtn::Cancel, 0);
        return false;
    }
    values.ApplyTo(params);
    // When Save fails, the values are already set in params but not stored; the function returns
    // false without reloading codes or applying.
    if (!params.Save(values.Codes(), core::kSettingsKeptInWindow))
        return false;
    // The codes are read again from the new file name only after the save has succeeded.
    if (codes)
        codes->Reload(printerCodesPath(resourceFolder, values.codesFile));
    params.ApplySettings();
    // Compared with storedPort from before the save, because the parameter now holds the new port.
    if (const QString warning = values.PortWarning(storedPort); !warning.isEmpty())
        MsgDlgSimple(warning, MsgDlgType::Warning, MsgDlgBtn::OK);
    return true;
}

QStringList AsciiTableLines()
{
    QStringList lines;
    // Byte 0 is left out. For example, byte 65 gives "65 $41 => A".
    for (int byte = 1; byte <= 255; ++byte)
        lines << QString::number(byte) + QStringLiteral(" $")
                     + QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper() + QStringLiteral(" => ")
                     + fromCp1250(QByteArray(1, char(byte)));
    return lines;
}

void PrintAsciiTable(const core::TAppParams &params, const QString &printer)
{
    TDefaultReport report(params);
    report.Lines() = AsciiTableLines();
    core::PrintTextDocument(params, report, QStringLiteral("Test"), false, false, printer);
}

} // namespace wx::printing
