#pragma once
// The driver of Posnet fiscal printers. The library carries commands and replies;
// the driver composes every command in the printer's text protocol (a name and
// TAB-separated parameters, each a two-letter field name and its value), reads the
// reply fields and decides. The field "?" carries the error code, "-30" success.
// A connection lasts one operation.

#include "lib/base/Money.h"
#include "lib/fiscal/IFiscalDriverSettings.h"
#include "lib/fiscal/IFiscalPrinter.h"
#include "lib/fiscal/TFiscalIniOptions.h"
#include "platform/fiscal/IPosnetLib.h"

#include <memory>
#include <optional>

namespace wx::fiscal {

struct TPosnetStatus {
    bool Read = false;
    bool fs = false;
    bool tz = false;
    bool hr = false;
    bool ts = false; // a transaction is open
    QString nu;
};

class TPosnetPrinter : public IFiscalPrinter {
public:
    static constexpr auto kVendor = "Posnet";

    TPosnetPrinter(const IFiscalDriverSettings &program, std::unique_ptr<IPosnetLib> lib);
    ~TPosnetPrinter() override;

    // One VAT rate from the text of a field of "vatget": "100,00" is exempt,
    // "101,00" not active, anything else the rate in the regional format.
    static TStawkaVat MakeVatRate(int index, const QString &text);
    // Year, month and day joined and ended by "-".
    static QString FormatPosnetDate(const QDate &date);

    void SetConnection(const TFiscalIniOptions &options) override;
    // The printer keeps its own clock: nothing to do.
    void SyncClock() override {}
    void PrintDailyReport() override;
    // Not offered for this printer.
    void PrintPeriodicReport(int, const QDate &, const QDate &) override {}
    QString GetPrinterName() override;
    bool VatTaxes(QList<TStawkaVat> &rates) override;
    QString GetPrinterInfo() override;
    bool PrintReceipt(const TReceipt &receipt) override;
    bool PrintConfirmation(const TReceipt &receipt) override;
    bool SupportsFreePrintouts() override { return true; }
    void LogBegin() override;
    void LogEnd() override;

    int LastError() const { return m_lastError; }
    const QString &LastReply() const { return m_lastReply; }

private:
    class Connection;
    class ConfirmationForm;

    bool Open();
    void Disconnect();
    bool CheckResult(const QString &name, int code);
    bool ExecutePosnetCommand(const QString &command, const QString &parameters);
    QString GetReplyField(const QString &name);
    bool ReadStatus(bool connected, TPosnetStatus &status);
    int ReadMechanismStatus(bool connected);
    bool WaitForMechanism();
    bool BeginTransaction(bool flag);
    // "scnt": the number of the last receipt, in its field "bn"; none when the
    // printer does not tell.
    std::optional<int> ReadLastReceiptNumber();
    // After "trend" failed: true when the printer printed the receipt all the
    // same, false (the transaction cancelled) when it did not, FiscalOutcomeUnknown
    // when it cannot tell.
    bool SettleUnconfirmedEnd(std::optional<int> lastReceiptBefore);
    QString FormatReceiptLine(const TReceiptLine &line) const;

    const IFiscalDriverSettings &m_program;
    std::unique_ptr<IPosnetLib> m_lib;
    TFiscalIniOptions m_defaults;
    const TFiscalIniOptions *m_settings = &m_defaults;
    bool m_logActive = false;
    int m_lastError = 0;
    QString m_lastReply;
    int m_replyTimeout = 0;
};

} // namespace wx::fiscal
