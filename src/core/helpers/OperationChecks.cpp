#include "src/core/helpers/OperationChecks.h"

#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"

namespace wx::core {

void RequireRight(const HasRightFunction &hasRight, int rightId)
{
    // An empty hasRight counts as lacking the right: the message shows and the abort follows.
    if (hasRight && hasRight(rightId))
        return;
    MsgDlg(QStringLiteral("Brak uprawnień do wykonania operacji !"), MsgDlgType::Information, MsgDlgBtn::Cancel, 0);
    throw SilentAbort();
}

} // namespace wx::core
