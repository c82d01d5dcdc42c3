#include "lib/base/ExceptionGuard.h"

#include "lib/base/AppLog.h"
#include "lib/base/Exceptions.h"

#include <QtGlobal>

#include <utility>

namespace wx {

namespace {

// Before the log exists (or after it is gone) the exception still goes somewhere.
void logWithoutAppLog(const QObject *sender, const QString &kind, const QString &message, const QString &context)
{
    qWarning("Unhandled exception %s in %s: %s (%s)", qUtf8Printable(kind),
             sender ? sender->metaObject()->className() : "-", qUtf8Printable(message), qUtf8Printable(context));
}

GuardObserver &observer()
{
    static GuardObserver instance;
    return instance;
}

void logException(const QObject *sender, const QString &kind, const QString &message, const QString &context)
{
    if (AppLog())
        LogException(sender, kind, message, context);
    else
        logWithoutAppLog(sender, kind, message, context);
    if (observer())
        observer()(kind, message, context);
}

} // namespace

GuardObserver setGuardObserver(GuardObserver replacement)
{
    return std::exchange(observer(), std::move(replacement));
}

void handleApplicationException(const QObject *sender, const QString &context)
{
    try {
        throw;
    } catch (const SilentAbort &) {
        // The check that aborted has told the user already.
    } catch (const std::exception &e) {
        logException(sender, exceptionClassName(e), exceptionMessage(e), context);
    } catch (...) {
        logException(sender, QStringLiteral("unknown exception"), QString(), context);
    }
}

bool guardedCall(const QObject *sender, const QString &context, const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (...) {
        handleApplicationException(sender, context);
        return false;
    }
}

} // namespace wx
