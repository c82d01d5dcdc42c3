/*
 * Tests TApplicationSupport, which takes the executable's path and two application-data bases,
 * then creates and names the program's folders and files in them. It also tests the replaceable
 * global instance, InitAppDefaults, and fourPartVersion. InitAppDefaults makes the start-up
 * folders and reports a failure as a single error dialog instead of throwing. fourPartVersion pads
 * a version to four numbers. Every test builds its paths inside a fresh QTemporaryDir, so nothing
 * is created beside the test program or in the user's own folders.
 */
#include "lib/base/AppDefaults.h"
#include "lib/base/Exceptions.h"
#include "lib/base/TApplicationSupport.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using wx::TApplicationSupport;

namespace {

// An installation folder and the two application-data bases in a temporary directory.
class ApplicationSupportTest : public ::testing::Test {
protected:
    // The executable sits in P, so installation folders come out under P/. The tests expect the
    // per-application folder under each base to be the executable's name without .exe, so w.exe
    // gives common/w/ and roaming/w/.
    TApplicationSupport::Locations locations(const QString &exeName = QStringLiteral("w.exe")) const
    {
        return {m_dir.filePath(QStringLiteral("P/") + exeName), m_dir.filePath(QStringLiteral("common")),
                m_dir.filePath(QStringLiteral("roaming"))};
    }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // Each fixture has its own temporary directory, removed with the fixture, so tests never see
    // one another's folders.
    QTemporaryDir m_dir;
};

TEST_F(ApplicationSupportTest, CreatesEveryFolderAndEndsEachWithADelimiter)
{
    const TApplicationSupport support(locations());

    // Each folder is expected with a trailing slash and as an existing directory. So the
    // constructor itself must create them all, including nested ones such as resource/drv and
    // common/w/data.
    const std::pair<QString, QString> folders[] = {
        {support.ToolsFolder(), path("P/tools/")},
        {support.TempFolder(), path("P/temp/")},
        {support.ReportsFolder(), path("P/reports/")},
        {support.ClientFolder(), path("P/client/")},
        {support.ExportFolder(), path("P/export/")},
        {support.SupportFolder(), path("P/support/")},
        {support.ResourceFolder(), path("P/resource/")},
        {support.DriverFolder(), path("P/resource/drv/")},
        {support.CommonAppFolder(), path("common/w/")},
        {support.CommonDataFolder(), path("common/w/data/")},
        {support.UserDataFolder(), path("roaming/w/")},
    };
    for (const auto &[actual, expected] : folders) {
        EXPECT_EQ(actual, expected);
        EXPECT_TRUE(QFileInfo(actual).isDir()) << qPrintable(actual);
    }
    // The Get accessors must give the same paths as UserDataFolder and CommonDataFolder.
    EXPECT_EQ(support.GetUserDataFolder(), path("roaming/w/"));
    EXPECT_EQ(support.GetCommonDataFolder(), path("common/w/data/"));
}

TEST_F(ApplicationSupportTest, BuildsFilePathsInItsFolders)
{
    const TApplicationSupport support(locations());
    EXPECT_EQ(support.SupportFile("sql.xml"), path("P/support/sql.xml"));
    EXPECT_EQ(support.ClientFile("multidb.ini"), path("P/client/multidb.ini"));
    EXPECT_EQ(support.DriverFile("kody.txt"), path("P/resource/drv/kody.txt"));
    // ToolFile puts the named subfolder between tools/ and the file name.
    EXPECT_EQ(support.ToolFile("NBP", "nbp.exe"), path("P/tools/NBP/nbp.exe"));
}

TEST_F(ApplicationSupportTest, ExeNameLosesEveryOccurrenceOfTheExtension)
{
    // The extension is removed wherever it occurs, not just at the end: a.exeb.exe loses both and
    // becomes ab, and a name without .exe stays whole.
    const std::pair<const char *, const char *> cases[] = {
        {"w.exe", "w"},
        {"wexlor10", "wexlor10"},
        {"a.exeb.exe", "ab"},
    };
    for (const auto &[file, name] : cases)
        EXPECT_EQ(TApplicationSupport(locations(QString::fromLatin1(file))).ExeName(), QString::fromLatin1(name)) << file;
}

TEST_F(ApplicationSupportTest, AFolderThatCannotBeCreatedThrows)
{
    // A plain file named P makes creating the installation folder and every folder under it fail.
    QFile blocker(path("P"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the installation folder should be
    blocker.close();
    // Braces keep this an expression that builds and discards an object; written with parentheses,
    // it could parse as a declaration named locations.
    EXPECT_THROW(TApplicationSupport{locations()}, wx::InOutError);
}

TEST_F(ApplicationSupportTest, TheGlobalInstanceCanBeReplaced)
{
    TApplicationSupport own(locations());
    // Only the replaced instance is asked for: the standard one would make its
    // folders beside the test program and in the user's folders.
    TApplicationSupport *before = wx::setApplicationSupport(&own);
    // No instance was set before, so setApplicationSupport returns nullptr. Setting it back
    // restores that state for later tests, and that call returns the instance it displaces.
    EXPECT_EQ(before, nullptr);
    EXPECT_EQ(&wx::ApplicationSupport(), &own);
    EXPECT_EQ(wx::setApplicationSupport(before), &own);
}

TEST_F(ApplicationSupportTest, InitAppDefaultsCreatesTheStartUpFolders)
{
    ScriptedMessages scripted;
    wx::InitAppDefaults(path("app"));
    for (const char *folder : {"app", "app/logs", "app/local", "app/resource", "app/resource/help", "app/resource/drv",
                               "app/temp"})
        EXPECT_TRUE(QFileInfo(path(QString::fromLatin1(folder))).isDir()) << folder;
    // A start-up whose folders are all made shows no message at all.
    EXPECT_EQ(scripted.count(), 0);
}

TEST_F(ApplicationSupportTest, InitAppDefaultsShowsAFailureAndGoesOn)
{
    // The app folder exists, but a file takes the place of app/logs, so creating that folder
    // fails.
    QDir().mkpath(path("app"));
    QFile blocker(path("app/logs"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    ScriptedMessages scripted;
    // The failure must not escape as an exception. Exactly one error dialog with only a Cancel
    // button is expected, whose Polish text says the program folders could not be prepared and
    // then names the folder.
    EXPECT_NO_THROW(wx::InitAppDefaults(path("app")));
    ASSERT_EQ(scripted.count(), 1);
    const wx::MessageRequest &notice = scripted.last();
    EXPECT_EQ(notice.kind, wx::MessageKind::Dialog);
    EXPECT_EQ(notice.type, wx::MsgDlgType::Error);
    EXPECT_EQ(notice.buttons, wx::MsgDlgButtons(wx::MsgDlgBtn::Cancel));
    EXPECT_TRUE(notice.text.startsWith(QStringLiteral("Nie można przygotować folderów programu.\r\n"
                                                      "Nie można utworzyć folderu ")))
        << qPrintable(notice.text);
    // The shown text must not carry the wx:: namespace prefix of internal type names.
    EXPECT_FALSE(notice.text.contains(QStringLiteral("wx::"))) << qPrintable(notice.text);
}

TEST(AppFileVersion, IsFourNumbersJoinedByDots)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(wx::GetAppFileVersion()).hasMatch())
        << qPrintable(wx::GetAppFileVersion());

    // Missing parts are padded with zeros, so 11.0 becomes 11.0.0.0. An empty, five-part or
    // non-numeric version gives empty text.
    const std::pair<const char *, const char *> cases[] = {
        {"2.1.8.76", "2.1.8.76"}, {"11.0", "11.0.0.0"}, {"3", "3.0.0.0"},
        {"", ""},                 {"1.2.3.4.5", ""},   {"1.x", ""},
    };
    for (const auto &[version, expected] : cases)
        EXPECT_EQ(wx::fourPartVersion(QString::fromLatin1(version)), QString::fromLatin1(expected)) << version;
}

} // namespace
