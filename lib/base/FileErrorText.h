#pragma once
// Why the system refused a file operation, in the cashier's words. Qt reports
// it in the system's English ("Operation not permitted", "No space left on
// device"); that text belongs in the log, the Polish reason on the screen:
//
//     LogMsg(path + ": " + file.errorString());
//     ShowErrorMsg("Nie można zapisać pliku " + path + ": " + polishFileError(file.errorString()));

#include <QString>

namespace wx {

// The reason for an errno value, as a Polish phrase without a full stop;
// empty for a value this does not know.
QString polishSystemError(int errorNumber);

// The reason for a file device's error text (QFileDevice::errorString()), as a
// Polish phrase without a full stop; for a text the system does not give, a
// general one.
QString polishFileError(const QString &systemText);

// Why the file at `path` cannot be written, asked of the system itself: a
// read-only disk ("dysk jest tylko do odczytu"), a read-only file ("plik jest
// tylko do odczytu"), a folder without the right to write in it, a missing
// folder; empty when the system sees no reason. Qt words a read-only disk
// under an existing file as a read-only file; this tells them apart.
QString polishWriteRefusal(const QString &path);

} // namespace wx
