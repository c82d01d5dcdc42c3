#pragma once
// Test fixtures with a fresh database: DatabaseTest opens a copy with the
// embedded engine, ServerDatabaseTest serves one through the Firebird server and
// is skipped when no server is configured.

#include "platform/db/Attachment.h"
#include "support/ServerTestDatabase.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>

namespace wx::test {

// Runs one statement in a transaction of its own and commits it; for setting up
// tables and rows.
void executeCommitted(const db::Attachment &attachment, const QString &sql);

// Every row the queries read in one transaction, a line a row with its fields
// ended by '|', and "--" after each query: the stored books to compare before
// and after an operation.
QString tablesText(const db::Attachment &attachment, std::span<const char *const> queries);

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { attachment = database.attach(); }
    void exec(const QString &sql) { executeCommitted(attachment, sql); }

    TestDatabase database; // declared first: outlives the attachment
    db::Attachment attachment;
};

class ServerDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ServerTestDatabase::isAvailable())
            GTEST_SKIP() << ServerTestDatabase::unavailableReason();
        database.emplace();
    }

    std::optional<ServerTestDatabase> database;
};

} // namespace wx::test
