#pragma once
// A fresh copy of the template database for one test, opened by the embedded
// engine, in a temporary folder removed afterwards.

#include "platform/db/Attachment.h"

#include <QTemporaryDir>

namespace wx::test {

class TestDatabase {
public:
    TestDatabase();

    const QString &path() const { return m_path; }
    db::ConnectionParams params() const;
    db::Attachment attach() const { return db::Attachment::open(params()); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace wx::test
