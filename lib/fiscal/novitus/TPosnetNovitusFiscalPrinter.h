#pragma once
// The driver of Novitus fiscal printers. The vendor's control speaks the printer's
// protocol; the driver configures it, calls its operations in a fixed order,
// reads its error properties and writes its own log lines. The port is open only
// inside one operation.

#include "lib/fiscal/IFiscalDriverSettings.h"
#include "lib/fiscal/IFiscalPrinter.h"
#include "lib/fiscal/TFiscalIniOptions.h"
#include "platform/fiscal/INovitusControl.h"

#include <memory>
#include <optional>

namespace wx::fiscal {

class TPosnetNovitusFiscalPrinter : public IFiscalPrinter {
public:
    static constexpr auto kVendor = "Novitus";

    TPosnetNovitusFiscalPrinter(const IFiscalDriverSettings &program, std::unique_ptr<INovitusControl> control);
    ~TPosnetNovitusFiscalPrinter() override;

    // The control's port configuration for the serial or network connection of
    // the settings; empty for any other connection.
    static QString BuildPortConfigString(const TFiscalIniOptions &settings);

    void SetConnection(const TFiscalIniOptions &options) override;
    void SyncClock() override;
    void PrintDailyReport() override;
    void PrintPeriodicReport(int kind, const QDate &from, const QDate &to) override;
    QString GetPrinterName() override;
    bool VatTaxes(QList<TStawkaVat> &rates) override;
    QString GetPrinterInfo() override;
    bool PrintReceipt(const TReceipt &receipt) override;
    bool PrintConfirmation(const TReceipt &receipt) override;
    bool SupportsFreePrintouts() override { return true; }
    void LogBegin() override;
    void LogEnd() override;

private:
    class PortScope;

    bool Open();
    // Repeats until the printer is ready; no answer or a cancel aborts silently.
    void PobierzStatusSprzetu();
    bool AddSaleLine(const TReceiptLine &line);
    // After the receipt end failed: true when the printer printed the receipt
    // all the same, false (the failure told) when it did not,
    // FiscalOutcomeUnknown when it cannot tell.
    bool SettleUnconfirmedEnd(std::optional<int> lastReceiptBefore, const QString &errorText);
    void AddPrintoutLine(int attribute, const QString &text);
    bool LogResult(const QString &name, bool result);
    void LogControlError(const QString &prefix);
    static QString FormatVatRate(double rate);

    const IFiscalDriverSettings &m_program;
    std::unique_ptr<INovitusControl> m_control;
    TFiscalIniOptions m_defaults;
    const TFiscalIniOptions *m_settings = &m_defaults;
};

} // namespace wx::fiscal
