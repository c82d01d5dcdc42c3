/*
 * Checks how a printer port setting becomes a device path, with the test's temporary folder passed
 * as the device folder. Windows names LPT1 and COMn map to device nodes, and the USB printer node
 * wins when it exists. Any other value must be a character device, or a problem naming the value
 * comes back. printerPortNode reports whether the chosen node is present, absent or not a device.
 */
#include "src/printing/PrinterPortName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace wx::printing;

namespace {

class PrinterPorts : public ::testing::Test {
protected:
    QString dev() const { return m_dir.path(); }
    // Creates an empty regular file under the device folder, making its parent folders first.
    void touch(const QString &relative)
    {
        QDir(dev()).mkpath(QFileInfo(m_dir.filePath(relative)).path());
        QFile file(m_dir.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir m_dir;
};

TEST_F(PrinterPorts, WindowsNamesMapToDeviceNodes)
{
    // Case and a trailing colon do not matter, and an empty setting means LPT1. COMn maps to ttyS
    // of n − 1, so COM3 gives ttyS2 and COM12 gives ttyS11.
    const struct {
        const char *setting;
        const char *device;
    } cases[] = {
        {"LPT1", "/lp0"}, {"", "/lp0"}, {"lpt1:", "/lp0"}, {"COM1", "/ttyS0"}, {"com3:", "/ttyS2"}, {"COM12", "/ttyS11"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(printerPortDevice(QString::fromLatin1(c.setting), dev()).path, dev() + QLatin1String(c.device))
            << c.setting;
}

TEST_F(PrinterPorts, TheUsbPrinterNodeIsPreferredWhenItExists)
{
    // Only the chosen path is checked here; the node itself is a plain file.
    touch(QStringLiteral("usb/lp0"));
    EXPECT_EQ(printerPortDevice(QStringLiteral("LPT1"), dev()).path, dev() + QStringLiteral("/usb/lp0"));
}

TEST_F(PrinterPorts, AnyOtherValueMustBeACharacterDevice)
{
    // A pseudo-terminal slave is a real character device outside the device folder, so its path is
    // taken unchanged.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const QString terminal = QString::fromLocal8Bit(::ptsname(master));
    EXPECT_EQ(printerPortDevice(terminal, dev()).path, terminal);
    ::close(master);

    touch(QStringLiteral("plain"));
    // A regular file, a folder, a path with nothing there, COM0 and LPT2 are all refused, and the
    // problem names the value given.
    for (const QString &value : {m_dir.filePath(QStringLiteral("plain")), dev(), m_dir.filePath(QStringLiteral("none")),
                                 QStringLiteral("COM0"), QStringLiteral("LPT2")}) {
        const PrinterPortDevice device = printerPortDevice(value, dev());
        EXPECT_FALSE(device.isValid()) << value.toStdString();
        EXPECT_TRUE(device.problem.contains(value)) << device.problem.toStdString();
    }
}

TEST_F(PrinterPorts, TheNodeOfAPortIsPresentAbsentOrNoDevice)
{
    const PrinterPortNode absent = printerPortNode(QStringLiteral("lpt1:"), dev());
    EXPECT_EQ(absent.path, dev() + QStringLiteral("/lp0"));
    EXPECT_EQ(absent.presence, PortPresence::Absent);

    touch(QStringLiteral("usb/lp0"));
    const PrinterPortNode file = printerPortNode(QStringLiteral("LPT1"), dev());
    EXPECT_EQ(file.path, dev() + QStringLiteral("/usb/lp0"));
    EXPECT_EQ(file.presence, PortPresence::NotADevice);
    EXPECT_EQ(printerPortNode(dev(), dev()).presence, PortPresence::NotADevice);
    // Spaces around the value are trimmed before the node is looked at.
    EXPECT_EQ(printerPortNode(QStringLiteral(" /dev/null "), dev()).presence, PortPresence::Present);
    EXPECT_EQ(printerPortNode(m_dir.filePath(QStringLiteral("usb/lp1")), dev()).presence, PortPresence::Absent);
}

} // namespace
