#pragma once
// Conversion between the program's texts and the Windows code page 1250 bytes used
// by files shared with other tools, text printers and hashes.

#include <QByteArray>
#include <QString>

namespace wx {

// Characters that code page 1250 cannot hold become "?".
QByteArray toCp1250(const QString &text);
QString fromCp1250(const QByteArray &bytes);

} // namespace wx
