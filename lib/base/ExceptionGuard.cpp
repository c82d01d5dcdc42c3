#include "lib/base/ExceptionGuard.h"

#include "lib/base/AppLog.h"
#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"

#include <QCoreApplication>
#include <QThread>
#include <QVariant>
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

// The title of the window the sender sits in, read through the meta-object so
// that this library needs no widgets: the nearest object up the parent chain
// with a "windowTitle".
QString windowTitleOf(const QObject *sender)
{
    for (const QObject *object = sender; object; object = object->parent()) {
        const QString title = object->property("windowTitle").toString();
        if (!title.isEmpty())
            return title;
    }
    return {};
}

// Multi-line text as HTML lines, its markup escaped.
QString htmlLines(const QString &text)
{
    return text.trimmed().toHtmlEscaped().replace(QLatin1String("\r\n"), QLatin1String("<br>")).replace(
        QLatin1Char('\n'), QLatin1String("<br>"));
}

// True while the error window is open: an exception met meanwhile (a repaint
// behind the window failing again) goes to the log only, so that windows never
// pile up.
bool g_showing = false;

void showException(const QObject *sender, const QString &message)
{
    // Windows belong to the main thread; elsewhere the log is all there is.
    const QCoreApplication *application = QCoreApplication::instance();
    if (g_showing || !application || QThread::currentThread() != application->thread())
        return;
    g_showing = true;
    struct EndShowing {
        ~EndShowing() { g_showing = false; }
    } endShowing;
    try {
        ShowErrorMessageForm(nullptr, guardedErrorText(sender, message));
    } catch (...) {
        // The window itself failed; the log has the error already.
        qWarning("The error window could not be shown");
    }
}

void reportException(const QObject *sender, const QString &kind, const QString &message, const QString &context)
{
    if (AppLog())
        LogException(sender, kind, message, context);
    else
        logWithoutAppLog(sender, kind, message, context);
    if (observer())
        observer()(kind, message, context);
    showException(sender, message);
}

} // namespace

QString guardedErrorText(const QObject *sender, const QString &message)
{
    const QString shown = message.trimmed().isEmpty() ? QStringLiteral("(brak opisu błędu)") : message;
    QString text = QStringLiteral("Wystąpił błąd, operacja nie została dokończona.<br><br><b>%1</b><br><br>")
                       .arg(htmlLines(shown));
    if (const QString title = windowTitleOf(sender); !title.isEmpty())
        text += QStringLiteral("Okno: „%1”<br><br>").arg(htmlLines(title));
    return text + QStringLiteral("Błąd zapisano w dzienniku programu.");
}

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
        reportException(sender, exceptionClassName(e), exceptionMessage(e), context);
    } catch (...) {
        reportException(sender, QStringLiteral("unknown exception"), QString(), context);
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
