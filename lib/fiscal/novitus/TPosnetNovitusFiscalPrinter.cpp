#include "lib/fiscal/novitus/TPosnetNovitusFiscalPrinter.h"

#include "lib/base/AppLog.h"
#include "lib/base/DateTimeFormat.h"
#include "lib/base/Exceptions.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/OvMsgBox.h"
#include "lib/base/TApplicationSupport.h"
#include "lib/base/TPackedLog.h"
#include "lib/fiscal/FiscalOutcomeUnknown.h"
#include "lib/fiscal/drivers/DriverFormats.h"

#include <cstdlib>

namespace wx::fiscal {

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString dateTimeText(const QDateTime &value)
{
    return formatShortDate(value.date()) + QLatin1Char(' ') + formatLongTime(value.time());
}

const QString kReceiptFooter =
    QStringLiteral("Serdecznie zapraszamy\r\ndo częstego odwiedzania\r\nsieci naszych sklepów");

} // namespace

// Closes the port at the end of an operation, whichever way it ends.
class TPosnetNovitusFiscalPrinter::PortScope {
public:
    explicit PortScope(INovitusControl &control) : m_control(control) {}
    ~PortScope() { m_control.Close(); }
    PortScope(const PortScope &) = delete;
    PortScope &operator=(const PortScope &) = delete;

private:
    INovitusControl &m_control;
};

TPosnetNovitusFiscalPrinter::TPosnetNovitusFiscalPrinter(const IFiscalDriverSettings &program,
                                                         std::unique_ptr<INovitusControl> control)
    : m_program(program), m_control(std::move(control))
{
}

TPosnetNovitusFiscalPrinter::~TPosnetNovitusFiscalPrinter() = default;

QString TPosnetNovitusFiscalPrinter::BuildPortConfigString(const TFiscalIniOptions &s)
{
    if (s.Connection == TFiscalIniOptions::kSerialConnection) {
        return QStringLiteral("PortName=") + SerialDeviceName(s.Port) + QStringLiteral(";DataBits=") + QString::number(s.DataBits)
               + QStringLiteral(";Speed=") + QString::number(s.Speed) + QStringLiteral(";Parity=") + s.Parity.left(1)
               + QStringLiteral(";StopBits=") + QString::number(s.StopBits) + QStringLiteral(";FlowControl=")
               + s.Flow.left(1) + QStringLiteral(";ReadTimeout=") + QString::number(s.Timeout * 1000)
               + QStringLiteral(";WriteTimeout=") + QString::number(s.WriteTimeout * 1000)
               + QStringLiteral(";UseReadBuffer=1;");
    }
    if (s.Connection == TFiscalIniOptions::kNetworkConnection) {
        return QStringLiteral("PortName=TCP/IP;Host=") + s.IP + QStringLiteral(";Port=")
               + QString::number(s.NetworkPort) + QStringLiteral(";ConnectionTimeout=")
               + QString::number(s.ConnTimeout * 1000) + QStringLiteral(";Timeout=")
               + QString::number(s.NetworkTimeout * 1000) + QLatin1Char(';');
    }
    return {};
}

void TPosnetNovitusFiscalPrinter::SetConnection(const TFiscalIniOptions &options)
{
    m_settings = &options;
    if (options.Debug)
        LogBegin();
    else
        LogEnd();
}

void TPosnetNovitusFiscalPrinter::LogBegin()
{
    m_control->SetLogFolderName(AppLog() ? AppLog()->LogFolder() : QString());
    m_control->SetLogTransmission(true);
}

void TPosnetNovitusFiscalPrinter::LogEnd()
{
    m_control->SetLogTransmission(false);
}

bool TPosnetNovitusFiscalPrinter::Open()
{
    m_control->SetPortConfigString(BuildPortConfigString(*m_settings));
    m_control->SetLogTransmission(m_settings->Debug);
    // The shared data folder: the program's own folder may not be writable.
    m_control->SetLogFolderName(ApplicationSupport().GetCommonDataFolder());
    m_control->SetActive(true);
    if (!m_control->Active())
        LogMsg(QStringLiteral("Nie otwarto portu drukarki ") + m_control->LastErrorText());
    return m_control->Active();
}

void TPosnetNovitusFiscalPrinter::PobierzStatusSprzetu()
{
    for (;;) {
        bool online = false;
        bool outOfPaper = false;
        bool error = false;
        if (!m_control->QueryStatus(online, outOfPaper, error)) {
            LogMsg(QStringLiteral("PobierzStatusSprzetu - brak odpowiedzi z drukarki fiskalnej !!"));
            ErrorBox(QStringLiteral("Brak odpowiedzi z drukarki fiskalnej !!"));
            throw SilentAbort();
        }
        LogMsg(QStringLiteral("PobierzStatusSprzetu - DLE = O ") + boolText(online) + QStringLiteral(" P ")
               + boolText(outOfPaper) + QStringLiteral(" E ") + boolText(error));
        QString question;
        if (!online)
            question = QStringLiteral("Drukarka fiskalna w trybie offline !!!\r\nWciśnij przycisk \"Gotowa\" na "
                                      "drukarce fiskalnej i naciśnij ENTER.");
        else if (outOfPaper)
            question = QStringLiteral("Brak papieru w drukarce fiskalnej\r\nwłóż papier i naciśnij ENTER.");
        else if (error)
            question = QStringLiteral("Awaria mechanizmu/sterownika drukarki fiskalnej lub urządzenie nie "
                                      "podłączone!. Czy chcesz powtórzyć ?");
        else
            return;
        if (MsgDlg(question, MsgDlgType::Warning, MsgDlgBtn::OK | MsgDlgBtn::Cancel, 0) != kMrOk)
            throw SilentAbort();
    }
}

void TPosnetNovitusFiscalPrinter::LogControlError(const QString &prefix)
{
    LogMsg(prefix + m_control->LastErrorText() + QLatin1Char('(') + QString::number(m_control->LastErrorCode())
           + QLatin1Char(')'));
}

bool TPosnetNovitusFiscalPrinter::PrintReceipt(const TReceipt &receipt)
{
    PortScope port(*m_control);
    if (!Open())
        return false;
    Money total;
    PobierzStatusSprzetu();
    m_control->RefreshState();
    if (m_control->ReceiptOpen()) {
        m_control->ReceiptCancel();
        LogMsg(QStringLiteral("Anulowano otwarty paragon."));
    }
    int number = 0;
    const std::optional<int> lastReceipt =
        m_control->ReadLastReceiptNumber(number) ? std::optional<int>(number) : std::nullopt;
    if (!m_control->ReceiptBegin())
        return false;
    for (const auto &line : receipt.Lines()) {
        if (!AddSaleLine(*line)) {
            // The cancel may clear the error the line left behind.
            const QString errorText = m_control->LastErrorText();
            const int errorCode = m_control->LastErrorCode();
            m_control->ReceiptCancel();
            LogMsg(QStringLiteral("Fiscal sale error ") + errorText + QLatin1Char('(') + QString::number(errorCode)
                   + QLatin1Char(')'));
            ErrorBox(QStringLiteral("Błąd podczas fiskalizacji pozycji ") + errorText);
            return false;
        }
        total += line->Value();
    }
    m_control->SetFooterTxtSections(kReceiptFooter);
    if (m_control->ReceiptEnd(total, total, Money(), Money()))
        return true;
    LogControlError(QStringLiteral("Fiscal sale error "));
    return SettleUnconfirmedEnd(lastReceipt, m_control->LastErrorText());
}

bool TPosnetNovitusFiscalPrinter::SettleUnconfirmedEnd(std::optional<int> lastReceiptBefore, const QString &errorText)
{
    // The printer may have printed the receipt and lost only its answer: it is
    // asked before the failure is told.
    PrinterStateAfterEnd state;
    bool online = false;
    bool outOfPaper = false;
    bool error = false;
    state.answered = m_control->QueryStatus(online, outOfPaper, error);
    if (state.answered) {
        m_control->RefreshState();
        state.receiptOpen = m_control->ReceiptOpen();
        int number = 0;
        if (!state.receiptOpen && m_control->ReadLastReceiptNumber(number))
            state.lastReceipt = number;
    }
    switch (SettleUnconfirmedReceiptEnd(lastReceiptBefore, state)) {
    case ReceiptOutcome::Printed:
        LogMsg(QStringLiteral("Zakończenie paragonu bez potwierdzenia, ale drukarka wydrukowała paragon nr ")
               + QString::number(*state.lastReceipt));
        return true;
    case ReceiptOutcome::NotPrinted:
        ErrorBox(QStringLiteral("Błąd podczas fiskalizacji paragonu ") + errorText);
        return false;
    case ReceiptOutcome::Unknown:
        break;
    }
    LogMsg(QStringLiteral("Zakończenie paragonu bez potwierdzenia; nie wiadomo, czy drukarka wydrukowała paragon."));
    throw FiscalOutcomeUnknown();
}

bool TPosnetNovitusFiscalPrinter::AddSaleLine(const TReceiptLine &line)
{
    const QChar vatLetter(static_cast<char16_t>(m_program.FiscalVatIndex() + 64));
    const PrinterSaleLine scaled = ScaleForPrinter(line);
    // "szt" whatever the line's unit, unless the currency is quoted per 100:
    // then the lots are counted in a unit of that many.
    const QString unit = line.Multiplier() > 1 ? scaled.lotUnit : QStringLiteral("szt");
    const double price = Money::roundDouble(scaled.price, 4).toDouble();
    return m_control->SaleLine(line.Name(), vatLetter, line.Value(), unit, scaled.quantity, price);
}

void TPosnetNovitusFiscalPrinter::AddPrintoutLine(int attribute, const QString &text)
{
    m_control->AddPrintoutLine(attribute, text);
}

bool TPosnetNovitusFiscalPrinter::LogResult(const QString &name, bool result)
{
    if (!result)
        LogControlError(name + QStringLiteral(" > "));
    return result;
}

bool TPosnetNovitusFiscalPrinter::PrintConfirmation(const TReceipt &receipt)
{
    PortScope port(*m_control);
    if (!Open())
        return false;
    m_control->TakeReply(m_control->RawCommand(QStringLiteral("0$e\r\r"), -1, -1));
    m_control->NewPrintoutLines();

    const TReceiptHeader &header = receipt.Header();
    static const QString titles[] = {QStringLiteral("POTWIERDZENIE ZAKUPU DEWIZ"),
                                     QStringLiteral("POTWIERDZENIE SPRZEDAŻY DEWIZ"),
                                     QStringLiteral("POTWIERDZENIE WYMIANY DEWIZ")};
    AddPrintoutLine(5, header.Kind <= 2 ? titles[header.Kind] : QString());
    if (header.Copy)
        AddPrintoutLine(5, QStringLiteral("KOPIA"));
    AddPrintoutLine(16, {});
    AddPrintoutLine(5, QStringLiteral("NR TRANSAKCJI ") + header.DocumentText);
    AddPrintoutLine(68, QStringLiteral("Z DNIA ") + FormatConfirmationDate(header.Date));
    AddPrintoutLine(16, {});
    AddPrintoutLine(0, QStringLiteral("KLIENT"));
    for (int i = 1; i <= TReceiptHeader::kCustomerLineCount; ++i) {
        const QString customer = header.CustomerLine(i).trimmed();
        if (!customer.isEmpty())
            AddPrintoutLine(1, customer);
    }
    if (!header.Nip.trimmed().isEmpty())
        AddPrintoutLine(68, QStringLiteral("NIP : ") + header.Nip);
    AddPrintoutLine(16, {});
    AddPrintoutLine(256, {});

    const QString amountMask = QStringLiteral("###,###,##0.00");
    bool first = true;
    for (const auto &line : receipt.Lines()) {
        if (!first)
            AddPrintoutLine(16, {});
        first = false;
        AddPrintoutLine(64, QStringLiteral("Waluta : ") + line->Currency);
        AddPrintoutLine(64, QStringLiteral("Ilość  : ") + FormatConfirmationNumber(amountMask, line->Quantity()));
        AddPrintoutLine(64, QStringLiteral("Cena   : ") + ConfirmationPrice(*line));
        AddPrintoutLine(64, QStringLiteral("Wartość: ") + FormatConfirmationNumber(amountMask, line->Value()));
    }

    // What changed hands is the balance of sales and purchases, not the sum of
    // both; a balance of nothing is a compensation.
    const Money balance = SignedBalance(receipt);
    AddPrintoutLine(256, {});
    AddPrintoutLine(16, {});
    AddPrintoutLine(64, QStringLiteral("WARTOŚĆ:"));
    if (!balance.isZero())
        AddPrintoutLine(133, FormatConfirmationNumber(amountMask, balance.abs()));
    AddPrintoutLine(256, {});
    AddPrintoutLine(68, balance.isZero() ? QStringLiteral("SPOSÓB ZAPŁATY: KOMPENSATA")
                                         : QStringLiteral("ZAPŁACONO GOTÓWKĄ"));
    AddPrintoutLine(16, {});
    const int footerAttribute = m_program.CenterFooter() ? 4 : 0;
    for (const QString &footer : FooterLines(m_program.DocumentFooterText()))
        AddPrintoutLine(footerAttribute, footer);

    const bool printed =
        m_control->NonFiscalPrintout(-1, 0, header.DocumentText,
                                     QStringLiteral("Kasa ") + QString::number(m_program.DeskNumber()), header.Cashier, -1);
    return LogResult(QStringLiteral("NonFiscalPrintout200"), printed);
}

void TPosnetNovitusFiscalPrinter::PrintDailyReport()
{
    PortScope port(*m_control);
    if (!Open())
        return;
    PobierzStatusSprzetu();
    const QDate today = QDate::currentDate();
    if (m_control->DailyReport(today))
        LogMsg(QStringLiteral("Raport dobowy drukarki z datą ") + formatShortDate(today));
}

void TPosnetNovitusFiscalPrinter::PrintPeriodicReport(int kind, const QDate &from, const QDate &to)
{
    PortScope port(*m_control);
    if (!Open())
        return;
    PobierzStatusSprzetu();
    if (m_control->PeriodicReport(kind, from, to))
        LogMsg(QStringLiteral("Raport okresowy z drukarki  ") + formatShortDate(to) + QLatin1Char(' ')
               + formatShortDate(from));
}

void TPosnetNovitusFiscalPrinter::SyncClock()
{
    PortScope port(*m_control);
    if (!Open())
        return;
    PobierzStatusSprzetu();
    QDateTime printerClock;
    if (!m_control->ReadClock(printerClock)) {
        LogControlError(QStringLiteral("Synchronizacja czasu - nie odczytano zegara drukarki fiskalnej "));
        ErrorBox(QStringLiteral("Nie odczytano zegara drukarki fiskalnej."));
        return;
    }
    const qint64 wholeMinutes = std::llabs(printerClock.secsTo(QDateTime::currentDateTime())) / 60;
    if (wholeMinutes < 2)
        return;
    if (m_control->SetClock()) {
        LogMsg(QStringLiteral("Synchronizacja czasu z durkarką fiskalną. Czas przed ") + dateTimeText(printerClock));
    } else {
        LogControlError(QStringLiteral("Synchronizacja czasu - drukarka fiskalna nie przyjęła czasu "));
        ErrorBox(QStringLiteral("Drukarka fiskalna nie przyjęła ustawienia zegara."));
    }
}

QString TPosnetNovitusFiscalPrinter::GetPrinterName()
{
    return QString::fromLatin1(kVendor);
}

QString TPosnetNovitusFiscalPrinter::GetPrinterInfo()
{
    QString text;
    PortScope port(*m_control);
    if (!Open())
        return text;
    bool online = false;
    bool outOfPaper = false;
    bool error = false;
    if (m_control->QueryStatus(online, outOfPaper, error) && online) {
        QString model;
        QString version;
        if (m_control->QueryModel(model, version)) {
            text = model + QLatin1Char(' ') + version;
            LogMsg(QStringLiteral("Drukarka fiskalna ") + text);
        }
    }
    return text;
}

QString TPosnetNovitusFiscalPrinter::FormatVatRate(double rate)
{
    if (rate == -2)
        return QStringLiteral("Zwolniona");
    if (rate == -1)
        return QStringLiteral("Nie używana");
    return formatNumber(QStringLiteral("0.00"), rate);
}

bool TPosnetNovitusFiscalPrinter::VatTaxes(QList<TStawkaVat> &rates)
{
    PortScope port(*m_control);
    if (!Open())
        return false;
    PobierzStatusSprzetu();
    rates.clear();
    if (!m_control->ReadVatRates()) {
        LogMsg(QStringLiteral("VatTaxex - nie udało się pobrac informacji kasowych."));
        return false;
    }
    for (int i = 0; i < m_control->VatRateCount(); ++i) {
        const double rate = m_control->VatRate(i);
        TStawkaVat vat;
        vat.Index = i + 1;
        vat.Value = rate < 0 ? 0.0 : rate;
        vat.Active = rate != -1;
        vat.Text = FormatVatRate(rate);
        rates.append(vat);
    }
    return true;
}

} // namespace wx::fiscal
