#include "lib/base/AppLog.h"

#include "lib/base/ReplaceableGlobal.h"
#include "lib/base/TPackedLog.h"

namespace wx {

namespace {
constinit ReplaceableGlobal<TPackedLog> g_appLog;
}

TPackedLog *AppLog()
{
    return g_appLog.installed();
}

TPackedLog *setAppLog(TPackedLog *log)
{
    return g_appLog.replace(log);
}

void LogMsg(const QString &text)
{
    if (TPackedLog *log = AppLog())
        log->LogMsg(text);
}

void LogText(const QString &text)
{
    if (TPackedLog *log = AppLog())
        log->LogText(text);
}

void LogValue(const QString &name, const QVariant &value)
{
    if (TPackedLog *log = AppLog())
        log->LogValue(name, value);
}

void LogException(const QObject *sender, const std::exception &e, const QString &info)
{
    if (TPackedLog *log = AppLog())
        log->LogException(sender, e, info);
}

void LogException(const QObject *sender, const QString &kind, const QString &message, const QString &info)
{
    if (TPackedLog *log = AppLog())
        log->LogException(sender, kind, message, info);
}

} // namespace wx
