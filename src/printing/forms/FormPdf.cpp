/*
 * Lays a form out and paints it into a QPdfWriter backed by a memory buffer, then writes the
 * resulting bytes to a file path.
 */
#include "src/printing/forms/FormPdf.h"

#include "src/printing/forms/BandedForm.h"
#include "src/printing/forms/FormLayout.h"
#include "src/printing/forms/FormPainting.h"
#include "src/printing/PdfFilePrinter.h"
#include "src/printing/PrintErrors.h"

#include <QBuffer>
#include <QPdfWriter>

namespace wx::printing {

namespace {

bool paintPdf(QPdfWriter &writer, const BandedForm &form, const QString &title)
{
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Wexlor"));
    // Set before layOutForm runs, so the layout measures on the writer as it will print.
    writer.setPageLayout(formPageLayout(form.page));
    return paintForm(layOutForm(form, &writer), writer);
}

} // namespace

void writeFormPdf(const BandedForm &form, const QString &path, const QString &title)
{
    // A form without data returns before any file is written.
    if (!form.hasData())
        return;
    const QByteArray pdf = formPdfBytes(form, title);
    // Empty bytes mean painting failed; the error names the path.
    if (pdf.isEmpty())
        throw core::RawPrintError(QStringLiteral("nie udało się przygotować pliku PDF %1").arg(path));
    core::WritePdfFile(path, pdf);
}

QByteArray formPdfBytes(const BandedForm &form, const QString &title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        if (!paintPdf(writer, form, title))
            return {};
    }
    return buffer.data();
}

} // namespace wx::printing
