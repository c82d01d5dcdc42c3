#pragma once
// The program's own exception types and the readable class name of an exception,
// which the log and the error notices print.

#include <QString>

#include <exception>
#include <stdexcept>

namespace wx {

// Ends the current user operation without any further message: the check that
// throws it has already told the user what is wrong. The event-loop guard
// swallows it; nobody reports it.
class SilentAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

// A file or folder could not be created, opened, written or removed.
class InOutError : public std::runtime_error {
public:
    explicit InOutError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// A check of the program's own wiring failed: a programming error, not a user's.
class AssertionFailed : public std::logic_error {
public:
    explicit AssertionFailed(const QString &message) : std::logic_error(message.toStdString()) {}
};

// The demangled class name of the exception's dynamic type, e.g. "wx::InOutError".
QString exceptionClassName(const std::exception &e);
// The exception's message as text (what() read as UTF-8).
QString exceptionMessage(const std::exception &e);

} // namespace wx
