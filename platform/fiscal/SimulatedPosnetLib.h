#pragma once
// The Posnet library without a printer: it records every call in order and
// answers each command as scripted. An unscripted command succeeds ("?" is
// "-30"). Like a printer it keeps a transaction open from "trinit" to "trend"
// or "trcancel", numbers its receipts, and tells both when asked ("scomm" field
// "ts", "scnt" field "bn") unless a script says otherwise. Fiscal lines and form
// lines that a printer would print go to the simulation output once their
// transaction or form ends.

#include "platform/fiscal/IPosnetLib.h"
#include "platform/fiscal/SimulationOutput.h"

#include <QMap>
#include <QStringList>

#include <deque>
#include <initializer_list>

namespace wx::fiscal {

class SimulatedPosnetLib : public IPosnetLib {
public:
    // One reply: its fields by name; a timed-out reply is empty.
    struct Reply {
        QMap<QString, QString> fields;
        bool timedOut = false;
    };
    static Reply success(QMap<QString, QString> fields = {});
    static Reply failure(int code);
    static Reply timeout();

    // A printer that is ready, has no transaction open and knows its VAT rates.
    explicit SimulatedPosnetLib(SimulationOutput output = SimulationOutput());

    // The replies to a command in turn; the last one stays.
    void script(const QString &command, std::initializer_list<Reply> replies);
    // The error number Send gives for the command.
    void failSend(const QString &command, int code) { m_sendErrors[command] = code; }
    // The next time the command is sent, the printer carries it out but its
    // reply never arrives.
    void loseReply(const QString &command) { m_lostReplies << command; }

    bool transactionOpen() const { return m_transactionOpen; }
    int lastReceiptNumber() const { return m_lastReceiptNumber; }

    int connectError = 0;
    int disconnectError = 0;
    int logError = 0;
    QMap<int, QString> errorTexts{{-1, QStringLiteral("Brak odpowiedzi drukarki")},
                                  {2506, QStringLiteral("Formatka niezakończona")}};

    // Every call, and the commands with their parameters.
    QStringList calls;
    QStringList commands;
    int lastReceiveTimeout = 0;

    int Connect(const QString &port, int speed, int flowControl) override;
    int ConnectTcp(const QString &host, int port) override;
    int Disconnect() override;
    int Send(const QString &command, const QString &parameters) override;
    int LogStart(int param1, int param2) override;
    int LogStop() override;
    QString Receive(int timeout, int param) override;
    QString ReplyField(const QString &reply, const QString &field) override;
    QString ErrorText(int code) override;

private:
    // What a printer does on a command it carried out.
    void carryOut(const QString &command, const QString &parameters);
    // The state fields the printer would fill in where the script does not.
    void addState(const QString &command, QMap<QString, QString> &fields) const;

    SimulationOutput m_output;
    QMap<QString, std::deque<Reply>> m_replies;
    QMap<QString, int> m_sendErrors;
    QString m_lastCommand;
    QString m_lastParameters;
    QStringList m_printing;
    QStringList m_lostReplies;
    bool m_transactionOpen = false;
    int m_lastReceiptNumber = 0;
};

} // namespace wx::fiscal
