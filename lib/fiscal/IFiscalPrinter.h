#pragma once
// What the program knows of a fiscal printer. A driver opens the connection at the
// start of every operation that talks to the printer and closes it at its end.

#include "lib/fiscal/TReceipt.h"
#include "lib/fiscal/TStawkaVat.h"

#include <QDate>
#include <QList>
#include <QString>

namespace wx::fiscal {

class TFiscalIniOptions;

class IFiscalPrinter {
public:
    virtual ~IFiscalPrinter() = default;

    // Remembers the settings (kept by reference, not owned) and starts or stops the
    // transmission log by their Debug flag.
    virtual void SetConnection(const TFiscalIniOptions &options) = 0;
    // Sets the printer clock from the computer's when they differ.
    virtual void SyncClock() = 0;
    // The daily fiscal report for today.
    virtual void PrintDailyReport() = 0;
    virtual void PrintPeriodicReport(int kind, const QDate &from, const QDate &to) = 0;
    // The printer's name or identifier.
    virtual QString GetPrinterName() = 0;
    // Appends the printer's VAT rates; true when they could be read.
    virtual bool VatTaxes(QList<TStawkaVat> &rates) = 0;
    // Model and firmware.
    virtual QString GetPrinterInfo() = 0;
    // A fiscal receipt; true when printed.
    virtual bool PrintReceipt(const TReceipt &receipt) = 0;
    // A non-fiscal confirmation of the transaction; true when printed.
    virtual bool PrintConfirmation(const TReceipt &receipt) = 0;
    // Whether the printer prints non-fiscal free text.
    virtual bool SupportsFreePrintouts() = 0;
    // The driver's transmission log.
    virtual void LogBegin() = 0;
    virtual void LogEnd() = 0;
};

} // namespace wx::fiscal
