#pragma once
// Starts a board's delivery program with the file it delivers as its only
// argument (never through a shell). A program that cannot start gives the
// warning "Wysłanie danych nie zakończyło się sukcesem." and a log line.
//
// A program waited for runs in the waiting window (RunAndWait): "Anuluj" stops
// it, and so does its time limit; either gives the same warning, with the
// reason in the log.

#include <QString>

namespace wx::trading {

enum class ScriptWait { No, UntilFinished };

// How long a delivery program waited for may run: it sends one file.
inline constexpr int kBoardScriptLimitMs = 60000;

bool StartBoardScript(const QString &program, const QString &filePath, ScriptWait wait);

} // namespace wx::trading
