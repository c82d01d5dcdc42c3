/*
 * Loads one stored buy/sell transaction by its link number and derives what every printout needs
 * from it. Load queries the customer row, the lines joined with their currency's multiplier and
 * gold flag, and the whole currency register. It then sets the date, document id, cashier, balance
 * and kind flags, and the GIIF subject when the transaction has one. The Line*, Currency* and
 * Customer* accessors read those row sets by row index. BuildReceipt turns the loaded state into a
 * fiscal receipt. The footer functions read the document footer setting.
 */
#include "src/trading/receipts/TTransakcjaModel.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/Exceptions.h"
#include "lib/base/StrUtils.h"
#include "lib/fiscal/TReceipt.h"
#include "src/core/hub/IStorageInterface.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/settings/TAppParams.h"
#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"
#include "src/trading/receipts/RowValues.h"
#include "src/trading/receipts/TWexlorSaleLine.h"

#include <QRegularExpression>

#include <stdexcept>

namespace wx::trading {

namespace {

constexpr int kPurchase = 1;
constexpr int kSale = 2;
// Ends every line of the GIIF subject text, including the last one.
const QString kCrLf = QStringLiteral("\r\n");

// Three values joined by one blank each; an empty value leaves its blanks.
QString joined3(const QString &a, const QString &b, const QString &c)
{
    // With an empty middle value the result has two blanks in a row.
    return a + QLatin1Char(' ') + b + QLatin1Char(' ') + c;
}

// For a Polish address the country code is left out; any other country is printed before the post
// code.
QString placeLine(const QString &country, const QString &postCode, const QString &place)
{
    if (country != QLatin1String("PL"))
        return joined3(country, postCode, place);
    return postCode + QLatin1Char(' ') + place;
}

} // namespace

TTransakcjaModel::TTransakcjaModel(core::IDatabase &database, const core::TAppParams &params,
                                   const core::ICsvData *csvData, core::IStorageInterface *storage)
    : m_sql(database), m_params(params), m_csvData(csvData), m_storage(storage)
{
}

TTransakcjaModel::~TTransakcjaModel() = default;

bool TTransakcjaModel::Load(qint64 linkId)
{
    // The subject is cleared first so that a non-GIIF transaction never keeps the subject of the
    // one loaded before it.
    ClearGiifSubject();
    LinkId = linkId;
    Customer.clear();
    Lines.clear();
    Currencies.clear();
    // Every flag is reset before loading, so a failed or partial Load never leaves values from an
    // earlier transaction.
    HasCancelled = Mixed = SalesOnly = PurchasesOnly = IsBearer = NotBearer = PaidByTransfer = HasGold = false;
    Balance = Money();

    const core::SqlParams link{{QStringLiteral("LINKID"), linkId}};
    m_sql.SelectToMemData(QStringLiteral("select * from TRANSAKCJA_KLIENT where LINKID=:LINKID"), link, Customer);
    // With no customer row the remaining queries are skipped and the line and currency sets stay
    // empty.
    if (Customer.isEmpty())
        return false;
    // The LEFT JOIN keeps lines whose currency is not in the register; their MNOZNIK and GOLD are
    // then null.
    m_sql.SelectToMemData(QStringLiteral("select t.*, w.MNOZNIK, w.GOLD from TRANSAKCJE t LEFT JOIN WALUTY w on "
                                         "(t.WALUTA = w.WALUTA) where t.LINKID=:LINKID ORDER BY t.LP"),
                          link, Lines);
    m_sql.LoadMemData(QStringLiteral("select * from WALUTY"), Currencies);

    // GIIF 1 or 2 selects the subject's table. Any other positive value makes LoadGiifSubject
    // throw.
    const int giifKind = Customer.value(0, QStringLiteral("GIIF")).toInt();
    IsGiif = giifKind > 0;
    if (IsGiif)
        LoadGiifSubject(giifKind, Customer.value(0, QStringLiteral("GIIF_ID")).toLongLong());

    Date = Customer.value(0, QStringLiteral("DATA")).toDateTime();
    // DATA may hold only a date; it is then taken at midnight.
    if (!Date.isValid())
        Date = QDateTime(Customer.value(0, QStringLiteral("DATA")).toDate(), QTime(0, 0));
    Desk = Customer.value(0, QStringLiteral("NRKASY")).toInt();
    Number = Customer.value(0, QStringLiteral("NRTRANS")).toInt();
    PaidByTransfer = Customer.value(0, QStringLiteral("PRZELEW")).toInt() == 1;

    // For desk 3 and number 17 this gives "3/17/" followed by the date as yyyyMMdd, plus "/" and
    // the institution id when that setting is set.
    DocumentId = QStringLiteral("%1/%2/%3").arg(Desk).arg(Number).arg(Date.date().toString(QStringLiteral("yyyyMMdd")));
    const QString institution = m_params.Param(core::param::kAmlInstitutionId).GetAsString();
    if (!institution.isEmpty())
        DocumentId += QLatin1Char('/') + institution;

    CustomerName = Customer.value(0, QStringLiteral("NAZWA")).toString();
    // The cashier is taken from the first line only.
    CashierId = Lines.isEmpty() ? -1 : Lines.value(0, QStringLiteral("NRKASJERA")).toInt();

    int purchases = 0, sales = 0;
    for (int row = 0; row < Lines.rowCount(); ++row) {
        // A null GIFT from the LEFT JOIN converts to an empty string, which is not "N", so such a
        // line also sets HasGold.
        if (Lines.value(row, QStringLiteral("GOLD")).toString() != QLatin1String("N"))
            HasGold = true;
        const int kind = LineKind(row);
        if (kind == kPurchase) {
            // Cancelled lines are counted in the balance like any other line. For example, a sale
            // of 150 and a purchase of 400 give -250.
            Balance -= LineValue(row);
            ++purchases;
        } else if (kind == kSale) {
            Balance += LineValue(row);
            ++sales;
        } else {
            // The exception leaves the model half loaded: the balance and flags hold only the rows
            // before this one.
            throw std::runtime_error("Drukowanie tylko możliwe dla transakcji kupna/sprzedaży.");
        }
        if (LineCancelled(row))
            HasCancelled = true;
    }
    // The three flags are exclusive. With no lines all three stay false.
    Mixed = sales > 0 && purchases > 0;
    SalesOnly = sales > 0 && purchases == 0;
    PurchasesOnly = sales == 0 && purchases > 0;

    const QVariant customerId = Customer.value(0, QStringLiteral("IDKLIENTA"));
    // Only a non-GIIF customer with a stored client id of exactly 0 is a bearer; a null id counts
    // as a named customer.
    IsBearer = !IsGiif && !customerId.isNull() && customerId.toLongLong() == 0;
    NotBearer = !IsBearer;
    return true;
}

void TTransakcjaModel::ClearGiifSubject()
{
    GiifSubject.reset();
    IsGiif = false;
}

void TTransakcjaModel::LoadGiifSubject(int kind, qint64 id)
{
    std::unique_ptr<giif::TGiifPodmiot> subject;
    QString sql;
    // Kind 1 is a natural person and kind 2 a legal person; the other branch throws before
    // anything is assigned.
    if (kind == 1) {
        subject = std::make_unique<giif::TGiifFizyczna>();
        sql = QStringLiteral("select * from GIIF_FIZYCZNA where ID=:ID");
    } else if (kind == 2) {
        subject = std::make_unique<giif::TGiifPrawna>();
        sql = QStringLiteral("select * from GIIF_PRAWNA where ID=:ID");
    } else {
        throw std::runtime_error(QStringLiteral("Nie obsługiwany AGiifType %1").arg(kind).toStdString());
    }
    // If the row is missing, the subject is still stored, with its default fields.
    if (const std::optional<core::NamedRow> row = m_sql.SelectNamedRow(sql, {{QStringLiteral("ID"), id}}))
        subject->LoadFromVariantArray(*row);
    GiifSubject = std::move(subject);
}

int TTransakcjaModel::LineKind(int row) const
{
    return Lines.value(row, QStringLiteral("RODZAJ")).toInt();
}

bool TTransakcjaModel::LineCancelled(int row) const
{
    // STATUS 0 marks a cancelled line; any other value counts as active.
    return Lines.value(row, QStringLiteral("STATUS")).toInt() == 0;
}

QString TTransakcjaModel::LineCurrency(int row) const
{
    return Lines.value(row, QStringLiteral("WALUTA")).toString();
}

Money TTransakcjaModel::LineQuantity(int row) const
{
    return moneyValue(Lines.value(row, QStringLiteral("ILOSC")));
}

double TTransakcjaModel::LinePrice(int row) const
{
    return rateValue(Lines.value(row, QStringLiteral("CENA1")));
}

Money TTransakcjaModel::LineValue(int row) const
{
    return moneyValue(Lines.value(row, QStringLiteral("WARTOSC")));
}

int TTransakcjaModel::LineMultiplier(int row) const
{
    const int multiplier = Lines.value(row, QStringLiteral("MNOZNIK")).toInt();
    // A missing, zero or negative multiplier reads as 1, so prices are never scaled by 0.
    return multiplier > 0 ? multiplier : 1;
}

int TTransakcjaModel::CurrencyRow(int row) const
{
    return Currencies.locate(QStringLiteral("WALUTA"), LineCurrency(row));
}

QString TTransakcjaModel::CurrencyName(int row) const
{
    const int currency = CurrencyRow(row);
    return currency < 0 ? QString() : Currencies.value(currency, QStringLiteral("NAZWA")).toString();
}

QString TTransakcjaModel::CurrencyCountry(int row) const
{
    const int currency = CurrencyRow(row);
    return currency < 0 ? QString() : Currencies.value(currency, QStringLiteral("PANSTWO")).toString();
}

QString TTransakcjaModel::GetDateText() const
{
    return formatDateTime(QStringLiteral("yyyy/mm/dd"), Date);
}

QString TTransakcjaModel::GetDocumentTitle() const
{
    return QStringLiteral("%1/%2 z dnia %3").arg(Desk).arg(Number).arg(GetDateText());
}

QString TTransakcjaModel::GetDocumentNumber() const
{
    return QStringLiteral("%1/%2/%3").arg(Desk).arg(Number).arg(GetDateText());
}

QString TTransakcjaModel::CustomerText() const
{
    // The subject text is used only when the GIIF subject was actually loaded. Otherwise the plain
    // name is used, which also keeps the assertion in GetGiifSubjectText from firing.
    return IsGiif && GiifSubject ? GetGiifSubjectText() : CustomerName;
}

QStringList TTransakcjaModel::CustomerLines() const
{
    return SplitAtLineBreaks(CustomerText());
}

QString TTransakcjaModel::identityDocumentLine(const QString &kind, const QString &number) const
{
    // Without the CSV data the line starts with a blank followed by the number.
    return (m_csvData ? m_csvData->GetIdDocumentName(kind) : QString()) + QLatin1Char(' ') + number;
}

QString TTransakcjaModel::GetGiifSubjectText() const
{
    // Callers go through CustomerText, which checks the same condition first.
    if (!IsGiif || !GiifSubject)
        throw AssertionFailed(QStringLiteral("Wywołanie funkcji tylko dla transackji rejestrowanych dla GIIF."));
    QStringList lines;
    if (const auto *person = dynamic_cast<const giif::TGiifFizyczna *>(GiifSubject.get())) {
        // Company details come first, then a blank line, then the person's own block.
        if (person->DaneFirmy) {
            lines << person->Firma << person->FirmaUlica
                  << placeLine(person->FirmaKraj, person->FirmaKodP, person->FirmaMiejsce)
                  << QStringLiteral("NIP: ") + person->NIP << QString();
        }
        lines << joined3(person->Imie, person->DrugieImie, person->Nazwisko) << person->AdresUlica
              << placeLine(person->AdresKraj, person->AdresKodP, person->AdresMiejsce)
              << identityDocumentLine(person->DowId, person->DowIdNumer);
        if (!person->Pesel.isEmpty())
            lines << QStringLiteral("PESEL: ") + person->Pesel;
        if (person->Obywatelstwo != QLatin1String("PL"))
            lines << QStringLiteral("Obywatelstwo: ") + person->Obywatelstwo;
    } else if (const auto *firm = dynamic_cast<const giif::TGiifPrawna *>(GiifSubject.get())) {
        lines << firm->NazwaPodmiotu << QStringLiteral("NIP: ") + firm->NIP
              << placeLine(firm->AdresKraj, firm->AdresKodP, firm->AdresMiejsce) << QString()
              << joined3(firm->Imie, firm->DrugieImie, firm->Nazwisko)
              << identityDocumentLine(firm->DowId, firm->DowIdNumer);
        // For a legal person's representative, PESEL is printed only for Polish citizens; anyone
        // else gets a citizenship line instead.
        if (firm->Obywatelstwo != QLatin1String("PL"))
            lines << QStringLiteral("Obywatelstwo: ") + firm->Obywatelstwo;
        else
            lines << QStringLiteral("PESEL: ") + firm->Pesel;
    }
    QString text;
    for (const QString &line : lines)
        text += line + kCrLf;
    return text;
}

std::unique_ptr<fiscal::TReceipt> TTransakcjaModel::BuildReceipt() const
{
    auto receipt = std::make_unique<fiscal::TReceipt>();
    fiscal::TReceiptHeader &header = receipt->Header();
    header.Date = Date;
    header.SetFlag(false);
    header.TransactionNumber = Number;
    header.DocumentText = formatShortDate(Date.date()) + QLatin1Char('/') + QString::number(Number);
    header.Cashier = m_storage ? m_storage->GetCashierName(CashierId) : QString();

    const QString customer = CustomerText();
    header.CustomerText = customer;
    const QStringList customerLines = CustomerLines();
    using Setter = void (fiscal::TReceiptHeader::*)(const QString &);
    // The setters are indexed in step with the customer lines; lines beyond the header's
    // customer-line count are dropped.
    const Setter setters[] = {&fiscal::TReceiptHeader::SetCustomerLine1, &fiscal::TReceiptHeader::SetCustomerLine2,
                              &fiscal::TReceiptHeader::SetCustomerLine3, &fiscal::TReceiptHeader::SetCustomerLine4,
                              &fiscal::TReceiptHeader::SetCustomerLine5, &fiscal::TReceiptHeader::SetCustomerLine6};
    for (int i = 0; i < fiscal::TReceiptHeader::kCustomerLineCount && i < customerLines.size(); ++i)
        (header.*setters[i])(customerLines.at(i));

    // NIP and PESEL come from the GIIF subject when there is one; otherwise only the customer
    // row's VATID is used.
    if (const auto *person = dynamic_cast<const giif::TGiifFizyczna *>(GiifSubject.get())) {
        header.Nip = person->NIP;
        header.Pesel = person->Pesel;
    } else if (const auto *firm = dynamic_cast<const giif::TGiifPrawna *>(GiifSubject.get())) {
        header.Nip = firm->NIP;
        header.Pesel = firm->Pesel;
    } else {
        header.Nip = Customer.isEmpty() ? QString() : Customer.value(0, QStringLiteral("VATID")).toString();
    }
    // 0 is purchases only and 1 is sales only. 2 covers mixed transactions and also those with no
    // lines, where both flags are false.
    header.Kind = PurchasesOnly ? 0 : SalesOnly ? 1 : 2;

    // The same VAT index setting is applied to every receipt line.
    const int vatIndex = m_params.Param(core::param::kFiscalVatIndex).GetAsInteger();
    for (int row = 0; row < Lines.rowCount(); ++row) {
        auto line = std::make_unique<TWexlorSaleLine>();
        line->LoadFromDataSet(*this, row, vatIndex);
        receipt->AddLine(std::move(line));
    }
    return receipt;
}

bool HasDocumentFooter(const core::TAppParams &params)
{
    // Surrounding whitespace is trimmed here, so a footer of blanks counts as absent.
    return !params.Param(core::param::kDocumentFooterText).GetAsString().trimmed().isEmpty();
}

QStringList DocumentFooterLines(const core::TAppParams &params)
{
    const QString footer = params.Param(core::param::kDocumentFooterText).GetAsString();
    // Both CR LF and a bare LF end a line. The text itself is not trimmed, so blank lines inside
    // it are kept.
    return footer.isEmpty() ? QStringList() : footer.split(QRegularExpression(QStringLiteral("\r\n|\n")));
}

} // namespace wx::trading
