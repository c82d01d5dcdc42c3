#pragma once
// Application folders in a temporary directory, installed as ApplicationSupport()
// for the lifetime of the object: the executable's folder is <temp>/P, the
// application-data bases <temp>/common and <temp>/roaming.

#include "lib/base/TApplicationSupport.h"

#include <QTemporaryDir>

#include <memory>

class TemporaryApplicationSupport {
public:
    TemporaryApplicationSupport();
    ~TemporaryApplicationSupport();
    TemporaryApplicationSupport(const TemporaryApplicationSupport &) = delete;
    TemporaryApplicationSupport &operator=(const TemporaryApplicationSupport &) = delete;

    wx::TApplicationSupport &support() { return *m_support; }
    // A path inside the temporary directory.
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<wx::TApplicationSupport> m_support;
    wx::TApplicationSupport *m_previous = nullptr;
};
