#pragma once
// What the fiscal connection window shows and takes: the settings of
// "fiskalna.ini" as the controls hold them. Saving takes the chosen connection's
// group only; the other group and the transmission-log flag keep what was loaded.

#include "lib/fiscal/TFiscalIniOptions.h"

#include <QString>
#include <QStringList>

namespace wx::core {

struct FiscalConnectionInput {
    bool usePrinter = false;
    QString vendor;
    bool serial = true;
    // Serial group; speed, data bits and stop bits as typed.
    QString port;
    QString speed;
    QString dataBits;
    QString stopBits;
    QString parity;
    QString flow;
    int readTimeout = 0;
    int writeTimeout = 0;
    // Network group.
    QString ip;
    int networkPort = 0;
    int networkTimeout = 0;
    int connectionTimeout = 0;

    static FiscalConnectionInput From(const fiscal::TFiscalIniOptions &options);
    // Moves the input into `options`. A speed, data-bit or stop-bit text that is
    // not a number gives its message and changes nothing; empty on success.
    QString ApplyTo(fiscal::TFiscalIniOptions &options) const;
};

// The items of the window's lists.
QStringList FiscalVendors();
QStringList FiscalBaudRates();
QStringList FiscalParities();
QStringList FiscalFlowControls();

// The serial devices of this computer ("/dev/ttyS0", "/dev/ttyUSB0"); empty
// when it has none.
QStringList FiscalSerialDevices();

} // namespace wx::core
