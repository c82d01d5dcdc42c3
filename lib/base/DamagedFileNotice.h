#pragma once
// A file the program reads that is damaged but still reads in part (a line
// that lost its "=" or "]", a zero byte, a code missing) changes what the
// program does without a word. What was not read is told to the cashier, naming
// the file, once for each file and finding: readers that read the file again
// for every print or send do not repeat it, until the file reads whole again.
//
//     QList<UnreadLine> unread = ...;
//     if (unread.isEmpty())
//         forgetFileNotices(path);
//     else
//         tellDamagedFileOnce(path, describeUnreadLines(unread), "Lista baz danych może być niepełna.");

#include <QList>
#include <QString>

namespace wx {

// A line a reader could not take: its number (from 1) and its text.
struct UnreadLine {
    int number = 0;
    QString text;

    bool operator==(const UnreadLine &) const = default;
};

// "wiersz 3 („[kopia”), wiersz 4 („path=/dane/kopia.fdb”)": the first few
// lines, each cut short and with its control characters shown as "?".
QString describeUnreadLines(const QList<UnreadLine> &lines);

// "Plik … jest uszkodzony, nie odczytano: <what>.\r\n<consequence>"
QString damagedFileText(const QString &path, const QString &what, const QString &consequence);

// Logs the notice about the file each time and shows it (a warning through the
// message seam) the first time. True when it was shown now.
bool tellFileNoticeOnce(const QString &path, const QString &text);
// The notice of damagedFileText, told once.
bool tellDamagedFileOnce(const QString &path, const QString &what, const QString &consequence);
// The file read whole: what was told of it may be told again once it breaks again.
void forgetFileNotices(const QString &path);

} // namespace wx
