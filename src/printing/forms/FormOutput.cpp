/*
 * Keeps the installed form output. Until one is installed, formOutput returns a headless one that
 * writes PDF paths and only logs every other print or preview.
 */
#include "src/printing/forms/FormOutput.h"

#include "lib/base/AppLog.h"
#include "lib/base/ReplaceableGlobal.h"
#include "src/printing/forms/FormPdf.h"
#include "src/printing/PdfFilePrinter.h"

namespace wx::printing {

namespace {

class HeadlessFormOutput : public IFormOutput {
public:
    void print(const BandedForm &form, const FormPrintSettings &settings) override
    {
        // Printer names that are not PDF file paths are only logged with the form's title.
        if (!core::IsPdfFilePrinter(settings.printerName))
            LogMsg(QStringLiteral("No form printing installed: ") + settings.title);
        else
            writeFormPdf(form, settings.printerName, settings.title);
    }
    void preview(const BandedForm &, const FormPrintSettings &settings) override
    {
        LogMsg(QStringLiteral("No form preview installed: ") + settings.title);
    }
};

constinit ReplaceableGlobal<IFormOutput> g_output;

} // namespace

IFormOutput &formOutput()
{
    return g_output.orDefault([]() -> IFormOutput & {
        // Created on first use and kept for the rest of the program, so the returned reference
        // stays valid.
        static HeadlessFormOutput headless;
        return headless;
    });
}

IFormOutput *setFormOutput(IFormOutput *output)
{
    // Returns the output replaced, so a caller can put it back.
    return g_output.replace(output);
}

} // namespace wx::printing
