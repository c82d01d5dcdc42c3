#include "src/printing/forms/FormPdf.h"

#include "src/printing/forms/BandedForm.h"
#include "src/printing/forms/FormLayout.h"
#include "src/printing/forms/FormPainting.h"

#include "lib/base/AppLog.h"
#include "lib/base/AtomicFileWrite.h"
#include "lib/base/Exceptions.h"

#include <QBuffer>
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
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Wexlor"));
        writer.setPageLayout(formPageLayout(form.page));
        if (!paintForm(layOutForm(form, &writer), writer))
            return false;
    }
    // A report prints customers' names: the file is its owner's only, written
    // whole or not at all.
    try {
        writeFileAtomically(path, pdf.data(), FileReaders::OwnerOnly);
    } catch (const InOutError &e) {
        LogMsg(exceptionMessage(e));
        return false;
    }
    return true;
}

} // namespace wx::printing
