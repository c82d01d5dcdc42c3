#pragma once
// A Novitus control without a printer: it records every call in order and answers
// as the test (or the trial setting) scripts it. What a printer would print goes
// to the simulation output.

#include "platform/fiscal/INovitusControl.h"
#include "platform/fiscal/SimulationOutput.h"

#include <QStringList>

#include <deque>
#include <utility>
#include <vector>

namespace wx::fiscal {

class SimulatedNovitusControl : public INovitusControl {
public:
    struct Status {
        bool answered = true;
        bool online = true;
        bool outOfPaper = false;
        bool error = false;
    };

    explicit SimulatedNovitusControl(SimulationOutput output = SimulationOutput()) : m_output(std::move(output)) {}

    // The script. Each status query takes the first status; the last one stays.
    std::deque<Status> statuses{Status{}};
    bool opens = true;
    bool beginSucceeds = true;
    int failingLine = -1; // 0-based sale line the printer refuses
    bool endSucceeds = true;
    // The printer ends the receipt but its answer is lost: the receipt is
    // printed and numbered, ReceiptEnd reports a failure.
    bool endReplyLost = false;
    int lastReceiptNumber = 0; // of the last receipt the printer closed
    bool receiptNumberAnswers = true;
    bool receiptOpen = false;
    bool vatReadSucceeds = true;
    std::vector<double> vatRates{23, 8, 5, 0, -2, -1, -1};
    QString model = QStringLiteral("Novitus Symulator");
    QString version = QStringLiteral("1.00");
    bool modelSucceeds = true;
    bool reportSucceeds = true;
    bool clockReadSucceeds = true;
    bool clockSetSucceeds = true;
    QDateTime clock; // null: the computer's time
    bool printoutSucceeds = true;
    QString rawReply = QStringLiteral("0");
    int errorCodeOnFailure = 5;
    QString errorTextOnFailure = QStringLiteral("Błąd symulowanej drukarki");

    // What happened.
    QStringList calls;
    QString portConfig;
    bool logTransmission = false;
    QString logFolder;
    QString footer;
    std::vector<std::pair<int, QString>> printoutLines;

    void SetPortConfigString(const QString &config) override;
    void SetActive(bool active) override;
    bool Active() const override { return m_active; }
    void SetLogTransmission(bool on) override;
    void SetLogFolderName(const QString &folder) override;
    void SetFooterTxtSections(const QString &text) override;
    int LastErrorCode() const override { return m_errorCode; }
    QString LastErrorText() const override { return m_errorText; }
    bool ReceiptOpen() const override { return receiptOpen; }
    int VatRateCount() const override { return m_vatCount; }
    bool QueryStatus(bool &online, bool &outOfPaper, bool &error) override;
    bool QueryModel(QString &model, QString &version) override;
    bool ReadVatRates() override;
    double VatRate(int index) const override;
    bool ReceiptBegin() override;
    bool SaleLine(const QString &name, QChar vatLetter, Money value, const QString &unit, double quantity,
                  double price) override;
    bool ReceiptEnd(Money total, Money paid, Money further1, Money further2) override;
    void ReceiptCancel() override;
    bool ReadLastReceiptNumber(int &number) override;
    bool DailyReport(const QDate &date) override;
    bool PeriodicReport(int kind, const QDate &from, const QDate &to) override;
    bool ReadClock(QDateTime &clock) override;
    bool SetClock() override;
    QString RawCommand(const QString &command, int param1, int param2) override;
    void TakeReply(const QString &reply) override;
    void NewPrintoutLines() override;
    void AddPrintoutLine(int attribute, const QString &text) override;
    bool NonFiscalPrintout(int param1, int param2, const QString &documentText, const QString &deskText,
                           const QString &cashier, int param3) override;
    void RefreshState() override;
    void Close() override;

private:
    bool result(bool ok);

    SimulationOutput m_output;
    bool m_active = false;
    int m_errorCode = 0;
    QString m_errorText;
    int m_vatCount = 0;
    int m_linesInReceipt = 0;
    QStringList m_receipt;
};

} // namespace wx::fiscal
