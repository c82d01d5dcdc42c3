/*
 * Both functions write the same log line, "Tablica: " plus the text and the detail in brackets,
 * before showing the text; they differ only in the dialog used.
 */
#include "src/trading/rates/boards/BoardNotice.h"

#include "lib/base/AppLog.h"
#include "lib/base/OvMsgBox.h"

namespace wx::trading {

namespace {

void log(const QString &text, const QString &logDetail)
{
    // The brackets are added only when there is a detail.
    LogMsg(QStringLiteral("Tablica: ") + text + (logDetail.isEmpty() ? QString() : QStringLiteral(" (") + logDetail + QLatin1Char(')')));
}

} // namespace

void BoardWarning(const QString &text, const QString &logDetail)
{
    log(text, logDetail);
    MsgDlgSimple(text, MsgDlgType::Warning, MsgDlgBtn::OK);
}

void BoardError(const QString &text, const QString &logDetail)
{
    log(text, logDetail);
    ShowErrorMsg(text);
}

} // namespace wx::trading
