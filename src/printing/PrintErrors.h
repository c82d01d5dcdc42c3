#pragma once
// Why a print did not reach the printer. Each message is Polish, for the user:
// a print after a save tells it together with what was saved.

#include <QString>

#include <stdexcept>

namespace wx::core {

// The spooler refused or broke a print; the message says why.
class RawPrintError : public std::runtime_error {
public:
    explicit RawPrintError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The printer or queue of that name does not exist: the caller offers the
// printer settings.
class PrinterNotFoundError : public RawPrintError {
public:
    using RawPrintError::RawPrintError;
};

// The queue is paused (stopped) in CUPS: a job would wait there, unprinted, until
// someone resumes it, so none is made and the user is told.
class PrinterPausedError : public RawPrintError {
public:
    using RawPrintError::RawPrintError;
};

// The print scheduler is not running or does not answer: which printers exist
// is not known, so no printer counts as missing.
class PrintServiceError : public RawPrintError {
public:
    using RawPrintError::RawPrintError;
};

// The text printer's port could not be opened or written.
class PrinterPortError : public RawPrintError {
public:
    using RawPrintError::RawPrintError;
};

} // namespace wx::core
