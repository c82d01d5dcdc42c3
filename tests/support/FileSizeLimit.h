#pragma once
// A real file system that cannot take a file whole, for any test on any
// machine: the limit on the size of the files a process may write
// (RLIMIT_FSIZE), set in a child process of the test only. The disk refuses a
// write beyond the limit with EFBIG as a full one refuses it with ENOSPC: the
// part below the limit is written, the rest is not.

#include <QByteArray>

#include <functional>

namespace wx::test {

// Limits the files this process writes to `bytes`; a write beyond fails
// (SIGXFSZ, which would end the process, is ignored). Only calls that are safe
// between fork and exec, for QProcess::setChildProcessModifier.
void limitFileSizes(unsigned long long bytes);

// Runs `body` in a forked child of the test and returns what it returned; an
// exception escaping it, or a child that did not end normally, is returned as
// its description. The child ends with _exit: nothing of the test runs twice.
QByteArray runInChild(const std::function<QByteArray()> &body);

} // namespace wx::test
