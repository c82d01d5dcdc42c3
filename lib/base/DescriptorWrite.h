#pragma once
// Writing bytes to an open file descriptor until all are written: the system
// may take a part only (a full disk, a file-size limit, a signal), and what it
// says then is the only word of it.

#include <QByteArray>

namespace wx {

// 0 when every byte was written; else the error number of the write that
// failed (EIO when the system took nothing and named no error).
int writeAllBytes(int descriptor, const QByteArray &bytes);

} // namespace wx
