/*
 * Tests DevicePrinterPort against a pseudo-terminal. Bytes must pass through unchanged. A second
 * opening of the same device is refused while the first is open. A reader that never reads makes a
 * write time out, and the port can be opened again afterwards. Settings naming no device, or a
 * node that is not a character device, are refused with a Problem() text, and Write then returns
 * -1.
 */
#include "src/printing/DevicePrinterPort.h"

#include "PseudoTerminal.h"
#include "support/TemporaryAppLog.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx::printing;

namespace {

class DevicePort : public ::testing::Test {
protected:
    // Every test here needs the terminal's path, so the test stops in SetUp when none was made.
    void SetUp() override { ASSERT_FALSE(m_terminal.terminalPath().isEmpty()); }

    TemporaryAppLog m_log;
    PseudoTerminal m_terminal;
};

TEST_F(DevicePort, BytesArriveUnchanged)
{
    QByteArray bytes("Kurs\r\nEUR\n");
    // High bytes, a zero byte and an escape sequence show that nothing is translated or cut at a
    // NUL. The explicit length of 3 keeps the escape bytes exact.
    bytes.append(char(196)).append(char(205)).append('\0').append(char(255)).append("\x1Bj\x05", 3);
    DevicePrinterPort port(m_terminal.terminalPath());
    ASSERT_TRUE(port.Open()) << port.Problem().toStdString();
    EXPECT_EQ(port.Write(bytes), bytes.size());
    EXPECT_EQ(m_terminal.read(bytes.size()), bytes);
    EXPECT_TRUE(port.Problem().isEmpty());
}

TEST_F(DevicePort, SecondOpeningIsRefusedUntilTheFirstCloses)
{
    DevicePrinterPort second(m_terminal.terminalPath());
    {
        DevicePrinterPort first(m_terminal.terminalPath());
        ASSERT_TRUE(first.Open()) << first.Problem().toStdString();
        EXPECT_FALSE(second.Open());
        EXPECT_TRUE(second.Problem().contains(QStringLiteral("zajęty"))) << second.Problem().toStdString();
    }
    // The first port's scope has ended, closing it, so the same device opens now.
    EXPECT_TRUE(second.Open()) << second.Problem().toStdString();
}

TEST_F(DevicePort, AReaderThatNeverReadsMakesTheWriteTimeOut)
{
    // A short write timeout is passed so that the full terminal buffer ends the write quickly
    // instead of blocking.
    DevicePrinterPort port(m_terminal.terminalPath(), QStringLiteral("/dev"), PortWriteTimeout {1, 0});
    ASSERT_TRUE(port.Open()) << port.Problem().toStdString();
    // Far more than a terminal buffers.
    const QByteArray bytes(4 * 1024 * 1024, 'x');
    const qint64 written = port.Write(bytes);
    EXPECT_LT(written, bytes.size());
    EXPECT_TRUE(port.Problem().contains(QStringLiteral("nie przyjęła danych"))) << port.Problem().toStdString();
    port.Close();
    // The port is free again after the failure.
    EXPECT_TRUE(port.Open()) << port.Problem().toStdString();
}

TEST(DevicePortRefusal, MissingOrUnusableNodesAreRefused)
{
    TemporaryAppLog log;
    QTemporaryDir dev;
    struct Case {
        QString setting;
        const char *problem;
    };
    const Case cases[] = {
        {QStringLiteral("LPT1"), "nie istnieje"},
        {QStringLiteral("COM2:"), "nie istnieje"},
        {dev.filePath(QStringLiteral("nic")), "nie jest urządzeniem znakowym"},
        {dev.path(), "nie jest urządzeniem znakowym"},
    };
    for (const Case &c : cases) {
        // The second argument is the device folder, here an empty temporary one. Names such as
        // LPT1 and COM2: find nothing there, while a plain path or the folder itself is not a
        // character device.
        DevicePrinterPort port(c.setting, dev.path());
        EXPECT_FALSE(port.Open()) << c.setting.toStdString();
        EXPECT_TRUE(port.Problem().contains(QString::fromUtf8(c.problem))) << port.Problem().toStdString();
        // A port that never opened refuses to write and returns -1.
        EXPECT_EQ(port.Write("x"), -1);
    }
}

} // namespace
