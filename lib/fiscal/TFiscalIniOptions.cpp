#include "lib/fiscal/TFiscalIniOptions.h"

#include "lib/base/IniFile.h"

namespace wx::fiscal {

namespace {

const QString kVendor = QStringLiteral("Vendor");
const QString kConnection = QStringLiteral("Connection");
const QString kSerial = QStringLiteral("Serial");
const QString kNetwork = QStringLiteral("Network");
const QString kValue = QStringLiteral("Value");

} // namespace

void TFiscalIniOptions::ReadFromIni(const IniFile &ini)
{
    const TFiscalIniOptions defaults;
    Vendor = ini.readString(kVendor, kValue, defaults.Vendor);
    UsePrinter = ini.readBool(kVendor, QStringLiteral("UsePrinter"), defaults.UsePrinter);
    Connection = ini.readInteger(kConnection, kValue, defaults.Connection);
    Debug = ini.readBool(kConnection, QStringLiteral("Debug"), defaults.Debug);
    Port = ini.readString(kSerial, QStringLiteral("Port"), defaults.Port);
    Speed = ini.readInteger(kSerial, QStringLiteral("Speed"), defaults.Speed);
    DataBits = ini.readInteger(kSerial, QStringLiteral("DataBits"), defaults.DataBits);
    StopBits = ini.readInteger(kSerial, QStringLiteral("StopBits"), defaults.StopBits);
    Parity = ini.readString(kSerial, QStringLiteral("Parity"), defaults.Parity);
    Flow = ini.readString(kSerial, QStringLiteral("Flow"), defaults.Flow);
    Timeout = ini.readInteger(kSerial, QStringLiteral("Timeout"), defaults.Timeout);
    WriteTimeout = ini.readInteger(kSerial, QStringLiteral("WriteTimeout"), defaults.WriteTimeout);
    IP = ini.readString(kNetwork, QStringLiteral("IP"), defaults.IP);
    NetworkPort = ini.readInteger(kNetwork, QStringLiteral("Port"), defaults.NetworkPort);
    NetworkTimeout = ini.readInteger(kNetwork, QStringLiteral("Timeout"), defaults.NetworkTimeout);
    ConnTimeout = ini.readInteger(kNetwork, QStringLiteral("ConnTimeout"), defaults.ConnTimeout);
}

void TFiscalIniOptions::WriteToIni(IniFile &ini) const
{
    ini.writeString(kVendor, kValue, Vendor);
    ini.writeBool(kVendor, QStringLiteral("UsePrinter"), UsePrinter);
    ini.writeInteger(kConnection, kValue, Connection);
    ini.writeBool(kConnection, QStringLiteral("Debug"), Debug);
    ini.writeString(kSerial, QStringLiteral("Port"), Port);
    ini.writeInteger(kSerial, QStringLiteral("Speed"), Speed);
    ini.writeInteger(kSerial, QStringLiteral("DataBits"), DataBits);
    ini.writeInteger(kSerial, QStringLiteral("StopBits"), StopBits);
    ini.writeString(kSerial, QStringLiteral("Parity"), Parity);
    ini.writeString(kSerial, QStringLiteral("Flow"), Flow);
    ini.writeInteger(kSerial, QStringLiteral("Timeout"), Timeout);
    ini.writeInteger(kSerial, QStringLiteral("WriteTimeout"), WriteTimeout);
    ini.writeString(kNetwork, QStringLiteral("IP"), IP);
    ini.writeInteger(kNetwork, QStringLiteral("Port"), NetworkPort);
    ini.writeInteger(kNetwork, QStringLiteral("Timeout"), NetworkTimeout);
    ini.writeInteger(kNetwork, QStringLiteral("ConnTimeout"), ConnTimeout);
}

void TFiscalIniOptions::LoadFromFile(const QString &fileName)
{
    ReadFromIni(IniFile(fileName));
}

bool TFiscalIniOptions::SaveToFile(const QString &fileName) const
{
    IniFile ini(fileName);
    WriteToIni(ini);
    return ini.save();
}

} // namespace wx::fiscal
