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

using SettingValues = std::vector<std::pair<int, QVariant>>;

// Every setting the window edits with the value it would store; an index of -1
// is left out, so its setting keeps what it holds.
SettingValues settingValues(const PrinterSettings &v)
{
    SettingValues values{
        {p::kTextPrinterPort, v.port},
        {p::kUseWindowsPrinter, v.useSystemPrinter},
        {p::kDocumentPrinter, v.documentPrinter},
        {p::kPrinterCodesFile, v.codesFile},
        {p::kDocumentFeedLines, v.documentFeed},
        {p::kDocumentWidth, v.documentWidth},
        {p::kDocumentReverseFeed, v.documentReverseFeed},
        {p::kDocumentLeftMargin, v.leftMargin},
        {p::kPrintSupplyOnReceiptPrinter, v.supplyOnReceiptPrinter},
        {p::kReportPrinter, v.reportPrinter},
        {p::kGraphicReportPrinting, v.graphicReports},
        {p::kShowPrintDialog, v.showPrintDialog},
        {p::kReportFeedLines, v.reportFeed},
        {p::kReportReverseFeed, v.reportReverseFeed},
        {p::kTextPrinterFontName, v.fontName},
        {p::kTextPrinterFontSize, v.fontSize},
        {p::kShowReportPrintTime, v.showPrintTime},
        {p::kShowReportPrintedBy, v.showPrintedBy},
        {p::kShowPlnOnStocktaking, v.showPlnOnStocktaking},
        {p::kLegacyPrintouts, v.legacyPrintouts},
    };
    for (const auto &[code, index] :
         {std::pair{p::kDocumentCodePage, v.documentCodePage}, std::pair{p::kPaperCutMode, v.paperCut},
          std::pair{p::kDocumentFontSizeChoice, v.fontSizeChoice}, std::pair{p::kReceiptFactoryId, v.receiptFactoryId},
          std::pair{p::kPrinterEscapeModel, v.escapeModel}, std::pair{p::kReportEncoding, v.reportEncoding}}) {
        if (index >= 0)
            values.emplace_back(code, index);
    }
    return values;
}

void assign(core::TAppParam &param, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: param.SetAsBoolean(value.toBool()); break;
    case QMetaType::Int: param.SetAsInteger(value.toInt()); break;
    default: param.SetAsString(value.toString()); break;
    }
}

} // namespace

PrinterSettings PrinterSettings::Load(const core::TAppParams &params)
{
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
    return !values.useSystemPrinter && values.port.trimmed() != storedPort.trimmed();
}

} // namespace

QString PrinterSettings::Problem(const core::ReceiptFactoryRegistry &layouts, const QString &storedPort) const
{
    if (!layouts.Find(receiptFactoryId))
        return QStringLiteral("Nie wybrano rodzaju wydruku paragonu.");
    if (documentWidth < kMinDocumentWidth || documentWidth > kMaxDocumentWidth)
        return QStringLiteral("Szerokość wydruku musi wynosić od %1 do %2 znaków.")
            .arg(kMinDocumentWidth)
            .arg(kMaxDocumentWidth);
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
    const PrinterPortNode node = printerPortNode(port);
    if (node.presence != PortPresence::Absent)
        return {};
    return QStringLiteral("Urządzenie %1 portu drukarki \"%2\" nie jest teraz podłączone. Ustawienia zostały "
                          "zapisane; dokumenty wydrukują się na tym porcie po podłączeniu drukarki.")
        .arg(node.path, port);
}

bool PrinterSettings::ChangesSharedSettings(const core::TAppParams &params) const
{
    for (const auto &[code, value] : settingValues(*this)) {
        const core::TAppParam &param = params.Param(code);
        if (!param.IsLocal() && param.Value() != value)
            return true;
    }
    return false;
}

void PrinterSettings::ApplyTo(core::TAppParams &params) const
{
    for (const auto &[code, value] : settingValues(*this))
        assign(params.Param(code), value);
}

QStringList PrinterPortChoices()
{
    QStringList ports;
    registry::GetSerialDeviceNames(ports);
    ports << QStringLiteral("LPT1");
    return ports;
}

bool SavePrinterSettings(const PrinterSettings &values, core::TAppParams &params,
                         const core::ReceiptFactoryRegistry &layouts, const core::HasRightFunction &hasRight,
                         TPrinterCodesHelper *codes, const QString &resourceFolder)
{
    const QString storedPort = params.Param(p::kTextPrinterPort).GetAsString();
    if (const QString problem = values.Problem(layouts, storedPort); !problem.isEmpty()) {
        ShowErrorMsg(problem);
        return false;
    }
    if (values.ChangesSharedSettings(params)) {
        try {
            core::RequireRight(hasRight, kRightSharedSettings);
        } catch (const SilentAbort &) {
            return false;
        }
    }
    values.ApplyTo(params);
    if (!params.SaveAll())
        return false;
    if (codes)
        codes->Reload(printerCodesPath(resourceFolder, values.codesFile));
    params.ApplySettings();
    if (const QString warning = values.PortWarning(storedPort); !warning.isEmpty())
        MsgDlgSimple(warning, MsgDlgType::Warning, MsgDlgBtn::OK);
    return true;
}

QStringList AsciiTableLines()
{
    QStringList lines;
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
