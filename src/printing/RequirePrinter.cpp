#include "src/printing/RequirePrinter.h"

#include "lib/base/OvMsgBox.h"
#include "src/printing/IPrinterList.h"

namespace wx::core {

QString RequirePrinter(const QString &printerName)
{
    const QString installed = printerList().Find(printerName);
    if (installed.isEmpty())
        ShowErrorFormAndAbort(nullptr, QStringLiteral("Brak drukarki o nazwie ") + printerName.toHtmlEscaped());
    return installed;
}

} // namespace wx::core
