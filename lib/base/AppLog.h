#pragma once
// The program's one log, AppLog, and the routines every part writes through. The
// main program creates the log and installs it; until then and after it is removed
// the routines do nothing.

#include <QString>
#include <QVariant>

#include <exception>

class QObject;

namespace wx {

class TPackedLog;

// The installed log; nullptr when there is none.
TPackedLog *AppLog();
// Installs the log (not owned; nullptr removes it). Returns the log installed before.
TPackedLog *setAppLog(TPackedLog *log);

void LogMsg(const QString &text);
void LogText(const QString &text);
void LogValue(const QString &name, const QVariant &value);
void LogException(const QObject *sender, const std::exception &e, const QString &info);
void LogException(const QObject *sender, const QString &kind, const QString &message, const QString &info);

} // namespace wx
