#pragma once
// The data module of one retail transaction: its lines in memory (mtTrans)
// with the running balance, the customer and GIIF person chosen for it, saving
// the whole transaction in one write transaction, and printing it afterwards.
//
// The window creates one module for itself and keeps it while it is open:
//
//     TdmTrans trans(database, params);
//     trans.SetDate(params.Login().WorkDate());
//     const int row = trans.AppendLine(LineKind::Purchase, "EUR", 4.30, Money::fromUnits(100));
//     ...
//     if (trans.Save(false) == TdmTrans::SaveResult::Saved)
//         trans.PrintAfterSave();
//
// A save that is refused by a check (no PLN, no stock, a working day another
// desk has closed by opening a later one) returns Refused with the
// notice's text, which the window shows once the write transaction is rolled
// back; any other error is raised after the rollback. Either way the lines stay,
// and a later save repeats everything with the same link number.

#include "lib/base/Money.h"
#include "src/trading/customers/CustomerChoice.h"
#include "src/trading/retail/TransSaveDb.h"
#include "src/trading/retail/TransLineList.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace wx::core {
class IDatabase;
class ILastTransactionInfo;
class IReceiptManager;
class TAppParams;
class WriteScope;
} // namespace wx::core

namespace wx::giif {
class TGiifFizyczna;
class TGiifPrawna;
} // namespace wx::giif

namespace wx::trading {

class IGiifPersonStore;
class ITransactionFiscalizer;

// GIIF person kinds of a transaction.
inline constexpr int kGiifNone = 0;
inline constexpr int kGiifNatural = 1;
inline constexpr int kGiifLegal = 2;

class TdmTrans : public QObject {
    Q_OBJECT

public:
    using ReceiptManagerFactory = std::function<std::unique_ptr<core::IReceiptManager>()>;

    // `supportFolder` holds "current-transaction.txt", which a new and a
    // finished module remove; empty for none.
    TdmTrans(core::IDatabase &database, core::TAppParams &params, const QString &supportFolder = {},
             QObject *parent = nullptr);
    ~TdmTrans() override;

    enum class SaveResult { Saved, LockConflict, Refused };

    const TransLineList &Lines() const { return mtTrans; }
    // A new line; returns its row.
    int AppendLine(LineKind kind, const QString &currency, double price, Money quantity, bool gold = false);
    void SetLineQuantity(int row, Money quantity) { mtTrans.SetQuantity(row, quantity); }
    void DeleteLine(int row) { mtTrans.Remove(row); }
    // What the office receives (+) or pays out (−) in PLN for all lines.
    Money Balance() const { return mtTrans.Balance(); }
    // The lines of one currency in table order.
    std::vector<TransLine> GetLinesOfCurrency(const QString &currency) const;

    void SetDate(const QDate &date) { m_date = date; }
    const QDate &Date() const { return m_date; }
    void SetCustomerId(qint64 id) { m_customerId = id; }
    qint64 CustomerId() const { return m_customerId; }
    void SetCustomerName(const QString &name) { m_customerName = name; }
    const QString &CustomerName() const { return m_customerName; }
    void SetVatId(const QString &vatId) { m_vatId = vatId; }
    const QString &VatId() const { return m_vatId; }
    // Kind of the last line the line dialog accepted; decides fiscal printing.
    void SetLastKind(LineKind kind) { m_lastKind = kind; }
    LineKind LastKind() const { return m_lastKind; }
    // Set when the threshold rule demanded GIIF registration.
    void SetGiifRequired(bool required) { m_giifRequired = required; }
    bool GiifRequired() const { return m_giifRequired; }
    // The attached person: kind 0 (none), 1 or 2.
    void SetGiifKind(int kind) { m_giifKind = kind; }
    int GiifKind() const { return m_giifKind; }
    // The module's own two persons, which the person windows edit; new ones
    // start with Poland as every country and the identity card as document.
    giif::TGiifFizyczna &NaturalPerson() const { return *m_natural; }
    giif::TGiifPrawna &LegalPerson() const { return *m_legal; }
    // Stores the person of that kind in place of the module's own store (tests).
    void SetGiifPerson(int kind, IGiifPersonStore *person);

    // Services used after a save; none of them is owned and each may be left unset.
    void SetLastTransactionInfo(core::ILastTransactionInfo *info) { m_lastTransactionInfo = info; }
    void SetFiscalizer(ITransactionFiscalizer *fiscalizer) { m_fiscalizer = fiscalizer; }
    void SetReceiptManagerFactory(ReceiptManagerFactory factory) { m_receiptManagerFactory = std::move(factory); }

    // Stores the transaction. A number another program took meanwhile for the
    // same day and desk makes the whole save run again, numbered anew. A lock
    // conflict (or a number still taken after every try) is rolled back and
    // logged, nothing shown; a refusal is rolled back and logged, its text kept
    // for the window.
    // After a save the last-transaction view is refreshed; an error there is
    // only logged, the transaction stays saved.
    SaveResult Save(bool noPrint);
    // The notice of the last Refused save.
    const QString &RefusalText() const { return m_refusalText; }
    // Fiscalises or prints the saved transaction; never raises: a failure is
    // logged and the cashier told that the transaction is saved but not printed.
    void PrintAfterSave();
    // A FISCAL_LOG row: status 1 fiscal receipt, 0 non-fiscal confirmation.
    void LogFiscal(int desk, int number, int status, const QDate &date);

    // -1 until the first save attempt; kept for later attempts.
    qint64 LinkId() const { return m_linkId; }
    // The stored transaction's desk, number and date; 0 and null before a save.
    int PrintedDesk() const { return m_printedDesk; }
    int PrintedNumber() const { return m_printedNumber; }
    const QDate &PrintedDate() const { return m_printedDate; }

private:
    SaveResult SaveBody();
    void saveCustomer(TransHeaderRow &header);
    // Both checks take the whole transaction: what it pays out net (purchases
    // less sales) against the PLN cash, each currency's total sale against its
    // stock.
    void CheckPlnCash(core::WriteScope &trWrite, bool deskMode);
    void CheckCurrencyStock(core::WriteScope &trWrite, bool deskMode);
    void StoreLine(const TransLine &source, int lineNo, int number);
    void refreshLastTransaction();
    IGiifPersonStore *attachedPerson() const;
    void removeCurrentTransactionFile() const;

    core::IDatabase &m_database;
    core::TAppParams &m_params;
    QString m_supportFolder;
    TransSaveDb m_saveDb;

    // The lines entered, until the transaction is saved.
    TransLineList mtTrans;
    QDate m_date;
    qint64 m_linkId = -1;
    qint64 m_customerId = -1;
    QString m_customerName;
    QString m_vatId;
    LineKind m_lastKind = LineKind::None;
    QString m_refusalText;
    bool m_noPrint = false;
    bool m_giifRequired = false;
    int m_giifKind = kGiifNone;
    std::unique_ptr<giif::TGiifFizyczna> m_natural;
    std::unique_ptr<giif::TGiifPrawna> m_legal;
    std::unique_ptr<IGiifPersonStore> m_naturalStore;
    std::unique_ptr<IGiifPersonStore> m_legalStore;
    IGiifPersonStore *m_naturalPerson = nullptr;
    IGiifPersonStore *m_legalPerson = nullptr;

    int m_printedDesk = 0;
    int m_printedNumber = 0;
    QDate m_printedDate;

    core::ILastTransactionInfo *m_lastTransactionInfo = nullptr;
    ITransactionFiscalizer *m_fiscalizer = nullptr;
    ReceiptManagerFactory m_receiptManagerFactory;
};

} // namespace wx::trading
