#pragma once
// Conversion between the program's texts and the Windows code page 1250 bytes used
// by files shared with other tools, text printers and hashes.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace wx {

// Characters that code page 1250 cannot hold become "?".
QByteArray toCp1250(const QString &text);
QString fromCp1250(const QByteArray &bytes);

// The characters of the text that code page 1250 cannot hold (Cyrillic, Chinese,
// emoji, ...), each once, in the order they first appear; empty when all fit.
// A character outside the Basic Multilingual Plane is one entry of two UTF-16 units.
QStringList charactersOutsideCp1250(const QString &text);

} // namespace wx
