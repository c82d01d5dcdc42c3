/*
 * Converts between the fiscal printer options and the input struct the window edits. From turns
 * the numeric serial fields into text for the editable lists. ApplyTo parses them back, validating
 * only the chosen connection's group, and writes nothing to the options unless parsing succeeds.
 * The list functions supply fixed choices and the serial devices found on the computer.
 */
#include "src/core/fiscal/FiscalConnectionInput.h"

#include "platform/registry/SerialControllers.h"

namespace wx::core {

namespace {

// The text as a decimal integer, or the message that it is none.
bool toInteger(const QString &text, int &value, QString &message)
{
    bool ok = false;
    // Surrounding spaces are allowed: " 9600 " gives 9600, while "96a" or an empty text fails, and
    // the message quotes the text as typed.
    const int number = text.trimmed().toInt(&ok);
    if (!ok) {
        message = QStringLiteral("\"%1\" nie jest prawidłową liczbą całkowitą.").arg(text);
        return false;
    }
    value = number;
    return true;
}

} // namespace

FiscalConnectionInput FiscalConnectionInput::From(const fiscal::TFiscalIniOptions &o)
{
    FiscalConnectionInput input;
    input.usePrinter = o.UsePrinter;
    input.vendor = o.Vendor;
    // Any connection value other than the network one is shown as serial.
    input.serial = o.Connection != fiscal::TFiscalIniOptions::kNetworkConnection;
    input.port = o.Port;
    input.speed = QString::number(o.Speed);
    input.dataBits = QString::number(o.DataBits);
    input.stopBits = QString::number(o.StopBits);
    input.parity = o.Parity;
    input.flow = o.Flow;
    input.readTimeout = o.Timeout;
    input.writeTimeout = o.WriteTimeout;
    input.ip = o.IP;
    input.networkPort = o.NetworkPort;
    input.networkTimeout = o.NetworkTimeout;
    input.connectionTimeout = o.ConnTimeout;
    return input;
}

QString FiscalConnectionInput::ApplyTo(fiscal::TFiscalIniOptions &o) const
{
    // Works on a copy and assigns it only at the end, so a bad number leaves `o` unchanged.
    fiscal::TFiscalIniOptions result = o;
    result.UsePrinter = usePrinter;
    result.Vendor = vendor;
    if (serial) {
        QString message;
        // The || chain stops at the first bad field, checked in the order speed, data bits, stop
        // bits, and that field's message is returned.
        if (!toInteger(speed, result.Speed, message) || !toInteger(dataBits, result.DataBits, message)
            || !toInteger(stopBits, result.StopBits, message))
            return message;
        result.Connection = fiscal::TFiscalIniOptions::kSerialConnection;
        result.Port = port;
        result.Parity = parity;
        result.Flow = flow;
        result.Timeout = readTimeout;
        result.WriteTimeout = writeTimeout;
    } else {
        // The serial texts are not parsed on this path, so a bad speed text is ignored when the
        // network connection is chosen.
        result.Connection = fiscal::TFiscalIniOptions::kNetworkConnection;
        result.IP = ip;
        result.NetworkPort = networkPort;
        result.NetworkTimeout = networkTimeout;
        result.ConnTimeout = connectionTimeout;
    }
    o = result;
    return {};
}

QStringList FiscalVendors()
{
    return {QStringLiteral("Novitus"), QStringLiteral("Posnet")};
}

QStringList FiscalBaudRates()
{
    return {QStringLiteral("110"),   QStringLiteral("300"),   QStringLiteral("1200"),  QStringLiteral("2400"),
            QStringLiteral("4800"),  QStringLiteral("9600"),  QStringLiteral("19200"), QStringLiteral("38400"),
            QStringLiteral("57600"), QStringLiteral("115200")};
}

QStringList FiscalParities()
{
    return {QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even"), QStringLiteral("Space"),
            QStringLiteral("Mark")};
}

QStringList FiscalFlowControls()
{
    return {QStringLiteral("Xon / Xoff"), QStringLiteral("RTS / CTS"), QStringLiteral("None")};
}

QStringList FiscalSerialDevices()
{
    QStringList devices;
    registry::GetSerialDeviceNames(devices);
    return devices;
}

} // namespace wx::core
