#pragma once
// How this workstation reaches its fiscal printer: "fiskalna.ini" in the support
// folder, read before the database is open because the driver is chosen at start.

#include <QString>

namespace wx {
class IniFile;
}

namespace wx::fiscal {

class TFiscalIniOptions {
public:
    static constexpr int kSerialConnection = 1;
    static constexpr int kNetworkConnection = 2;

    // [Vendor]
    QString Vendor = QStringLiteral("Novitus");
    bool UsePrinter = false;
    // [Connection]
    int Connection = kSerialConnection;
    bool Debug = false;
    // [Serial]
    QString Port = QStringLiteral("COM4");
    int Speed = 9600;
    int DataBits = 8;
    int StopBits = 1;
    QString Parity = QStringLiteral("N");
    QString Flow = QStringLiteral("X");
    int Timeout = 5;
    int WriteTimeout = 5;
    // [Network]
    QString IP = QStringLiteral("1.1.1.1");
    int NetworkPort = 1234;
    int NetworkTimeout = 5;
    int ConnTimeout = 5;

    // Every key; a key missing from the file takes its default.
    void ReadFromIni(const IniFile &ini);
    void WriteToIni(IniFile &ini) const;
    // A missing file gives every default.
    void LoadFromFile(const QString &fileName);
    // False when the file cannot be written.
    [[nodiscard]] bool SaveToFile(const QString &fileName) const;
};

} // namespace wx::fiscal
