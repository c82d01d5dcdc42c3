/*
 * A per-thread counter records how many PrintFailuresToCaller scopes are open;
 * PrintFailuresGoToCaller reads it, and PrintSavedDocument opens one around the print.
 */
#include "src/core/helpers/SavedDocumentPrint.h"

#include "lib/base/AppLog.h"
#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"

namespace wx::core {

namespace {

// A counter, not a flag, so a nested scope ending leaves the outer one in force; being
// thread_local, other threads are unaffected.
thread_local int t_callerScopes = 0;

} // namespace

PrintFailuresToCaller::PrintFailuresToCaller()
{
    ++t_callerScopes;
}

PrintFailuresToCaller::~PrintFailuresToCaller()
{
    --t_callerScopes;
}

bool PrintFailuresGoToCaller()
{
    return t_callerScopes > 0;
}

QString NotPrintedText(const NotPrintedNotice &notice, const QString &reason)
{
    return notice.saved + QStringLiteral("\r\n") + reason + QStringLiteral("\r\n") + notice.reprint
           + QStringLiteral("\r\n");
}

bool PrintSavedDocument(const NotPrintedNotice &notice, const std::function<void()> &print, const QObject *sender,
                        const QString &context)
{
    try {
        // The scope ends as the exception leaves the try block, before any handler runs, so the
        // warning below is shown with the counter already restored.
        const PrintFailuresToCaller toHere;
        print();
        return true;
    } catch (const SilentAbort &) {
        return false;
    } catch (const std::exception &e) {
        LogException(sender, e, context);
        MsgDlg(NotPrintedText(notice, exceptionMessage(e)), MsgDlgType::Warning, MsgDlgBtn::OK, 0);
        return false;
    }
}

} // namespace wx::core
