#pragma once
// The serial ports of the workstation, which the fiscal-printer and rate-board
// settings offer for choice. Where Windows lists its serial controllers in the
// registry's hardware description, the system's serial ports are asked here.

#include <QStringList>

namespace wx::registry {

// Clears the list and fills it with the serial ports' names ("ttyS0", "ttyUSB0");
// empty when there are none.
void GetSerialControllerIds(QStringList &list);
// The same ports as devices ("/dev/ttyS0", "/dev/ttyUSB0"), which is what a
// connection opens.
void GetSerialDeviceNames(QStringList &list);

} // namespace wx::registry
