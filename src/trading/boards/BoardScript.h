#pragma once
// Starts a board's delivery program with the file it delivers as its only
// argument (never through a shell). A program that cannot start gives the
// warning "Wysłanie danych nie zakończyło się sukcesem." and a log line.

#include <QString>

namespace wx::trading {

enum class ScriptWait { No, UntilFinished };

bool StartBoardScript(const QString &program, const QString &filePath, ScriptWait wait);

} // namespace wx::trading
