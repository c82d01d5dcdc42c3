// The program's main runs the local database's engine in the shared mode, so
// that the programs it starts (the NBP downloader) attach beside it; the
// composition here runs the same way. It must be chosen before the process's
// first attachment, so it is set before the first test.
#include "platform/db/SharedEmbeddedEngine.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

class SharedEngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_root = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_root->isValid());
        wx::db::UseSharedEmbeddedEngine(m_root->path());
    }

private:
    std::unique_ptr<QTemporaryDir> m_root;
};

[[maybe_unused]] ::testing::Environment *const registered =
    ::testing::AddGlobalTestEnvironment(new SharedEngineEnvironment);

} // namespace
