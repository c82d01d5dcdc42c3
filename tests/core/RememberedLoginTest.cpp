#include "src/core/login/RememberedLogin.h"

#include "lib/base/IniFile.h"
#include "support/TemporaryApplicationSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

TEST(RememberedLoginTest, WritesAndReadsTheLoginSectionOfTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.local"));
    const RememberedLogin remembered(path);
    EXPECT_EQ(remembered.Read(), QString()); // no file yet

    IniFile other(path);
    other.writeString(QStringLiteral("Inne"), QStringLiteral("Klucz"), QStringLiteral("zostaje"));
    ASSERT_TRUE(other.save());

    ASSERT_TRUE(remembered.Write(QStringLiteral("Łukasz")));
    EXPECT_EQ(remembered.Read(), QStringLiteral("Łukasz"));
    const IniFile written(path);
    EXPECT_EQ(written.readString(QStringLiteral("Login"), QStringLiteral("Id")), QStringLiteral("Łukasz"));
    EXPECT_EQ(written.readString(QStringLiteral("Inne"), QStringLiteral("Klucz")), QStringLiteral("zostaje"));

    ASSERT_TRUE(remembered.Write(QStringLiteral("nowak")));
    EXPECT_EQ(RememberedLogin(path).Read(), QStringLiteral("nowak"));
}

TEST(RememberedLoginTest, TheFileIsNamedLikeTheExecutable)
{
    TemporaryApplicationSupport folders; // the executable is P/w.exe
    EXPECT_EQ(RememberedLogin::DefaultFile(), folders.path(QStringLiteral("P/w.local")));
}

} // namespace
