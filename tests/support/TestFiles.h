#pragma once
// Files a test lays out or reads back whole.

#include <QByteArray>
#include <QString>

namespace wx::test {

// Creates or replaces the file with the bytes; fails the test when it cannot.
void writeFile(const QString &path, const QByteArray &bytes);
// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString &path);

} // namespace wx::test
