#pragma once
// The vendors' components in a build that does not carry them: connecting fails,
// the reason is logged and given as the error text.

#include "platform/fiscal/INovitusControl.h"
#include "platform/fiscal/IPosnetLib.h"

namespace wx::fiscal {

class MissingNovitusControl : public INovitusControl {
public:
    // Shared by LastErrorText and the log line written on opening or connecting.
    static QString reason();

    void SetPortConfigString(const QString &) override {}
    void SetActive(bool active) override;
    bool Active() const override { return false; }
    void SetLogTransmission(bool) override {}
    void SetLogFolderName(const QString &) override {}
    void SetFooterTxtSections(const QString &) override {}
    // -1 whatever came before; LastErrorText pairs it with the reason.
    int LastErrorCode() const override { return -1; }
    QString LastErrorText() const override { return reason(); }
    bool ReceiptOpen() const override { return false; }
    int VatRateCount() const override { return 0; }
    bool QueryStatus(bool &online, bool &outOfPaper, bool &error) override;
    bool QueryModel(QString &, QString &) override { return false; }
    bool ReadVatRates() override { return false; }
    // -1 is the interface's "not in use" value, so any index reads as an unused rate; VatRateCount
    // is 0 anyway.
    double VatRate(int) const override { return -1; }
    bool ReceiptBegin() override { return false; }
    bool SaleLine(const QString &, QChar, Money, const QString &, double, double) override { return false; }
    bool ReceiptEnd(Money, Money, Money, Money) override { return false; }
    void ReceiptCancel() override {}
    bool ReadLastReceiptNumber(int &) override { return false; }
    bool DailyReport(const QDate &) override { return false; }
    bool PeriodicReport(int, const QDate &, const QDate &) override { return false; }
    bool ReadClock(QDateTime &) override { return false; }
    bool SetClock() override { return false; }
    QString RawCommand(const QString &, int, int) override { return {}; }
    void TakeReply(const QString &) override {}
    void NewPrintoutLines() override {}
    void AddPrintoutLine(int, const QString &) override {}
    bool NonFiscalPrintout(int, int, const QString &, const QString &, const QString &, int) override { return false; }
    void RefreshState() override {}
    void Close() override {}
};

class MissingPosnetLib : public IPosnetLib {
public:
    // Returned by every connect, disconnect, send and log call; it is nonzero, so each counts as a
    // failure under the library's 0-on-success rule.
    static constexpr int kMissing = -1;
    static QString reason();

    int Connect(const QString &, int, int) override;
    int ConnectTcp(const QString &, int) override;
    int Disconnect() override { return kMissing; }
    int Send(const QString &, const QString &) override { return kMissing; }
    int LogStart(int, int) override { return kMissing; }
    int LogStop() override { return kMissing; }
    QString Receive(int, int) override { return {}; }
    QString ReplyField(const QString &, const QString &) override { return {}; }
    // Any code, kMissing included, maps to the reason, so an error message names the missing
    // library.
    QString ErrorText(int) override { return reason(); }
};

} // namespace wx::fiscal
