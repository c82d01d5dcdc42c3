#include "src/printing/forms/FormPdf.h"

#include "src/printing/forms/BandedForm.h"
#include "src/printing/forms/FormLayout.h"
#include "src/printing/forms/FormPainting.h"

#include <QBuffer>
#include <QPdfWriter>

namespace wx::printing {

namespace {

bool paintPdf(QPdfWriter &writer, const BandedForm &form, const QString &title)
{
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Wexlor"));
    writer.setPageLayout(formPageLayout(form.page));
    return paintForm(layOutForm(form, &writer), writer);
}

} // namespace

bool isPdfPath(const QString &printerName)
{
    return printerName.endsWith(u".pdf", Qt::CaseInsensitive);
}

bool writeFormPdf(const BandedForm &form, const QString &path, const QString &title)
{
    if (!form.hasData())
        return true;
    QPdfWriter writer(path);
    return paintPdf(writer, form, title);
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
