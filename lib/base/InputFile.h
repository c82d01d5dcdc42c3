#pragma once
// Reading a file the program takes as input (settings, lists, templates, named
// statements). Such files hold a few kilobytes; one of megabytes is damaged or not
// the file it is named, and reading and parsing it whole would hold the program
// and its memory for long. Beyond the limit a file is refused with at most the
// limit read, so the time and memory a file can cost are bounded.

#include <QByteArray>
#include <QString>

namespace wx {

// Far beyond any real input file of the program.
constexpr qint64 kInputFileLimit = 2 * 1024 * 1024;

struct InputFile {
    enum Outcome { Read, Missing, Unreadable, TooLarge };

    Outcome outcome = Missing;
    QByteArray bytes; // the whole file when read, else empty
    // Why the file was not read, and the same in a sentence naming the file (for
    // the log or the user); both empty when read.
    QString reason;
    QString problem;

    bool isRead() const { return outcome == Read; }
};

// Reads the whole file. A file over the limit is refused and its refusal logged.
InputFile readInputFile(const QString &path, qint64 limit = kInputFileLimit);

} // namespace wx
