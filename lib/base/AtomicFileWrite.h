#pragma once
// Writing a file that other programs read while the program runs (rate files,
// exports): the bytes go to a temporary file in the same folder, which then
// replaces the target in one rename. A reader sees the old file or the new one,
// never a part; after a failure the old file is left as it was.
//
// A file counts as written only when every byte reached the disk: a full disk
// or a file-size limit met on the way leaves the temporary file removed, the
// target untouched and the failure reported.

#include <QByteArray>
#include <QString>

namespace wx {

// Who may read the file. A file with personal data (customers, documents
// written for them) is its owner's only, as the connection file is; also when
// it replaces an older file that others could read.
enum class FileReaders { Anyone, OwnerOnly };

// Replaces (or creates) the file with the bytes. InOutError naming the file and
// the reason in Polish when it cannot be written whole (the system's text is
// logged).
void writeFileAtomically(const QString &path, const QByteArray &bytes, FileReaders readers = FileReaders::Anyone);

// The same for a caller that words the failure itself: the reason in Polish why
// the file was not written ("brak miejsca na dysku"), empty when it was.
QString tryWriteFileAtomically(const QString &path, const QByteArray &bytes,
                               FileReaders readers = FileReaders::Anyone);

} // namespace wx
