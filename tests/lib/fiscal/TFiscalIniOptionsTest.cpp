/*
 * Checks the fiscal printer options as read from and written to an INI file. A missing file resets
 * every field to its default. Keys of the same name in the serial and network sections go to
 * separate fields. A saved file, read back, gives the written values.
 */
#include "lib/fiscal/TFiscalIniOptions.h"

#include "lib/base/IniFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using wx::fiscal::TFiscalIniOptions;

namespace {

TEST(TFiscalIniOptionsTest, MissingFileGivesEveryDefault)
{
    QTemporaryDir dir;
    TFiscalIniOptions options;
    // Changing a field first shows that loading a missing file resets it rather than leaving it as
    // it was.
    options.Vendor = QStringLiteral("changed");
    options.LoadFromFile(dir.filePath("fiskalna.ini"));
    const TFiscalIniOptions defaults;
    EXPECT_EQ(options.Vendor, "Novitus");
    EXPECT_FALSE(options.UsePrinter);
    EXPECT_EQ(options.Connection, 1);
    EXPECT_EQ(options.Port, "COM4");
    EXPECT_EQ(options.Speed, 9600);
    EXPECT_EQ(options.Parity, "N");
    EXPECT_EQ(options.Flow, "X");
    EXPECT_EQ(options.IP, "1.1.1.1");
    EXPECT_EQ(options.NetworkPort, 1234);
    // The timeout is compared with a fresh object's, so the test holds whatever its default is.
    EXPECT_EQ(options.ConnTimeout, defaults.ConnTimeout);
}

TEST(TFiscalIniOptionsTest, SerialAndNetworkKeysShareNamesInTheirOwnSections)
{
    QTemporaryDir dir;
    wx::IniFile ini(dir.filePath("fiskalna.ini")); // not written: parsed from the text
    // Port and Timeout appear under both [Serial] and [Network], and each lands in its own field.
    ini.parse(QStringLiteral("[vendor]\nvalue=Posnet\nUsePrinter=1\n"
                             "[Connection]\nValue=2\nDebug=1\n"
                             "[Serial]\nPort=/dev/ttyUSB0\nTimeout=9\n"
                             "[Network]\nPort=6001\nTimeout=3\nIP=192.168.1.20\n"));
    TFiscalIniOptions options;
    options.ReadFromIni(ini);
    EXPECT_EQ(options.Vendor, "Posnet");
    EXPECT_TRUE(options.UsePrinter);
    // Value=2 in [Connection] selects the network connection.
    EXPECT_EQ(options.Connection, TFiscalIniOptions::kNetworkConnection);
    EXPECT_TRUE(options.Debug);
    EXPECT_EQ(options.Port, "/dev/ttyUSB0");
    EXPECT_EQ(options.Timeout, 9);
    EXPECT_EQ(options.NetworkPort, 6001);
    EXPECT_EQ(options.NetworkTimeout, 3);
    EXPECT_EQ(options.IP, "192.168.1.20");
}

TEST(TFiscalIniOptionsTest, SavedFileReadsBackTheSameValues)
{
    QTemporaryDir dir;
    // The support subfolder does not exist yet, so SaveToFile has to create it for the assertion
    // to pass.
    const QString path = dir.filePath("support/fiskalna.ini");
    TFiscalIniOptions written;
    written.Vendor = QStringLiteral("Posnet");
    written.UsePrinter = true;
    written.Flow = QStringLiteral("RTS / CTS");
    written.Speed = 115200;
    written.NetworkPort = 4000;
    ASSERT_TRUE(written.SaveToFile(path));

    TFiscalIniOptions read;
    read.LoadFromFile(path);
    EXPECT_EQ(read.Vendor, "Posnet");
    EXPECT_TRUE(read.UsePrinter);
    EXPECT_EQ(read.Flow, "RTS / CTS");
    EXPECT_EQ(read.Speed, 115200);
    EXPECT_EQ(read.NetworkPort, 4000);
    // A field never set keeps its default through the round trip.
    EXPECT_EQ(read.Port, "COM4");
}

} // namespace
