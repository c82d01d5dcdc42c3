#include "lib/base/CodePage1250.h"
#include "lib/base/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using wx::IniFile;

TEST(IniFile, ReadsWindowsStyleFilesWithoutRegardToCase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(wx::toCp1250(QStringLiteral("; comment\r\n[Vendor]\r\nName = Łódź=1 \r\nPort=COM1\r\n\r\n[Serial]\r\nBaud=9600\r\nBad=x\r\n")));
    f.close();

    IniFile ini(path);
    EXPECT_EQ(ini.readString("vendor", "NAME"), QStringLiteral("Łódź=1"));
    EXPECT_EQ(ini.readInteger("SERIAL", "baud", 0), 9600);
    EXPECT_EQ(ini.readInteger("Serial", "Bad", 7), 7);
    EXPECT_EQ(ini.readString("Serial", "Missing", "d"), "d");
    EXPECT_TRUE(ini.readBool("Serial", "Baud", false));
    EXPECT_FALSE(ini.readBool("Serial", "Bad", false));
    EXPECT_EQ(ini.keys("vendor"), (QStringList{"Name", "Port"}));
    EXPECT_FALSE(ini.sectionExists("Network"));
}

TEST(IniFile, SavesChangesKeepingCommentsAndOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/b.ini");
    IniFile ini(path);
    ini.parse(QStringLiteral(";top\n[A]\nx=1\n\n[B]\ny=2\n"));
    ini.writeString("a", "X", "9");
    ini.writeString("A", "z", "ż");
    ini.writeBool("C", "flag", true);
    ini.deleteKey("B", "y");
    ASSERT_TRUE(ini.save());

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(wx::fromCp1250(f.readAll()), QStringLiteral(";top\r\n[A]\r\nx=9\r\nz=ż\r\n\r\n[B]\r\n[C]\r\nflag=1\r\n"));
    EXPECT_EQ(IniFile(path).readString("a", "z"), QStringLiteral("ż"));
}

TEST(IniFile, SectionsAreFoundByNameThroughMergesErasuresAndAdditions)
{
    IniFile ini(QString{});
    ini.parse(QStringLiteral("[A]\nx=1\n[Łódź]\ny=2\n[a]\nz=3\n[C]\nw=4\n[ŁÓDŹ]\nv=5\n"));
    EXPECT_EQ(ini.sections(), (QStringList{"A", "Łódź", "C"}));
    EXPECT_EQ(ini.keys("a"), (QStringList{"x", "z"}));
    EXPECT_EQ(ini.keys("łódź"), (QStringList{"y", "v"}));

    ini.eraseSection("ŁÓDŹ");
    EXPECT_FALSE(ini.sectionExists("Łódź"));
    EXPECT_EQ(ini.readString("c", "w"), "4");
    ini.writeString("Nowa", "n", "6");
    EXPECT_EQ(ini.sections(), (QStringList{"A", "C", "Nowa"}));
    EXPECT_EQ(ini.readString("NOWA", "n"), "6");
    EXPECT_EQ(ini.readString("A", "z"), "3");
}
