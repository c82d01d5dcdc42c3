#include "platform/fiscal/SimulatedPosnetLib.h"

namespace wx::fiscal {

namespace {

const QString kErrorField = QStringLiteral("?");
const QString kSuccessCode = QStringLiteral("-30");

} // namespace

SimulatedPosnetLib::Reply SimulatedPosnetLib::success(QMap<QString, QString> fields)
{
    fields.insert(kErrorField, kSuccessCode);
    return Reply{std::move(fields), false};
}

SimulatedPosnetLib::Reply SimulatedPosnetLib::failure(int code)
{
    return Reply{{{kErrorField, QString::number(code)}}, false};
}

SimulatedPosnetLib::Reply SimulatedPosnetLib::timeout()
{
    return Reply{{}, true};
}

SimulatedPosnetLib::SimulatedPosnetLib(SimulationOutput output) : m_output(std::move(output))
{
    script(QStringLiteral("sprn"), {success({{QStringLiteral("pr"), QStringLiteral("0")}})});
    script(QStringLiteral("scomm"), {success({{QStringLiteral("nu"), QStringLiteral("SYM00000001")}})});
    script(QStringLiteral("sid"), {success({{QStringLiteral("nm"), QStringLiteral("Posnet Symulator")},
                                            {QStringLiteral("vr"), QStringLiteral("1.00")}})});
    script(QStringLiteral("vatget"), {success({{QStringLiteral("va"), QStringLiteral("23,00")},
                                               {QStringLiteral("vb"), QStringLiteral("8,00")},
                                               {QStringLiteral("vc"), QStringLiteral("5,00")},
                                               {QStringLiteral("vd"), QStringLiteral("0,00")},
                                               {QStringLiteral("ve"), QStringLiteral("100,00")},
                                               {QStringLiteral("vf"), QStringLiteral("101,00")},
                                               {QStringLiteral("vg"), QStringLiteral("101,00")}})});
}

void SimulatedPosnetLib::script(const QString &command, std::initializer_list<Reply> replies)
{
    m_replies[command] = std::deque<Reply>(replies);
}

int SimulatedPosnetLib::Connect(const QString &port, int speed, int flowControl)
{
    calls << QStringLiteral("Connect %1|%2|%3").arg(port).arg(speed).arg(flowControl);
    return connectError;
}

int SimulatedPosnetLib::ConnectTcp(const QString &host, int port)
{
    calls << QStringLiteral("ConnectTcp %1|%2").arg(host).arg(port);
    return connectError;
}

int SimulatedPosnetLib::Disconnect()
{
    calls << QStringLiteral("Disconnect");
    return disconnectError;
}

int SimulatedPosnetLib::Send(const QString &command, const QString &parameters)
{
    calls << QStringLiteral("Send ") + command;
    commands << (parameters.isEmpty() ? command : command + QLatin1Char(' ') + parameters);
    m_lastCommand = command;
    m_lastParameters = parameters;
    return m_sendErrors.value(command, 0);
}

int SimulatedPosnetLib::LogStart(int param1, int param2)
{
    calls << QStringLiteral("LogStart %1|%2").arg(param1).arg(param2);
    return logError;
}

int SimulatedPosnetLib::LogStop()
{
    calls << QStringLiteral("LogStop");
    return logError;
}

QString SimulatedPosnetLib::Receive(int timeout, int param)
{
    calls << QStringLiteral("Receive %1|%2").arg(timeout).arg(param);
    lastReceiveTimeout = timeout;
    if (m_lostReplies.removeOne(m_lastCommand)) {
        carryOut(m_lastCommand, m_lastParameters);
        return {};
    }
    Reply reply = success();
    auto found = m_replies.find(m_lastCommand);
    if (found != m_replies.end() && !found->empty()) {
        reply = found->front();
        if (found->size() > 1)
            found->pop_front();
    }
    if (reply.timedOut)
        return {};
    if (reply.fields.value(kErrorField) == kSuccessCode) {
        carryOut(m_lastCommand, m_lastParameters);
        addState(m_lastCommand, reply.fields);
    }
    // The reply in the parameter form: the command, then each field name directly
    // followed by its value, TAB between them.
    QStringList parts{m_lastCommand};
    for (auto it = reply.fields.cbegin(); it != reply.fields.cend(); ++it)
        parts << it.key() + it.value();
    return parts.join(QLatin1Char('\t'));
}

QString SimulatedPosnetLib::ReplyField(const QString &reply, const QString &field)
{
    const QStringList parts = reply.split(QLatin1Char('\t'));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts[i].startsWith(field))
            return parts[i].mid(field.size());
    }
    return {};
}

QString SimulatedPosnetLib::ErrorText(int code)
{
    return errorTexts.value(code);
}

void SimulatedPosnetLib::carryOut(const QString &command, const QString &parameters)
{
    if (command == QLatin1String("trinit") || command == QLatin1String("formstart")) {
        m_printing = {command + QLatin1Char(' ') + parameters};
        m_transactionOpen = m_transactionOpen || command == QLatin1String("trinit");
    } else if (command == QLatin1String("trline") || command == QLatin1String("formline")
               || command == QLatin1String("formcmd")) {
        m_printing << parameters;
    } else if (command == QLatin1String("trend") || command == QLatin1String("formend")) {
        m_printing << command + QLatin1Char(' ') + parameters;
        if (command == QLatin1String("trend")) {
            m_transactionOpen = false;
            m_printing << QStringLiteral("PARAGON NR %1").arg(++m_lastReceiptNumber);
            LogSimulatedPrintout(QStringLiteral("paragon fiskalny nr %1 (%2)").arg(m_lastReceiptNumber).arg(parameters));
        } else {
            LogSimulatedPrintout(QStringLiteral("wydruk niefiskalny (%1)").arg(parameters));
        }
        m_output.write(m_printing);
        m_printing.clear();
    } else if (command == QLatin1String("trcancel")) {
        m_transactionOpen = false;
        m_printing.clear();
    } else if (command == QLatin1String("dailyrep")) {
        m_output.write({command + QLatin1Char(' ') + parameters});
    }
}

void SimulatedPosnetLib::addState(const QString &command, QMap<QString, QString> &fields) const
{
    if (command == QLatin1String("scomm") && !fields.contains(QStringLiteral("ts")))
        fields.insert(QStringLiteral("ts"), m_transactionOpen ? QStringLiteral("1") : QStringLiteral("0"));
    else if (command == QLatin1String("scnt") && !fields.contains(QStringLiteral("bn")))
        fields.insert(QStringLiteral("bn"), QString::number(m_lastReceiptNumber));
}

} // namespace wx::fiscal
