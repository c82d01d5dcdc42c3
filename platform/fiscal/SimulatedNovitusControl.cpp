/*
 * Plays the control against the class's public script fields. Most operations append a line to
 * `calls` and take their success from a script flag through result(), which keeps the error code
 * and text in step. A receipt grows in m_receipt from ReceiptBegin through SaleLine and is written
 * to the simulation output only when ReceiptEnd goes through. Reports and non-fiscal printouts are
 * written only on success.
 */
#include "platform/fiscal/SimulatedNovitusControl.h"

namespace wx::fiscal {

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

// Each reporting call funnels through here, so the error code and text describe the latest such
// call, and a success clears an earlier failure.
bool SimulatedNovitusControl::result(bool ok)
{
    m_errorCode = ok ? 0 : errorCodeOnFailure;
    m_errorText = ok ? QString() : errorTextOnFailure;
    return ok;
}

void SimulatedNovitusControl::SetPortConfigString(const QString &config)
{
    portConfig = config;
    calls << QStringLiteral("PortConfigString ") + config;
}

void SimulatedNovitusControl::SetActive(bool active)
{
    calls << QStringLiteral("Active ") + boolText(active);
    // Closing always succeeds and leaves the port closed; opening needs `opens`. For example, with
    // opens=false, SetActive(true) stores the failure code and m_active stays false.
    m_active = result(!active || opens) && active;
}

void SimulatedNovitusControl::SetLogTransmission(bool on)
{
    logTransmission = on;
    calls << QStringLiteral("LogTransmission ") + boolText(on);
}

void SimulatedNovitusControl::SetLogFolderName(const QString &folder)
{
    logFolder = folder;
    calls << QStringLiteral("LogFolderName ") + folder;
}

void SimulatedNovitusControl::SetFooterTxtSections(const QString &text)
{
    footer = text;
    calls << QStringLiteral("FooterTxtSections");
}

bool SimulatedNovitusControl::QueryStatus(bool &online, bool &outOfPaper, bool &error)
{
    calls << QStringLiteral("QueryStatus");
    // An empty script answers with a default Status (answered, online). The last entry is never
    // popped: with {offline, online}, the first query reads offline and every later one reads
    // online.
    const Status status = statuses.empty() ? Status{} : statuses.front();
    if (statuses.size() > 1)
        statuses.pop_front();
    online = status.online;
    outOfPaper = status.outOfPaper;
    error = status.error;
    return result(status.answered);
}

bool SimulatedNovitusControl::QueryModel(QString &modelText, QString &versionText)
{
    calls << QStringLiteral("QueryModel");
    modelText = model;
    versionText = version;
    return result(modelSucceeds);
}

bool SimulatedNovitusControl::ReadVatRates()
{
    calls << QStringLiteral("ReadVatRates");
    // A failed read leaves VatRateCount at 0, although VatRate still answers from the table.
    m_vatCount = vatReadSucceeds ? static_cast<int>(vatRates.size()) : 0;
    return result(vatReadSucceeds);
}

double SimulatedNovitusControl::VatRate(int index) const
{
    return index >= 0 && index < static_cast<int>(vatRates.size()) ? vatRates[static_cast<size_t>(index)] : -1;
}

bool SimulatedNovitusControl::ReceiptBegin()
{
    calls << QStringLiteral("ReceiptBegin");
    // The sale-line count restarts here, so failingLine counts from the first line of this
    // receipt; the header is set even when the begin is scripted to fail.
    m_linesInReceipt = 0;
    m_receipt = {QStringLiteral("PARAGON FISKALNY")};
    receiptOpen = beginSucceeds;
    return result(beginSucceeds);
}

bool SimulatedNovitusControl::SaleLine(const QString &name, QChar vatLetter, Money value, const QString &unit,
                                       double quantity, double price)
{
    const QString text = QStringLiteral("%1|%2|%3|%4|%5|%6")
                             .arg(name, QString(vatLetter), value.toString(2), unit, QString::number(quantity, 'g', 15),
                                  QString::number(price, 'g', 15));
    calls << QStringLiteral("SaleLine ") + text;
    m_receipt << text;
    // The line is recorded and kept before the check. With failingLine=1, only the second SaleLine
    // returns false; -1 never matches.
    return result(m_linesInReceipt++ != failingLine);
}

bool SimulatedNovitusControl::ReceiptEnd(Money total, Money paid, Money further1, Money further2)
{
    calls << QStringLiteral("ReceiptEnd %1|%2|%3|%4")
                 .arg(total.toString(2), paid.toString(2), further1.toString(2), further2.toString(2));
    // A scripted end failure leaves the receipt open, unnumbered and unwritten.
    if (!endSucceeds)
        return result(false);
    receiptOpen = false;
    ++lastReceiptNumber;
    m_receipt << QStringLiteral("SUMA PLN %1").arg(total.toString(2)) << footer
              << QStringLiteral("PARAGON NR %1").arg(lastReceiptNumber);
    m_output.write(m_receipt);
    LogSimulatedPrintout(QStringLiteral("paragon fiskalny nr %1 na %2 zł").arg(lastReceiptNumber).arg(total.toString(2)));
    // With endReplyLost the receipt is already printed, numbered and closed, yet the call fails,
    // and ReadLastReceiptNumber shows the new number.
    return result(!endReplyLost);
}

void SimulatedNovitusControl::ReceiptCancel()
{
    calls << QStringLiteral("ReceiptCancel");
    receiptOpen = false;
}

bool SimulatedNovitusControl::ReadLastReceiptNumber(int &number)
{
    calls << QStringLiteral("ReadLastReceiptNumber");
    number = lastReceiptNumber;
    return result(receiptNumberAnswers);
}

bool SimulatedNovitusControl::DailyReport(const QDate &date)
{
    calls << QStringLiteral("DailyReport ") + date.toString(Qt::ISODate);
    if (reportSucceeds)
        m_output.write({QStringLiteral("RAPORT DOBOWY ") + date.toString(Qt::ISODate)});
    return result(reportSucceeds);
}

bool SimulatedNovitusControl::PeriodicReport(int kind, const QDate &from, const QDate &to)
{
    calls << QStringLiteral("PeriodicReport %1|%2|%3").arg(kind).arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate));
    if (reportSucceeds)
        m_output.write({QStringLiteral("RAPORT OKRESOWY %1 %2").arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate))});
    return result(reportSucceeds);
}

bool SimulatedNovitusControl::ReadClock(QDateTime &printerClock)
{
    calls << QStringLiteral("ReadClock");
    // A null scripted clock follows the computer's time; the out value is set even when the read
    // is scripted to fail.
    printerClock = clock.isNull() ? QDateTime::currentDateTime() : clock;
    return result(clockReadSucceeds);
}

bool SimulatedNovitusControl::SetClock()
{
    calls << QStringLiteral("SetClock");
    // A successful set clears the scripted clock, so later reads give the computer's time.
    if (clockSetSucceeds)
        clock = QDateTime();
    return result(clockSetSucceeds);
}

QString SimulatedNovitusControl::RawCommand(const QString &command, int param1, int param2)
{
    QString shown = command;
    // Carriage returns are escaped only in the record, keeping each call on one line. The reply is
    // the fixed rawReply, and the error state is left untouched.
    shown.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    calls << QStringLiteral("RawCommand %1|%2|%3").arg(shown).arg(param1).arg(param2);
    return rawReply;
}

void SimulatedNovitusControl::TakeReply(const QString &reply)
{
    calls << QStringLiteral("TakeReply ") + reply;
}

void SimulatedNovitusControl::NewPrintoutLines()
{
    calls << QStringLiteral("NewPrintoutLines");
    printoutLines.clear();
}

void SimulatedNovitusControl::AddPrintoutLine(int attribute, const QString &text)
{
    printoutLines.emplace_back(attribute, text);
}

bool SimulatedNovitusControl::NonFiscalPrintout(int param1, int param2, const QString &documentText,
                                                const QString &deskText, const QString &cashier, int param3)
{
    calls << QStringLiteral("NonFiscalPrintout %1|%2|%3|%4|%5|%6")
                 .arg(param1)
                 .arg(param2)
                 .arg(documentText, deskText, cashier)
                 .arg(param3);
    if (printoutSucceeds) {
        QStringList printed;
        // Attributes are dropped; only the line texts and a closing line of document, desk and
        // cashier are written.
        for (const auto &[attribute, text] : printoutLines)
            printed << text;
        printed << documentText + QLatin1Char(' ') + deskText + QLatin1Char(' ') + cashier;
        m_output.write(printed);
        LogSimulatedPrintout(QStringLiteral("wydruk niefiskalny ") + documentText);
    }
    return result(printoutSucceeds);
}

void SimulatedNovitusControl::RefreshState()
{
    calls << QStringLiteral("RefreshState");
}

void SimulatedNovitusControl::Close()
{
    calls << QStringLiteral("Close");
    // Only marks the port closed; the error state and an open receipt stay as they were.
    m_active = false;
}

} // namespace wx::fiscal
