/*
 * Checks how the database description builds its connect string and where it takes the server
 * account from when none is set on it.
 */
#include "src/core/connection/TDatabaseInfo.h"

#include "ScopedMachineSettings.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using wx::core::TDatabaseInfo;

namespace {

// An empty host gives the path alone; otherwise host, colon and path are joined as text, so a port
// suffix, a Windows drive path or a server alias pass through unchanged.
TEST(TDatabaseInfo, ConnectStringIsThePathAloneLocallyAndHostColonPathOnAServer)
{
    const struct {
        const char *host;
        const char *path;
        const char *expected;
    } cases[] = {
        {"", "/opt/wexlor/db/wexlor2019.fdb", "/opt/wexlor/db/wexlor2019.fdb"},
        {"serwer", "/data/kantor.fdb", "serwer:/data/kantor.fdb"},
        {"192.168.1.10/3051", "C:\\Dane\\KANTOR.FDB", "192.168.1.10/3051:C:\\Dane\\KANTOR.FDB"},
        {"serwer", "kantor", "serwer:kantor"}, // an alias on the server
    };
    for (const auto &c : cases) {
        TDatabaseInfo info;
        info.SetHost(QString::fromUtf8(c.host));
        info.SetPath(QString::fromUtf8(c.path));
        EXPECT_EQ(info.GetConnectString(), QString::fromUtf8(c.expected));
    }
}

TEST(TDatabaseInfo, AnEmptyUserOrPasswordMeansTheServerAccountOfTheMachineSettings)
{
    TDatabaseInfo info;
    {
        // With no settings text the machine settings give the built-in server account.
        const ScopedMachineSettings defaults;
        EXPECT_EQ(info.GetUserName(), QStringLiteral("SYSDBA"));
        EXPECT_EQ(info.GetPassword(), QStringLiteral("quillrose"));
    }
    // Settings supplied for the scope of this object replace the account the getters fall back on.
    const ScopedMachineSettings own("[DatabaseServer]\r\nUser=KANTOR\r\nPassword=inne\r\n");
    EXPECT_EQ(info.GetUserName(), QStringLiteral("KANTOR"));
    EXPECT_EQ(info.GetPassword(), QStringLiteral("inne"));
    // UserName keeps the stored empty value; only GetUserName applies the fallback.
    EXPECT_TRUE(info.UserName().isEmpty());

    // Values set on the object take precedence over the machine settings.
    info.SetUserName(QStringLiteral("KASJER"));
    info.SetPassword(QStringLiteral("haslo"));
    EXPECT_EQ(info.GetUserName(), QStringLiteral("KASJER"));
    EXPECT_EQ(info.GetPassword(), QStringLiteral("haslo"));
}

} // namespace
