#pragma once
// The Novitus fiscal printer's control as the driver uses it. The vendor's
// control speaks the printer's protocol; this program only configures it and
// calls its operations. Members follow their roles in the control; the numbered
// properties are named after what they hold.

#include "lib/base/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace wx::fiscal {

class INovitusControl {
public:
    virtual ~INovitusControl() = default;

    virtual void SetPortConfigString(const QString &config) = 0;
    // True opens the port; Active() reads back whether it is open.
    virtual void SetActive(bool active) = 0;
    virtual bool Active() const = 0;
    virtual void SetLogTransmission(bool on) = 0;
    virtual void SetLogFolderName(const QString &folder) = 0;
    // The footer of the next fiscal receipt.
    virtual void SetFooterTxtSections(const QString &text) = 0;

    virtual int LastErrorCode() const = 0;
    virtual QString LastErrorText() const = 0;
    // A receipt is open in the printer.
    virtual bool ReceiptOpen() const = 0;
    // How many VAT rates the last reading gave.
    virtual int VatRateCount() const = 0;

    // The DLE status; false when the printer did not answer.
    virtual bool QueryStatus(bool &online, bool &outOfPaper, bool &error) = 0;
    virtual bool QueryModel(QString &model, QString &version) = 0;
    virtual bool ReadVatRates() = 0;
    // A rate read by ReadVatRates (0-based): percent, -1 not in use, -2 exempt.
    virtual double VatRate(int index) const = 0;

    virtual bool ReceiptBegin() = 0;
    virtual bool SaleLine(const QString &name, QChar vatLetter, Money value, const QString &unit, double quantity,
                          double price) = 0;
    virtual bool ReceiptEnd(Money total, Money paid, Money further1, Money further2) = 0;
    virtual void ReceiptCancel() = 0;
    // The number of the last fiscal receipt the printer closed; false when it
    // did not answer.
    virtual bool ReadLastReceiptNumber(int &number) = 0;

    virtual bool DailyReport(const QDate &date) = 0;
    virtual bool PeriodicReport(int kind, const QDate &from, const QDate &to) = 0;
    virtual bool ReadClock(QDateTime &clock) = 0;
    // Sets the printer's clock from the computer's.
    virtual bool SetClock() = 0;

    virtual QString RawCommand(const QString &command, int param1, int param2) = 0;
    // Hands a reply of RawCommand back to the control.
    virtual void TakeReply(const QString &reply) = 0;

    // Starts a new list of non-fiscal lines; lines are added one by one.
    virtual void NewPrintoutLines() = 0;
    virtual void AddPrintoutLine(int attribute, const QString &text) = 0;
    // Prints the list as a non-fiscal printout.
    virtual bool NonFiscalPrintout(int param1, int param2, const QString &documentText, const QString &deskText,
                                   const QString &cashier, int param3) = 0;

    // Brings the control's view of the printer up to date.
    virtual void RefreshState() = 0;
    virtual void Close() = 0;
};

} // namespace wx::fiscal
