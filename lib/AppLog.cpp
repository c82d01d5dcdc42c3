#include "lib/AppLog.h"

#include "lib/TPackedLog.h"

#include <atomic>

namespace wx {

namespace {
std::atomic<TPackedLog *> g_appLog{nullptr};
}

TPackedLog *AppLog()
{
    return g_appLog.load();
}

TPackedLog *setAppLog(TPackedLog *log)
{
    return g_appLog.exchange(log);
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
