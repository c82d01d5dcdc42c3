/*
 * Words the notice about a partly read file and shows each notice once per file: a mutex-guarded
 * map from path to the texts already shown decides, forgetFileNotices clears a file's entry, and
 * the log gets every notice.
 */
#include "lib/base/DamagedFileNotice.h"

#include "lib/base/AppLog.h"
#include "lib/base/OvMsgBox.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QSet>

namespace wx {

namespace {

constexpr int kLinesShown = 5;
constexpr int kLineExcerpt = 40;

// The notices told this run, by file.
QHash<QString, QSet<QString>> &told()
{
    static QHash<QString, QSet<QString>> notices;
    return notices;
}

QMutex &toldMutex()
{
    static QMutex mutex;
    return mutex;
}

QString excerpt(const QString &line)
{
    QString shown;
    for (const QChar c : line.left(kLineExcerpt))
        shown += c.unicode() < 0x20 || c.unicode() == 0x7F ? QChar(u'?') : c;
    if (line.size() > kLineExcerpt)
        shown += QChar(0x2026);
    return shown;
}

} // namespace

QString describeUnreadLines(const QList<UnreadLine> &lines)
{
    QStringList parts;
    for (const UnreadLine &line : lines.mid(0, kLinesShown))
        parts << QStringLiteral("wiersz %1 („%2”)").arg(line.number).arg(excerpt(line.text));
    QString text = parts.join(QStringLiteral(", "));
    // Example: eight unread lines name the first five and end with " i 3 dalszych".
    if (lines.size() > kLinesShown)
        text += QStringLiteral(" i %1 dalszych").arg(lines.size() - kLinesShown);
    return text;
}

QString damagedFileText(const QString &path, const QString &what, const QString &consequence)
{
    QString text = QStringLiteral("Plik %1 jest uszkodzony, nie odczytano: %2.").arg(QDir::toNativeSeparators(path), what);
    if (!consequence.isEmpty())
        text += QStringLiteral("\r\n") + consequence;
    return text;
}

bool tellDamagedFileOnce(const QString &path, const QString &what, const QString &consequence)
{
    return tellFileNoticeOnce(path, damagedFileText(path, what, consequence));
}

bool tellFileNoticeOnce(const QString &path, const QString &text)
{
    // Logged before the check, so a repeat that is not shown still reaches the log.
    LogMsg(text);
    {
        // The lock covers only the lookup and the insert; the window opens after it is released,
        // so no other thread waits on the lock while it is open.
        const QMutexLocker lock(&toldMutex());
        // operator[] creates an empty set for a path met the first time.
        QSet<QString> &texts = told()[path];
        if (texts.contains(text))
            return false;
        texts.insert(text);
    }
    MsgDlgSimple(text, MsgDlgType::Warning, MsgDlgBtn::OK);
    return true;
}

void forgetFileNotices(const QString &path)
{
    const QMutexLocker lock(&toldMutex());
    told().remove(path);
}

} // namespace wx
