#include "src/printing/forms/FormPdf.h"

#include "src/printing/forms/BandedForm.h"
#include "src/printing/forms/FormLayout.h"
#include "src/printing/forms/FormPainting.h"

#include <QPdfWriter>

namespace wx::printing {

bool isPdfPath(const QString &printerName)
{
    return printerName.endsWith(u".pdf", Qt::CaseInsensitive);
}

bool writeFormPdf(const BandedForm &form, const QString &path, const QString &title)
{
    if (!form.hasData())
        return true;
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Wexlor"));
    writer.setPageLayout(formPageLayout(form.page));
    return paintForm(layOutForm(form, &writer), writer);
}

} // namespace wx::printing
