#pragma once
// What the fiscal driver tests share: the program's settings as the drivers read
// them, receipts to print, and the log, messages, folders and regional settings
// the drivers write and ask through.

#include "lib/fiscal/IFiscalDriverSettings.h"
#include "lib/fiscal/TFiscalIniOptions.h"
#include "lib/fiscal/TReceipt.h"
#include "support/PinnedRegionalSettings.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"
#include "support/TemporaryApplicationSupport.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace wx::fiscal::test {

struct ProgramSettings : IFiscalDriverSettings {
    QString footer;
    bool centre = false;
    int vatIndex = 7;
    bool paper80mm = false;
    int desk = 3;

    QString DocumentFooterText() const override { return footer; }
    bool CenterFooter() const override { return centre; }
    int FiscalVatIndex() const override { return vatIndex; }
    bool FiscalPaper80mm() const override { return paper80mm; }
    int DeskNumber() const override { return desk; }
};

// A line of a purchase or a sale.
class TestLine : public TReceiptLine {
public:
    bool purchase = false;
    bool IsPurchase() const override { return purchase; }
};

inline std::unique_ptr<TReceiptLine> line(const char *currency, const char *quantity, double price, const char *value,
                                          bool purchase = false, const QString &unit = QStringLiteral("szt"))
{
    auto result = std::make_unique<TestLine>();
    result->Currency = QString::fromLatin1(currency);
    result->SetQuantity(*Money::parse(QString::fromLatin1(quantity)));
    result->SetPrice(price);
    result->SetValue(*Money::parse(QString::fromLatin1(value)));
    result->SetUnit(unit);
    result->SetName(QString::fromLatin1(currency) + QStringLiteral(" sprzedaż"));
    result->purchase = purchase;
    return result;
}

// A sale of a currency quoted per 100 units, as the print model fills it: the
// customer's quantity in single units, the price and unit per 100.
inline std::unique_ptr<TReceiptLine> perHundred(const char *currency, const char *quantity, double price, const char *value)
{
    std::unique_ptr<TReceiptLine> result = line(currency, quantity, price, value, false, QStringLiteral("100szt"));
    result->SetMultiplier(100);
    return result;
}

// A confirmation's header: a customer, a tax number, a cashier and a date.
inline void fillHeader(TReceipt &receipt, quint8 kind);

// A sale of 12 345 HUF at 1.52 per 100, and of as many at 1.12345 per 100 (a
// price of five decimals: lots of 100 000).
inline TReceipt perHundredSale()
{
    TReceipt receipt;
    fillHeader(receipt, 1);
    receipt.AddLine(perHundred("HUF", "12345", 1.52, "187.64"));
    receipt.AddLine(perHundred("HUF", "12345", 1.12345, "138.69"));
    return receipt;
}

inline void fillHeader(TReceipt &receipt, quint8 kind)
{
    TReceiptHeader &header = receipt.Header();
    header.Kind = kind;
    header.DocumentText = QStringLiteral("2026-03-05/17");
    header.Date = QDateTime(QDate(2026, 3, 5), QTime(10, 15));
    header.Cashier = QStringLiteral("Anna Kasjer");
    header.SetCustomerLine1(QStringLiteral("  Jan Kowalski "));
    header.SetCustomerLine3(QStringLiteral("ul. Długa 5"));
    header.Nip = QStringLiteral("5260001246");
}

// A mixed transaction whose purchase outweighs its sale, with a centred
// two-line footer: the confirmation's fullest case.
inline TReceipt mixedConfirmation(ProgramSettings &program)
{
    program.footer = QStringLiteral("Dziękujemy\r\nZapraszamy ponownie");
    program.centre = true;
    TReceipt receipt;
    fillHeader(receipt, 2);
    receipt.AddLine(line("EUR", "1000", 4.2315, "4231.50"));
    receipt.AddLine(line("USD", "1234.5", 3.9, "4814.55", true));
    return receipt;
}

inline QString golden(const char *name)
{
    QFile file(QStringLiteral(WX_SOURCE_DIR "/tests/lib/fiscal/drivers/golden/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing golden file %1>").arg(QString::fromLatin1(name));
    return QString::fromUtf8(file.readAll());
}

class DriverTest : public ::testing::Test {
protected:
    QStringList logged() const { return log.texts(); }
    bool loggedLine(const QString &text) const { return log.texts().contains(text); }

    PinnedRegionalSettings regional;
    TemporaryApplicationSupport folders;
    TemporaryAppLog log;
    ScriptedMessages messages;
    ProgramSettings program;
    TFiscalIniOptions options;
};

} // namespace wx::fiscal::test
