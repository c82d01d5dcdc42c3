/*
 * Drives a Posnet fiscal printer through the library. Operations that talk to the printer open a
 * Connection, send commands built from TAB-joined fields through ExecutePosnetCommand, and
 * disconnect when the Connection goes out of scope. ExecutePosnetCommand keeps the last reply and
 * error code in members, and GetReplyField, LastError and the helpers read them right after each
 * call, so the next command overwrites them. A receipt goes through a mechanism check, a status
 * read, the cancel of any open transaction, trinit, one trline per line and trend; when trend
 * fails, the printer is asked whether it printed the receipt all the same. Confirmations are
 * non-fiscal forms that ConfirmationForm prints line by line.
 */
#include "lib/fiscal/posnet/TPosnetPrinter.h"

#include "lib/base/AppLog.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/OvMsgBox.h"
#include "lib/base/RegionalSettings.h"
#include "lib/fiscal/FiscalOutcomeUnknown.h"
#include "lib/fiscal/drivers/DriverFormats.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace wx::fiscal {

namespace {

const QString kTab = QStringLiteral("\t");
// The value of the reply field "?" that ExecutePosnetCommand takes as success; any other value is
// an error.
const QString kSuccess = QStringLiteral("-30");
// The formstart error that ConfirmationForm::start answers by ending the open form and starting
// again.
constexpr int kFormStartPending = 2506;

// An amount in grosz, written without decimals.
QString grosz(Money value)
{
    return QString::number(value.rounded(2).scaled() / 100);
}

// Text for the dialog of WaitForMechanism: codes 1 to 10 pick their own entry (code 3 gives the
// third), and any other code keeps the text shown before, so a -1 after a lost answer repeats the
// last known cause.
QString mechanismDescription(int status, const QString &previous)
{
    static const std::array<QString, 10> descriptions{
        QStringLiteral("Podniesiona dźwignia."),
        QStringLiteral("Brak dostępu do mechanizmu."),
        QStringLiteral("Podniesiona pokrywa."),
        QStringLiteral("Brak papieru - kopia"),
        QStringLiteral("Brak papieru - oryginał"),
        QStringLiteral("Nieodpowiednia temparatura lub zasilanie."),
        QStringLiteral("Chwilowy zanik zasilania."),
        QStringLiteral("Błąd obcinacza."),
        QStringLiteral("Błąd zasilacza."),
        QStringLiteral("Podniesiona pokrywa przy obcinaniu."),
    };
    return status >= 1 && status <= 10 ? descriptions[static_cast<size_t>(status - 1)] : previous;
}

// Flow control as both drivers read it: by the first letter of the setting, so
// the default "X" is Xon/Xoff here as well.
int flowControlOf(const QString &flow)
{
    // An empty setting gives an empty letter and so no flow control; the letter is compared in
    // upper case, so "rts" selects RTS/CTS as well.
    const QString first = flow.left(1).toUpper();
    if (first == QLatin1String("X"))
        return IPosnetLib::kXonXoff;
    if (first == QLatin1String("R"))
        return IPosnetLib::kRtsCts;
    return IPosnetLib::kNoFlowControl;
}

} // namespace

// Disconnects at the end of an operation that connected, whichever way it ends.
class TPosnetPrinter::Connection {
public:
    // The port is opened in the initializer, so isOpen tells whether Open succeeded; copying is
    // deleted so that the disconnect runs only once.
    explicit Connection(TPosnetPrinter &printer) : m_printer(printer), m_open(printer.Open()) {}
    ~Connection()
    {
        if (m_open)
            m_printer.Disconnect();
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    bool isOpen() const { return m_open; }

private:
    TPosnetPrinter &m_printer;
    bool m_open;
};

// The non-fiscal confirmation in one of its two forms: the standard one (form
// 200, 38 characters) and the one for 80 mm paper (form 201, 54 characters).
class TPosnetPrinter::ConfirmationForm {
public:
    ConfirmationForm(TPosnetPrinter &printer, bool paper80mm)
        : m_printer(printer), m_wide(paper80mm), m_width(paper80mm ? 54 : 38),
          m_form(paper80mm ? QStringLiteral("fn201") : QStringLiteral("fn200"))
    {
    }

    // True only when every command up to and including the form's end succeeded.
    bool Print(const TReceipt &receipt);

private:
    bool start(const QString &title);
    void line(const QString &text);
    void separator();
    QString centred(const QString &text) const;
    QString rightAligned(const QString &text) const { return text.rightJustified(m_width); }
    QString pair(const QString &label, const QString &value) const
    {
        // One space, the label padded to 10 and the value right-aligned in 26 give 37 of the 38
        // columns of the narrow form; longer texts are not cut.
        return QLatin1Char(' ') + label.leftJustified(10) + value.rightJustified(26);
    }

    TPosnetPrinter &m_printer;
    bool m_wide;
    int m_width;
    QString m_form;
    bool m_ok = true;
};

bool TPosnetPrinter::ConfirmationForm::start(const QString &title)
{
    const QString parameters = m_form + QStringLiteral("\tfh84\tal") + title;
    if (m_printer.ExecutePosnetCommand(QStringLiteral("formstart"), parameters))
        return true;
    // A form left open by an earlier printout: end it and start once more.
    if (m_printer.LastError() != kFormStartPending)
        return false;
    // The result of this formend is not checked: the second formstart decides.
    m_printer.ExecutePosnetCommand(QStringLiteral("formend"), m_form);
    return m_printer.ExecutePosnetCommand(QStringLiteral("formstart"), parameters);
}

void TPosnetPrinter::ConfirmationForm::line(const QString &text)
{
    const QString prefix = m_wide ? m_form + QStringLiteral("\tfl0\ts1") : m_form + QStringLiteral("\tfl711\ts1");
    // The command comes first in the condition, so every later line is still sent after a failure,
    // while m_ok stays false once any line has failed.
    m_ok = m_printer.ExecutePosnetCommand(QStringLiteral("formline"), prefix + text) && m_ok;
}

void TPosnetPrinter::ConfirmationForm::separator()
{
    // The wide form draws its rule with a form command; the narrow one prints a line of 38 dashes.
    if (m_wide)
        m_ok = m_printer.ExecutePosnetCommand(QStringLiteral("formcmd"), m_form + QStringLiteral("\tcm1")) && m_ok;
    else
        line(QString(m_width, QLatin1Char('-')));
}

QString TPosnetPrinter::ConfirmationForm::centred(const QString &text) const
{
    // Example: "KOPIA" in 38 columns gets (38 - 5) / 2 = 16 spaces in front and is then padded to
    // 38; a text wider than the form gets no spaces.
    const auto left = std::max<qsizetype>(0, (m_width - text.size()) / 2);
    return (QString(left, QLatin1Char(' ')) + text).leftJustified(m_width);
}

bool TPosnetPrinter::ConfirmationForm::Print(const TReceipt &receipt)
{
    const TReceiptHeader &header = receipt.Header();
    static const std::array<QString, 3> titles{QStringLiteral("Potwierdzenie zakupu dewiz"),
                                               QStringLiteral("Potwierdzenie sprzedaży dewiz"),
                                               QStringLiteral("Potwierdzenie wymiany dewiz")};
    // Kind 0, 1 or 2 picks its own title, and a larger kind takes the second one; when no form
    // starts, nothing else is sent.
    if (!start(header.Kind <= 2 ? titles[header.Kind] : titles[1]))
        return false;
    if (header.Copy)
        line(centred(QStringLiteral("KOPIA")));

    separator();
    line(centred(QStringLiteral("NR ") + header.DocumentText));
    line(centred(QStringLiteral("Z DNIA ") + FormatConfirmationDate(header.Date)));
    separator();
    line(m_wide ? QStringLiteral("KLIENT") : QStringLiteral("KLIENT:"));
    // Customer lines are trimmed, and empty ones are skipped.
    for (int i = 1; i <= TReceiptHeader::kCustomerLineCount; ++i) {
        const QString customer = header.CustomerLine(i).trimmed();
        if (!customer.isEmpty())
            line(customer);
    }
    if (!header.Nip.trimmed().isEmpty())
        line(centred((m_wide ? QStringLiteral("NIP : ") : QStringLiteral("NIP: ")) + header.Nip));
    separator();

    const QString amountMask = QStringLiteral("###,###,##0.00");
    bool first = true;
    for (const auto &receiptLine : receipt.Lines()) {
        // The first item needs no separator, because the customer block already ends with one.
        if (!first)
            separator();
        first = false;
        const QString quantity = FormatConfirmationNumber(amountMask, receiptLine->Quantity());
        const QString price = ConfirmationPrice(*receiptLine);
        const QString value = FormatConfirmationNumber(amountMask, receiptLine->Value());
        // The 54-column form puts each label and its value on separate lines; the narrow one puts
        // both on one line through pair.
        if (m_wide) {
            line(QStringLiteral("Waluta : "));
            line(centred(receiptLine->Currency));
            line(QStringLiteral("Ilość  : "));
            line(rightAligned(quantity));
            line(QStringLiteral("Cena   : "));
            line(rightAligned(price));
            line(QStringLiteral("Wartość: "));
            line(rightAligned(value));
        } else {
            line(pair(QStringLiteral("Waluta:"), receiptLine->Currency));
            line(pair(QStringLiteral("Ilość:"), quantity));
            line(pair(QStringLiteral("Cena:"), price));
            line(pair(QStringLiteral("Wartość: "), value));
        }
    }

    // What changed hands is the balance of sales and purchases, paid in cash, or
    // nothing when they even out.
    const Money balance = SignedBalance(receipt);
    // Only the size of the balance is printed; whether it is zero picks the payment line, and its
    // sign is not shown.
    const QString total = FormatConfirmationNumber(amountMask, balance.abs());
    const QString payment =
        balance.isZero() ? QStringLiteral("SPOSÓB ZAPŁATY: KOMPENSATA") : QStringLiteral("ZAPŁACONO GOTÓWKĄ");
    separator();
    if (m_wide) {
        line(QStringLiteral("WARTOŚĆ:"));
        line(rightAligned(total));
        line(QStringLiteral(" "));
    } else {
        line(pair(QStringLiteral("WARTOŚĆ:"), total));
        line(QString(m_width, QLatin1Char(' ')));
    }
    line(centred(payment));
    separator();

    const bool centre = m_printer.m_program.CenterFooter();
    for (const QString &footer : FooterLines(m_printer.m_program.DocumentFooterText()))
        line(centre ? centred(footer) : footer);
    // formend is sent even after failed lines, so the form is closed either way.
    const bool ended = m_printer.ExecutePosnetCommand(QStringLiteral("formend"), m_form);
    return m_ok && ended;
}

TPosnetPrinter::TPosnetPrinter(const IFiscalDriverSettings &program, std::unique_ptr<IPosnetLib> lib)
    : m_program(program), m_lib(std::move(lib))
{
}

TPosnetPrinter::~TPosnetPrinter() = default;

TStawkaVat TPosnetPrinter::MakeVatRate(int index, const QString &text)
{
    TStawkaVat rate;
    rate.Index = index;
    if (text == QLatin1String("100,00")) {
        rate.Text = QStringLiteral("Zwolniona");
        rate.Active = true;
    } else if (text == QLatin1String("101,00")) {
        rate.Text = QStringLiteral("Nie aktywna");
        rate.Active = false;
    } else {
        rate.Text = text;
        rate.Active = true;
        const QString separator = QRegularExpression::escape(RegionalSettings::current().decimalSeparator);
        // The regional separator is escaped for the pattern. With "," as the separator, "23,00"
        // becomes "23" + "." + "00" + "0" = "23.000", that is 23, and "8" becomes "8.0"; a text
        // that does not match leaves Value as it was.
        const QRegularExpression number(QStringLiteral("^\\s*(-?\\d+)(?:") + separator + QStringLiteral("(\\d+))?\\s*$"));
        const QRegularExpressionMatch match = number.match(text);
        if (match.hasMatch())
            rate.Value = (match.captured(1) + QLatin1Char('.') + match.captured(2) + QLatin1Char('0')).toDouble();
    }
    return rate;
}

QString TPosnetPrinter::FormatPosnetDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('-');
}

void TPosnetPrinter::SetConnection(const TFiscalIniOptions &options)
{
    // Only the address is kept, and later operations read the options through it, so the caller's
    // object must outlive them.
    m_settings = &options;
    if (options.Debug)
        LogBegin();
    else
        LogEnd();
}

void TPosnetPrinter::LogBegin()
{
    // The flag makes repeated calls do nothing; it is set whatever the library returned, and a
    // failure is only logged.
    if (m_logActive)
        return;
    CheckResult(QStringLiteral("LogBegin"), m_lib->LogStart(1, 1));
    m_logActive = true;
}

void TPosnetPrinter::LogEnd()
{
    if (!m_logActive)
        return;
    CheckResult(QStringLiteral("LogEnd"), m_lib->LogStop());
    m_logActive = false;
}

bool TPosnetPrinter::CheckResult(const QString &name, int code)
{
    // The library reports success as 0; any other code is logged under the operation's name and
    // gives false.
    if (code == 0)
        return true;
    LogMsg(QStringLiteral("Posnet-req: ") + name + QStringLiteral(" = ") + QString::number(code));
    return false;
}

bool TPosnetPrinter::Open()
{
    const TFiscalIniOptions &s = *m_settings;
    // Any connection other than serial is taken as TCP; the timeout of the chosen connection is
    // kept for Receive in ExecutePosnetCommand.
    if (s.Connection == TFiscalIniOptions::kSerialConnection) {
        m_replyTimeout = s.Timeout;
        return CheckResult(QStringLiteral("Connect"),
                           m_lib->Connect(SerialDeviceName(s.Port), s.Speed, flowControlOf(s.Flow)));
    }
    m_replyTimeout = s.NetworkTimeout;
    return CheckResult(QStringLiteral("ConnectTcp"), m_lib->ConnectTcp(s.IP, s.NetworkPort));
}

void TPosnetPrinter::Disconnect()
{
    CheckResult(QStringLiteral("Disconnect"), m_lib->Disconnect());
}

bool TPosnetPrinter::ExecutePosnetCommand(const QString &command, const QString &parameters)
{
    // Cleared first, so after a failed Send LastError is 0 and LastReply is empty, and no helper
    // reads the reply of an earlier command.
    m_lastError = 0;
    m_lastReply.clear();
    LogMsg(QStringLiteral("Execute ") + command + QStringLiteral(" > ") + parameters);
    if (!CheckResult(command, m_lib->Send(command, parameters)))
        return false;
    m_lastReply = m_lib->Receive(m_replyTimeout, 0);
    LogMsg(QStringLiteral("Posnet-rcv: ") + m_lastReply);
    const QString code = GetReplyField(QStringLiteral("?"));
    if (code == kSuccess)
        return true;
    // A reply without its error field (none came in time) is a failure too.
    bool numeric = false;
    // A numeric code such as 2506 becomes LastError; a missing or non-numeric field becomes -1.
    const int number = code.toInt(&numeric);
    m_lastError = numeric ? number : -1;
    QString text = m_lib->ErrorText(m_lastError);
    if (text.isEmpty())
        text = numeric ? QStringLiteral("nieznany kod błędu") : QStringLiteral("brak kodu błędu w odpowiedzi");
    LogMsg(command + QStringLiteral(" error ") + QString::number(m_lastError) + QLatin1Char(' ') + text);
    return false;
}

QString TPosnetPrinter::GetReplyField(const QString &name)
{
    return m_lib->ReplyField(m_lastReply, name);
}

bool TPosnetPrinter::ReadStatus(bool connected, TPosnetStatus &status)
{
    status = TPosnetStatus{};
    // When connected is false, the method opens its own connection and holds it until return; when
    // it is true, it relies on the caller's connection.
    std::unique_ptr<Connection> connection;
    if (!connected) {
        connection = std::make_unique<Connection>(*this);
        if (!connection->isOpen())
            return false;
    }
    if (ExecutePosnetCommand(QStringLiteral("scomm"), {}) && m_lastError == 0) {
        status.Read = true;
        // A flag is true only for "T"; ts counts any value other than "0" as an open transaction.
        status.fs = GetReplyField(QStringLiteral("fs")) == QLatin1String("T");
        status.tz = GetReplyField(QStringLiteral("tz")) == QLatin1String("T");
        status.hr = GetReplyField(QStringLiteral("hr")) == QLatin1String("T");
        status.ts = GetReplyField(QStringLiteral("ts")) != QLatin1String("0");
        status.nu = GetReplyField(QStringLiteral("nu"));
    }
    return status.Read;
}

int TPosnetPrinter::ReadMechanismStatus(bool connected)
{
    std::unique_ptr<Connection> connection;
    if (!connected) {
        connection = std::make_unique<Connection>(*this);
        if (!connection->isOpen())
            return -1;
    }
    // -1 stands for no connection, a failed command or a non-numeric "pr"; 0 means the mechanism
    // is ready.
    if (!ExecutePosnetCommand(QStringLiteral("sprn"), {}) || m_lastError != 0)
        return -1;
    bool numeric = false;
    const int status = GetReplyField(QStringLiteral("pr")).toInt(&numeric);
    return numeric ? status : -1;
}

bool TPosnetPrinter::WaitForMechanism()
{
    QString description;
    // Loops until the status is 0. Every other status, -1 included, asks the user, and only OK
    // tries again, so the loop ends only when the printer is ready or the user gives up.
    for (;;) {
        const int status = ReadMechanismStatus(true);
        if (status == 0)
            return true;
        LogMsg(QStringLiteral("PobierzStatusSprzetu - scomm = ") + QString::number(status));
        description = mechanismDescription(status, description);
        const QString question = QStringLiteral("Problem z drukarką fiskalną.\r\nOpis błędu: ") + description
                                 + QStringLiteral("\r\n")
                                 + QStringLiteral("Usuń błąd i naciśnij ENTER aby ponowić próbę lub Esc aby przerwać");
        if (MsgDlg(question, MsgDlgType::Warning, MsgDlgBtn::OK | MsgDlgBtn::Cancel, 0) != kMrOk)
            return false;
    }
}

bool TPosnetPrinter::BeginTransaction(bool)
{
    // The argument is not used; every transaction starts with the same parameters.
    return ExecutePosnetCommand(QStringLiteral("trinit"), QStringLiteral("bm0"));
}

QString TPosnetPrinter::FormatReceiptLine(const TReceiptLine &line) const
{
    // Quantity and price are sent scaled for the printer, the value as the line holds it; a lot
    // above 1 adds to the name what the price is for.
    const PrinterSaleLine scaled = ScaleForPrinter(line);
    QString name = QStringLiteral("na") + line.Name();
    if (scaled.lot > 1)
        name += QStringLiteral(" cena za ") + scaled.lotUnit;
    // A currency quoted per unit keeps its unit and the name says what the price
    // is for; one quoted per 100 counts its lots in a unit of that many.
    const QString unit = line.Multiplier() > 1 ? scaled.lotUnit : line.Unit();
    const Money price = Money::roundDouble(scaled.price, 2);
    return QStringList{name,
                       QStringLiteral("vt") + QString::number(m_program.FiscalVatIndex() - 1),
                       QStringLiteral("wa") + grosz(line.Value()),
                       QStringLiteral("jm") + unit,
                       QStringLiteral("il") + formatNumber(QStringLiteral("0.######"), scaled.quantity),
                       QStringLiteral("pr") + grosz(price)}
        .join(kTab);
}

bool TPosnetPrinter::PrintReceipt(const TReceipt &receipt)
{
    // The connection lives until return, so the printer is disconnected also when
    // SettleUnconfirmedEnd throws.
    Connection connection(*this);
    if (!connection.isOpen())
        return false;
    if (!WaitForMechanism()) {
        LogMsg(QStringLiteral("Status mechanizmu = ") + QString::number(0));
        return false;
    }
    TPosnetStatus status;
    if (!ReadStatus(true, status))
        return false;
    // An open transaction is cancelled before the new one begins; if the cancel fails, nothing is
    // printed.
    if (status.ts && !ExecutePosnetCommand(QStringLiteral("trcancel"), {}))
        return false;
    // Read before the receipt, so that after a lost trend answer SettleUnconfirmedEnd can see
    // whether a new receipt appeared.
    const std::optional<int> lastReceipt = ReadLastReceiptNumber();
    if (!BeginTransaction(false))
        return false;
    Money total;
    for (const auto &line : receipt.Lines()) {
        // A failing line cancels the whole transaction, so the printer is not left with an open
        // receipt.
        if (!ExecutePosnetCommand(QStringLiteral("trline"), FormatReceiptLine(*line))) {
            ExecutePosnetCommand(QStringLiteral("trcancel"), {});
            return false;
        }
        // The total sent with trend is the sum of the same values sent as wa with each line.
        total += line->Value();
    }
    if (ExecutePosnetCommand(QStringLiteral("trend"), QStringLiteral("to") + grosz(total)))
        return true;
    return SettleUnconfirmedEnd(lastReceipt);
}

std::optional<int> TPosnetPrinter::ReadLastReceiptNumber()
{
    if (!ExecutePosnetCommand(QStringLiteral("scnt"), {}))
        return std::nullopt;
    bool numeric = false;
    const int number = GetReplyField(QStringLiteral("bn")).toInt(&numeric);
    return numeric ? std::optional<int>(number) : std::nullopt;
}

bool TPosnetPrinter::SettleUnconfirmedEnd(std::optional<int> lastReceiptBefore)
{
    // The printer may have printed the receipt and lost only its answer: it is
    // asked before the transaction is given up.
    TPosnetStatus status;
    PrinterStateAfterEnd state;
    state.answered = ReadStatus(true, status);
    state.receiptOpen = status.ts;
    // The number is asked only when the printer answered and has no receipt open; otherwise it
    // stays empty for the decision.
    if (state.answered && !state.receiptOpen)
        state.lastReceipt = ReadLastReceiptNumber();
    switch (SettleUnconfirmedReceiptEnd(lastReceiptBefore, state)) {
    case ReceiptOutcome::Printed:
        LogMsg(QStringLiteral("trend - brak potwierdzenia, ale drukarka wydrukowała paragon nr ")
               + QString::number(*state.lastReceipt));
        return true;
    case ReceiptOutcome::NotPrinted:
        // Only a receipt that is still open is cancelled.
        if (state.receiptOpen)
            ExecutePosnetCommand(QStringLiteral("trcancel"), {});
        return false;
    case ReceiptOutcome::Unknown:
        break;
    }
    LogMsg(QStringLiteral("trend - brak potwierdzenia; nie wiadomo, czy drukarka wydrukowała paragon."));
    // The caller gets FiscalOutcomeUnknown instead of a result, since neither true nor false can
    // be told.
    throw FiscalOutcomeUnknown();
}

bool TPosnetPrinter::PrintConfirmation(const TReceipt &receipt)
{
    Connection connection(*this);
    if (!connection.isOpen())
        return false;
    // The paper setting picks the 38- or the 54-column form.
    return ConfirmationForm(*this, m_program.FiscalPaper80mm()).Print(receipt);
}

void TPosnetPrinter::PrintDailyReport()
{
    Connection connection(*this);
    if (!connection.isOpen())
        return;
    // Sent with Send alone: no reply is read, so only the library's send result is checked and
    // logged. The date is today's.
    CheckResult(QStringLiteral("dailyrep"),
                m_lib->Send(QStringLiteral("dailyrep"), QStringLiteral("da") + FormatPosnetDate(QDate::currentDate())));
}

QString TPosnetPrinter::GetPrinterInfo()
{
    // Stays "?" when no connection opens or sid fails; otherwise it is the name, " ver " and the
    // version.
    QString text = QStringLiteral("?");
    Connection connection(*this);
    if (!connection.isOpen())
        return text;
    if (ExecutePosnetCommand(QStringLiteral("sid"), {}))
        text = GetReplyField(QStringLiteral("nm")) + QStringLiteral(" ver ") + GetReplyField(QStringLiteral("vr"));
    return text;
}

QString TPosnetPrinter::GetPrinterName()
{
    TPosnetStatus status;
    // ReadStatus opens its own connection here; the name is its field "nu".
    if (ReadStatus(false, status))
        return status.nu;
    return QStringLiteral("?");
}

bool TPosnetPrinter::VatTaxes(QList<TStawkaVat> &rates)
{
    // Cleared first, so any failure returns an empty list.
    rates.clear();
    Connection connection(*this);
    if (!connection.isOpen())
        return false;
    // The mechanism is checked once, without the dialog of WaitForMechanism: any status other than
    // 0 fails.
    if (ReadMechanismStatus(true) != 0 || !ExecutePosnetCommand(QStringLiteral("vatget"), {}))
        return false;
    static const char *const fields[] = {"va", "vb", "vc", "vd", "ve", "vf", "vg"};
    int index = 1;
    // Fields va to vg become rates 1 to 7 in that order.
    for (const char *field : fields)
        rates.append(MakeVatRate(index++, GetReplyField(QString::fromLatin1(field))));
    return true;
}

} // namespace wx::fiscal
