#pragma once
// A log in a temporary folder installed as AppLog for the lifetime of the object,
// for tests that check what the code writes to the log.

#include "lib/base/TPackedLog.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class TemporaryAppLog {
public:
    TemporaryAppLog();
    ~TemporaryAppLog();
    TemporaryAppLog(const TemporaryAppLog &) = delete;
    TemporaryAppLog &operator=(const TemporaryAppLog &) = delete;

    wx::TPackedLog &log() { return *m_log; }
    // The texts of the lines written so far (without timestamp and level), the header
    // block left out.
    QStringList texts() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<wx::TPackedLog> m_log;
    wx::TPackedLog *m_previous = nullptr;
};
