#pragma once
// Setting 16 (TextPrinterPort) keeps the port names desks were set up with ("LPT1",
// "COM2"); on Linux they stand for device nodes.

#include <QString>

namespace wx::printing {

struct PrinterPortDevice {
    QString path;    // the device node to open; empty when refused
    QString problem; // why it was refused (Polish, for the user)
    bool isValid() const { return !path.isEmpty(); }
};

// "LPT1" (also an empty setting) is <dev>/usb/lp0 when that exists, else <dev>/lp0;
// "COM<n>" is <dev>/ttyS<n-1>; a trailing ":" and the letter case do not matter.
// Any other value must name an existing character device. `devFolder` is "/dev"
// except in tests.
PrinterPortDevice printerPortDevice(const QString &setting, const QString &devFolder = QStringLiteral("/dev"));

// Whether the port's device node is there now.
enum class PortPresence {
    Present,    // a character device
    Absent,     // nothing there: an unplugged USB printer, a port this machine lacks
    NotADevice, // an ordinary file, a folder: never written to
};
struct PrinterPortNode {
    QString path; // the node a Windows name stands for, else the setting itself
    PortPresence presence = PortPresence::Absent;
};
PrinterPortNode printerPortNode(const QString &setting, const QString &devFolder = QStringLiteral("/dev"));

} // namespace wx::printing
