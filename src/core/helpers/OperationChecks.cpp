#include "src/core/helpers/OperationChecks.h"

#include "lib/Exceptions.h"
#include "lib/OvMsgBox.h"
#include "src/printing/IPrinterList.h"

namespace wx::core {

void RequireRight(const HasRightFunction &hasRight, int rightId)
{
    if (hasRight && hasRight(rightId))
        return;
    MsgDlg(QStringLiteral("Brak uprawnień do wykonania operacji !"), MsgDlgType::Information, MsgDlgBtn::Cancel, 0);
    throw SilentAbort();
}

QString RequirePrinter(const QString &printerName)
{
    const QString installed = printerList().Find(printerName);
    if (installed.isEmpty())
        ShowErrorFormAndAbort(nullptr, QStringLiteral("Brak drukarki o nazwie ") + printerName.toHtmlEscaped());
    return installed;
}

} // namespace wx::core
