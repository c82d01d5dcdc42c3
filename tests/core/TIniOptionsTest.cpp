/*
 * Tests the client options read from an ini file: defaults when keys are missing, section and key
 * names in any letter case, lenient reading of the desk number, and saving and loading through the
 * stored file name.
 */
#include "src/core/settings/TIniOptions.h"

#include "lib/base/IniFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using wx::core::TIniOptions;

namespace {

TIniOptions parse(const QString &text)
{
    QTemporaryDir dir;
    // The file is never written; parse fills the ini from the text, and the temporary folder is
    // removed on return while the options are returned by value.
    wx::IniFile ini(dir.filePath("client-settings.ini")); // not written: parsed from the text
    ini.parse(text);
    TIniOptions options;
    options.ReadFromIni(ini);
    return options;
}

TEST(TIniOptionsTest, DefaultsWithoutKeys)
{
    // An empty text and a key in a section other than Customer both give the defaults, so keys
    // elsewhere are ignored.
    for (const QString &text : {QString(), QStringLiteral("[other]\nUseTerminalNo=5\n")}) {
        const TIniOptions options = parse(text);
        EXPECT_FALSE(options.HidePriceOn56);
        EXPECT_FALSE(options.ShowMore);
        EXPECT_FALSE(options.ViewMode);
        // -1 means no fixed desk number, which is why HasFixedTerminalNo is false.
        EXPECT_EQ(options.UseTerminalNo, -1);
        EXPECT_FALSE(options.HasFixedTerminalNo());
        EXPECT_EQ(options.PreviewFontSize, 14);
        EXPECT_EQ(options.PreviewFontName, "Courier New");
    }
}

TEST(TIniOptionsTest, ReadsTheCustomerSectionInAnyLetterCase)
{
    const TIniOptions options = parse(QStringLiteral("[Customer]\n"
                                                     "hidepriceon56=1\n"
                                                     "ShowMore=1\n"
                                                     "VIEWMODE=7\n"
                                                     "UseTerminalNo=5\n"
                                                     "PreviewFontSize=11\n"
                                                     "PreviewFontName=DejaVu Sans Mono\n"));
    EXPECT_TRUE(options.HidePriceOn56);
    EXPECT_TRUE(options.ShowMore);
    // ViewMode is read as a flag, so 7 counts as true.
    EXPECT_TRUE(options.ViewMode);
    EXPECT_EQ(options.UseTerminalNo, 5);
    EXPECT_TRUE(options.HasFixedTerminalNo());
    EXPECT_EQ(options.PreviewFontSize, 11);
    EXPECT_EQ(options.PreviewFontName, "DejaVu Sans Mono");
}

TEST(TIniOptionsTest, UnreadableDeskNumberKeepsTheLookupByName)
{
    struct Case {
        const char *value;
        int expected;
    };
    // Text that is not a number, or empty, keeps -1; surrounding spaces are trimmed, and 0 and
    // negative numbers are kept as they are.
    for (const Case &c : {Case{"abc", -1}, Case{"", -1}, Case{"0", 0}, Case{" 12 ", 12}, Case{"-3", -3}}) {
        const TIniOptions options = parse(QStringLiteral("[customer]\nUseTerminalNo=%1\n").arg(c.value));
        EXPECT_EQ(options.UseTerminalNo, c.expected) << c.value;
    }
}

TEST(TIniOptionsTest, SavesAndLoadsThroughTheStoredFileName)
{
    QTemporaryDir dir;
    TIniOptions written;
    written.SetFileName(dir.filePath("client-settings.ini"));
    written.ShowMore = true;
    written.UseTerminalNo = 3;
    // A non-ASCII font name checks that the file keeps such characters through save and load.
    written.PreviewFontName = QStringLiteral("Łódź Mono");
    ASSERT_TRUE(written.SaveToFile());

    TIniOptions read;
    read.SetFileName(written.FileName());
    read.LoadFromFile();
    EXPECT_TRUE(read.ShowMore);
    EXPECT_EQ(read.UseTerminalNo, 3);
    EXPECT_EQ(read.PreviewFontName, QStringLiteral("Łódź Mono"));

    TIniOptions missing;
    // Loading a file that does not exist leaves the defaults in place.
    missing.LoadFromFile(dir.filePath("none.ini"));
    EXPECT_EQ(missing.UseTerminalNo, -1);
}

} // namespace
