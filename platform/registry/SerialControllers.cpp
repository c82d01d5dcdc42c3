#include "platform/registry/SerialControllers.h"

#include <QSerialPortInfo>

namespace wx::registry {

void GetSerialControllerIds(QStringList &list)
{
    list.clear();
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        list << port.portName();
}

void GetSerialDeviceNames(QStringList &list)
{
    list.clear();
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        list << port.systemLocation();
}

} // namespace wx::registry
