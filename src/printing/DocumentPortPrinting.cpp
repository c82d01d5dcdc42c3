/*
 * Runs document output with the desk's settings. documentOutputSettings reads the four settings
 * from the parameters. The first PrintDocumentLines puts a DocumentLinesPrinter over a
 * DevicePrinterPort on the configured port, with the dump in the application folder. The second
 * one supplies the system-printer path, which fills a TDefaultReport with the lines and prints it
 * through PrintTextDocument.
 */
#include "src/printing/DocumentPortPrinting.h"

#include "src/core/settings/TAppParams.h"
#include "src/printing/DevicePrinterPort.h"
#include "src/printing/TDefaultReport.h"
#include "src/printing/TextPrinting.h"

namespace wx::printing {

DocumentOutputSettings documentOutputSettings(const core::TAppParams &params)
{
    DocumentOutputSettings settings;
    settings.port = params.Param(core::param::kTextPrinterPort).GetAsString();
    settings.codePage = params.Param(core::param::kDocumentCodePage).GetAsInteger();
    settings.reverseFeed = params.Param(core::param::kDocumentReverseFeed).GetAsInteger();
    settings.useSystemPrinter = params.Param(core::param::kUseWindowsPrinter).GetAsBoolean();
    return settings;
}

void PrintDocumentLines(const core::TAppParams &params, const QStringList &lines,
                        DocumentLinesPrinter::SystemPrinter systemPrinter, const DocumentSwitches &switches,
                        const QString &devFolder)
{
    const DocumentOutputSettings settings = documentOutputSettings(params);
    // The port gets the setting as stored, not the "LPT1:" form used in messages, and lives only
    // for this call; its destructor closes it.
    DevicePrinterPort port(settings.port, devFolder);
    DocumentLinesPrinter printer(port, std::move(systemPrinter), params.Folders().AppFolder());
    printer.Print(lines, settings, switches);
}

void PrintDocumentLines(const core::TAppParams &params, const QStringList &lines)
{
    // The lambda holds params by reference, which works because Print calls it before this
    // function returns.
    PrintDocumentLines(params, lines, [&params](const QStringList &text, const QString &title) {
        TDefaultReport report(params);
        report.Lines() = text;
        core::PrintTextDocument(params, report, title, false, true);
    });
}

} // namespace wx::printing
