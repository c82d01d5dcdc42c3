#pragma once
// Adding to the end of a file that grows block by block (the log, a simulated
// printer's paper roll): a block is added whole or not at all. What the disk
// took of a block it could not take whole (a full disk, a file-size limit) is
// cut off again, so that the next block does not continue a torn line.

#include <QByteArray>
#include <QString>

namespace wx {

// Appends the bytes, creating the file when missing. Empty when they were
// added; else the system's text of the failure.
QString appendToFile(const QString &path, const QByteArray &bytes);

} // namespace wx
