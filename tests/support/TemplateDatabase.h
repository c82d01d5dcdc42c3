#pragma once
// The database every test starts from: built by scripts/create-db.sh from
// resources/sql. Building takes a while, copying does not, so the built file is
// kept in the temporary folder under a name made from the scripts' contents and
// shared by all test processes until a script changes. Processes that need it at
// the same time wait for the one that builds it.

#include <QString>

namespace wx::test {

class TemplateDatabase {
public:
    // Path of the built template; builds it on first use. Throws
    // std::runtime_error when the build fails.
    static QString path();
};

} // namespace wx::test
