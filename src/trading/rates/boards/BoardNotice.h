#pragma once
// A board output's failure: one line in the log and the cashier's warning,
// through the message seam.

#include <QString>

namespace wx::trading {

void BoardWarning(const QString &text, const QString &logDetail = {});
void BoardError(const QString &text, const QString &logDetail = {});

} // namespace wx::trading
