#include "src/trading/TdmTrans.h"

#include "lib/AppLog.h"
#include "lib/Exceptions.h"
#include "lib/OvMsgBox.h"
#include "platform/db/DbError.h"
#include "src/core/IReceiptManager.h"
#include "src/core/Interfejsy.h"
#include "src/core/OvDBUtils.h"
#include "src/core/ParamValueText.h"
#include "src/core/TAppParams.h"
#include "src/data/TSrodkiDb.h"
#include "src/data/TStanyDb.h"
#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"
#include "src/trading/IGiifPersonStore.h"
#include "src/trading/ITransactionFiscalizer.h"
#include "src/trading/TGiifPersonStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <map>

namespace wx::trading {

namespace {

const QString kCurrentTransactionFile = QStringLiteral("current-transaction.txt");
const QString kNoFiscalReceipt =
    QStringLiteral("Transakcja została zapisana ale nie udało się jej zafiskalizować.\r\n"
                   "Spróbuj zafiskalizować transakcję z listy transakcji.\r\n");
const QString kNoFiscalPrint =
    QStringLiteral("Transakcja została zapisana ale nie udało się jej wydrukować na drukarce fiskalnej.\r\n"
                   "Spróbuj to zrobić z listy transakcji.\r\n");

db::FieldList memoryFields()
{
    using db::FieldType;
    const auto money = [](const char *name) { return db::FieldInfo{QString::fromLatin1(name), FieldType::Money, 0, 4}; };
    const auto plain = [](const char *name, FieldType type, int size = 0) {
        return db::FieldInfo{QString::fromLatin1(name), type, size, 0};
    };
    db::FieldList fields;
    for (const db::FieldInfo &field :
         {plain("DATA", FieldType::Date), plain("NRKASY", FieldType::Integer), plain("NRTRANS", FieldType::Integer),
          plain("LP", FieldType::Integer), plain("RODZAJ", FieldType::Integer), plain("WALUTA", FieldType::String, 3),
          plain("CENA1", FieldType::Double), money("ILOSC"), money("WARTOSC"), plain("STATUS", FieldType::Integer),
          plain("NRKASJERA", FieldType::Integer), money("KOSZT"), plain("TRID", FieldType::BigInt),
          plain("BANK", FieldType::Integer), plain("NRKASY2", FieldType::Integer), money("CWARTOSC"), money("SALDO"),
          plain("IMAGEIDX", FieldType::Integer), plain("GOLD", FieldType::Boolean), money("CENAZ")})
        fields.append(field);
    return fields;
}

Money moneyAt(const db::RowSet &rows, int row, const char *field)
{
    return rows.value(row, QString::fromLatin1(field)).value<Money>();
}

// "SQL code / server error" for an error of the data-access layer, else the
// name of the operation.
QString errorContext(const std::exception &error)
{
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&error); dbError && dbError->sqlCode() != 0)
        return QStringLiteral("%1 / %2").arg(dbError->sqlCode()).arg(dbError->codes().value(0));
    return QStringLiteral("Zapisz()");
}

[[noreturn]] void refuse(const QString &text)
{
    MsgDlg(text, MsgDlgType::Information, MsgDlgBtn::Cancel, 0);
    throw SilentAbort();
}

} // namespace

TdmTrans::TdmTrans(core::IDatabase &database, core::TAppParams &params, const QString &supportFolder, QObject *parent)
    : QObject(parent),
      mtTrans(memoryFields()),
      m_database(database),
      m_params(params),
      m_supportFolder(supportFolder),
      m_saveDb(database),
      m_date(params.Login().WorkDate())
{
    setObjectName(QStringLiteral("dmTrans"));
    removeCurrentTransactionFile();
    const QString poland = QStringLiteral("PL");
    const QString identityCard = QStringLiteral("DO");
    m_natural = std::make_unique<giif::TGiifFizyczna>();
    m_natural->KrajUrodzenia = m_natural->FirmaKraj = m_natural->Obywatelstwo = m_natural->AdresKraj = poland;
    m_natural->DowId = identityCard;
    m_legal = std::make_unique<giif::TGiifPrawna>();
    m_legal->KrajUrodzenia = m_legal->Obywatelstwo = m_legal->AdresKraj = poland;
    m_legal->DowId = identityCard;
    m_naturalStore = std::make_unique<TGiifPersonStore>(database, *m_natural);
    m_legalStore = std::make_unique<TGiifPersonStore>(database, *m_legal);
    m_naturalPerson = m_naturalStore.get();
    m_legalPerson = m_legalStore.get();
}

TdmTrans::~TdmTrans()
{
    removeCurrentTransactionFile();
}

void TdmTrans::removeCurrentTransactionFile() const
{
    if (!m_supportFolder.isEmpty())
        QFile::remove(QDir(m_supportFolder).filePath(kCurrentTransactionFile));
}

int TdmTrans::AppendLine(int kind, const QString &currency, double price, Money quantity, bool gold)
{
    const int row = mtTrans.appendRow();
    mtTrans.setValue(row, QStringLiteral("DATA"), m_params.Login().WorkDate());
    mtTrans.setValue(row, QStringLiteral("NRKASY"), 0);
    mtTrans.setValue(row, QStringLiteral("NRTRANS"), -1);
    mtTrans.setValue(row, QStringLiteral("LP"), 0);
    mtTrans.setValue(row, QStringLiteral("STATUS"), 1);
    mtTrans.setValue(row, QStringLiteral("NRKASJERA"), m_params.Login().CashierId());
    mtTrans.setValue(row, QStringLiteral("KOSZT"), QVariant::fromValue(Money()));
    mtTrans.setValue(row, QStringLiteral("TRID"), m_nextLineId++);
    mtTrans.setValue(row, QStringLiteral("NRKASY2"), m_params.Login().DeskNo());
    mtTrans.setValue(row, QStringLiteral("IMAGEIDX"), -1);
    mtTrans.setValue(row, QStringLiteral("GOLD"), gold);
    mtTrans.setValue(row, QStringLiteral("RODZAJ"), kind);
    mtTrans.setValue(row, QStringLiteral("WALUTA"), currency);
    mtTrans.setValue(row, QStringLiteral("CENA1"), price);
    mtTrans.setValue(row, QStringLiteral("ILOSC"), QVariant::fromValue(quantity));
    PostLine(row);
    return row;
}

void TdmTrans::PostLine(int row)
{
    const double price = mtTrans.value(row, QStringLiteral("CENA1")).toDouble();
    const Money value = Money::multiply(moneyAt(mtTrans, row, "ILOSC"), price, 2);
    const bool purchase = mtTrans.value(row, QStringLiteral("RODZAJ")).toInt() == kPurchaseKind;
    mtTrans.setValue(row, QStringLiteral("WARTOSC"), QVariant::fromValue(value));
    mtTrans.setValue(row, QStringLiteral("CWARTOSC"), QVariant::fromValue(value));
    mtTrans.setValue(row, QStringLiteral("SALDO"), QVariant::fromValue(purchase ? -value : value));
    RecalcBalance();
}

void TdmTrans::DeleteLine(int row)
{
    mtTrans.removeRow(row);
    RecalcBalance();
}

void TdmTrans::RecalcBalance()
{
    Money balance;
    for (int row = 0; row < mtTrans.rowCount(); ++row)
        balance += moneyAt(mtTrans, row, "SALDO");
    m_balance = balance;
}

std::vector<TTransactionItem> TdmTrans::GetLinesOfCurrency(const QString &currency) const
{
    std::vector<TTransactionItem> items;
    for (int row = 0; row < mtTrans.rowCount(); ++row) {
        if (mtTrans.value(row, QStringLiteral("WALUTA")).toString() != currency)
            continue;
        TTransactionItem item;
        item.currency = currency;
        item.kind = mtTrans.value(row, QStringLiteral("RODZAJ")).toInt();
        item.quantity = moneyAt(mtTrans, row, "ILOSC");
        item.price = mtTrans.value(row, QStringLiteral("CENA1")).toDouble();
        item.lineId = mtTrans.value(row, QStringLiteral("TRID")).toLongLong();
        items.push_back(item);
    }
    return items;
}

void TdmTrans::SetGiifPerson(int kind, IGiifPersonStore *person)
{
    if (kind == kGiifNatural)
        m_naturalPerson = person;
    else if (kind == kGiifLegal)
        m_legalPerson = person;
    else
        throw AssertionFailed(QStringLiteral("TdmTrans: nieznany rodzaj osoby GIIF %1").arg(kind));
}

IGiifPersonStore *TdmTrans::attachedPerson() const
{
    IGiifPersonStore *person = m_giifKind == kGiifNatural ? m_naturalPerson
                               : m_giifKind == kGiifLegal ? m_legalPerson
                                                          : nullptr;
    if (m_giifKind != kGiifNone && !person)
        throw AssertionFailed(QStringLiteral("TdmTrans: brak danych osoby GIIF rodzaju %1").arg(m_giifKind));
    return person;
}

bool TdmTrans::Save(bool noPrint)
{
    m_printedDesk = 0;
    m_printedNumber = 0;
    m_printedDate = QDate();
    m_noPrint = noPrint;
    bool conflict = false;
    core::RunWithLockRetry(true, [&](bool &retry) {
        SaveBody(conflict);
        retry = conflict;
    });
    // Outside the save's error frame: the transaction is stored by now, and an
    // error here must not make the caller save it a second time.
    if (!conflict)
        refreshLastTransaction();
    return conflict;
}

void TdmTrans::refreshLastTransaction()
{
    if (!m_lastTransactionInfo)
        return;
    try {
        m_lastTransactionInfo->Refresh();
    } catch (const std::exception &e) {
        LogException(this, e, QStringLiteral("Ostatnia transakcja"));
    }
}

void TdmTrans::SaveBody(bool &conflict)
{
    conflict = false;
    const bool deskMode = m_params.Param(core::param::kCashierSettlementEnabled).GetAsBoolean();
    const double newNumberingFrom = m_params.Param(core::param::kNewNumberingFrom).GetAsFloat();
    const bool retailNumbering = newNumberingFrom != 0 && m_date >= core::DateOfDayNumber(newNumberingFrom);
    const int desk = m_params.Login().DeskNo();

    IGiifPersonStore *person = attachedPerson();
    // What a rolled-back attempt must leave as it found it.
    const qint64 personIdBefore = person ? person->PersonId() : 0;
    const qint64 customerIdBefore = m_customerId;

    db::Transaction trWrite = m_database.NewTransaction(false);
    m_saveDb.Transaction = &trWrite;
    try {
        if (m_linkId == -1)
            m_linkId = m_saveDb.GenId(QStringLiteral("GEN_TRANS_LINK"), 1);
        const int number = m_saveDb.NextNumber(m_date, desk, retailNumbering);

        TTransHeaderRow header;
        header.date = m_date;
        header.desk = desk;
        header.number = number;
        header.linkId = m_linkId;
        header.giifKind = m_giifKind;
        if (person) {
            header.name = person->CustomerName();
            header.vatId = person->CustomerTaxId();
            header.giifId = person->SavePerson(trWrite);
        } else {
            saveCustomer(header);
        }
        m_saveDb.InsertHeader(header);

        CheckPlnCash(trWrite, deskMode);
        CheckCurrencyStock(trWrite, deskMode);
        for (int row = 0; row < mtTrans.rowCount(); ++row)
            StoreLine(row, row + 1, number);

        if (person)
            person->InsertRegisterRow(trWrite, m_linkId, QDateTime::currentDateTime());
        trWrite.commit();
        m_saveDb.Transaction = nullptr;
        m_printedDate = m_date;
        m_printedDesk = desk;
        m_printedNumber = number;
    } catch (const std::exception &e) {
        m_saveDb.Transaction = nullptr;
        LogException(this, e, errorContext(e));
        core::RollbackIfActive(trWrite);
        if (person)
            person->RestorePersonId(personIdBefore);
        m_customerId = customerIdBefore;
        if (core::IsLockConflict(e)) {
            conflict = true;
            return;
        }
        throw;
    }
}

void TdmTrans::saveCustomer(TTransHeaderRow &header)
{
    std::optional<std::pair<QString, QString>> found;
    if (m_customerId != kNewCustomerId)
        found = m_saveDb.FindCustomer(m_customerId);
    if (found) {
        m_customerName = found->first;
        m_vatId = found->second;
    } else {
        m_customerId = m_saveDb.InsertCustomer(m_customerName, m_vatId);
    }
    header.name = m_customerName;
    header.vatId = m_vatId;
    header.customerId = m_customerId;
}

void TdmTrans::CheckPlnCash(db::Transaction &trWrite, bool deskMode)
{
    // The customer pays for the sales at the same desk, so only the net outflow
    // has to be there.
    Money outflow;
    for (int row = 0; row < mtTrans.rowCount(); ++row) {
        const int kind = mtTrans.value(row, QStringLiteral("RODZAJ")).toInt();
        if (kind == kPurchaseKind)
            outflow += moneyAt(mtTrans, row, "WARTOSC");
        else if (kind == kSaleKind)
            outflow -= moneyAt(mtTrans, row, "WARTOSC");
    }
    if (outflow <= Money())
        return;
    data::TSrodkiDb srodki(m_database, m_params);
    srodki.Transaction = &trWrite;
    const Money cash = deskMode ? srodki.GetDeskCashBalance(m_params.Login().WorkDate())
                                : srodki.GetCashBalance(m_params.Login().WorkDate());
    if (outflow > cash)
        refuse(QStringLiteral("Brak wystarczającej ilości PLN w kasie."));
}

void TdmTrans::CheckCurrencyStock(db::Transaction &trWrite, bool deskMode)
{
    std::map<QString, Money> sales;
    QStringList order; // currencies in the order of their first sale line
    for (int row = 0; row < mtTrans.rowCount(); ++row) {
        if (mtTrans.value(row, QStringLiteral("RODZAJ")).toInt() != kSaleKind)
            continue;
        const QString currency = mtTrans.value(row, QStringLiteral("WALUTA")).toString();
        if (!sales.contains(currency))
            order << currency;
        sales[currency] += moneyAt(mtTrans, row, "ILOSC");
    }
    if (order.isEmpty())
        return;
    data::TStanyDb stany(m_database, m_params);
    stany.Transaction = &trWrite;
    for (const QString &currency : order) {
        const Money quantity = sales[currency];
        if ((deskMode && quantity > stany.GetDeskBalance(currency, m_params.Login().DeskNo(), m_params.Login().WorkDate()))
            || quantity > stany.GetBalance(currency, m_date))
            refuse(QStringLiteral("Brak wystarczającej ilości ") + currency + QStringLiteral("."));
    }
}

void TdmTrans::StoreLine(int row, int lineNo, int number)
{
    TTransLineRow line;
    line.date = m_date;
    line.desk = m_params.Login().DeskNo();
    line.number = number;
    line.lineNo = lineNo;
    line.kind = mtTrans.value(row, QStringLiteral("RODZAJ")).toInt();
    line.currency = mtTrans.value(row, QStringLiteral("WALUTA")).toString();
    line.price = mtTrans.value(row, QStringLiteral("CENA1")).toDouble();
    line.quantity = moneyAt(mtTrans, row, "ILOSC");
    line.value = moneyAt(mtTrans, row, "WARTOSC");
    line.cashier = m_params.Login().CashierId();
    line.linkId = m_linkId;
    m_saveDb.StoreAndBookLine(line);
}

void TdmTrans::PrintAfterSave()
{
    try {
        if (m_fiscalizer && m_fiscalizer->ShouldFiscalize(m_lastKind == kSaleKind)) {
            if (m_fiscalizer->FiscalizeTransaction(m_linkId))
                LogFiscal(m_printedDesk, m_printedNumber, 1, m_printedDate);
            else
                MsgDlg(kNoFiscalReceipt, MsgDlgType::Warning, MsgDlgBtn::OK, 0);
        } else if (m_fiscalizer && m_fiscalizer->ShouldPrintOnFiscalPrinter(m_lastKind == kPurchaseKind)) {
            if (m_fiscalizer->PrintTransactionOnFiscalPrinter(false, m_linkId))
                LogFiscal(m_printedDesk, m_printedNumber, 0, m_printedDate);
            else
                MsgDlg(kNoFiscalPrint, MsgDlgType::Warning, MsgDlgBtn::OK, 0);
        } else if (!m_noPrint && m_receiptManagerFactory) {
            if (std::unique_ptr<core::IReceiptManager> manager = m_receiptManagerFactory())
                manager->PrintTransaction(false, m_linkId);
        }
    } catch (const std::exception &e) {
        LogException(this, e, QStringLiteral("Drukowanie dowodu"));
    }
}

void TdmTrans::LogFiscal(int desk, int number, int status, const QDate &date)
{
    m_saveDb.InsertFiscalLog(desk, number, status == 1, date);
}

} // namespace wx::trading
