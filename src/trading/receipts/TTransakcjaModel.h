#pragma once
// One saved buy/sell transaction read back by its link number for printing:
// the customer row, the lines (with the currency's multiplier and gold flag),
// the currency register and, for a transaction registered for GIIF, the
// registered person. Every printout of a transaction reads from it; it never
// writes to the database.

#include "lib/base/Money.h"
#include "platform/db/RowSet.h"
#include "src/core/sql/TSqlDataHelper.h"
#include "src/giif/TGiifPodmiot.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace wx::fiscal {
class TReceipt;
}

namespace wx::core {
class IDatabase;
class ICsvData;
class IStorageInterface;
class TAppParams;
} // namespace wx::core

namespace wx::trading {

class TTransakcjaModel {
public:
    // `csvData` names identity documents in the GIIF subject's text, `storage`
    // gives the cashier's name on a receipt; either may be missing.
    TTransakcjaModel(core::IDatabase &database, const core::TAppParams &params,
                     const core::ICsvData *csvData = nullptr, core::IStorageInterface *storage = nullptr);
    ~TTransakcjaModel();
    TTransakcjaModel(const TTransakcjaModel &) = delete;
    TTransakcjaModel &operator=(const TTransakcjaModel &) = delete;

    // False when the link number has no customer row. std::runtime_error for a
    // line that is neither a purchase nor a sale.
    bool Load(qint64 linkId);
    // The receipt for the fiscal printer; the caller owns it.
    std::unique_ptr<fiscal::TReceipt> BuildReceipt() const;

    int LineCount() const { return Lines.rowCount(); }
    QString GetDateText() const;
    QString GetDocumentTitle() const;
    QString GetDocumentNumber() const;
    // The registered person's description, lines ended by CR LF. Only for a GIIF
    // transaction with its subject loaded (AssertionFailed otherwise).
    QString GetGiifSubjectText() const;
    // The GIIF subject's text for a GIIF transaction, else the customer name.
    QString CustomerText() const;
    // Its lines, broken at CR LF, LF or CR (a customer typed in the window has
    // LF alone), without an empty one after the last break.
    QStringList CustomerLines() const;
    void ClearGiifSubject();
    void LoadGiifSubject(int kind, qint64 id);

    // A line's fields, rows numbered from 0 in LP order.
    int LineKind(int row) const;
    bool LineCancelled(int row) const;
    QString LineCurrency(int row) const;
    Money LineQuantity(int row) const;
    double LinePrice(int row) const;
    Money LineValue(int row) const;
    int LineMultiplier(int row) const;
    // The line's currency in the register; -1 when it has none.
    int CurrencyRow(int row) const;
    // NAZWA and PANSTWO of the line's currency; empty without a register row.
    QString CurrencyName(int row) const;
    QString CurrencyCountry(int row) const;

    db::RowSet Customer;
    db::RowSet Lines;
    db::RowSet Currencies;

    bool HasCancelled = false;
    bool Mixed = false;
    bool SalesOnly = false;
    bool PurchasesOnly = false;
    bool IsBearer = false;
    // Sale values less purchase values: above 0 the customer pays.
    Money Balance;
    int Desk = -1;
    int Number = -1;
    QDateTime Date{QDate(100, 1, 1), QTime(0, 0)};
    QString CustomerName;
    bool NotBearer = false;
    int CashierId = -1;
    bool IsGiif = false;
    std::unique_ptr<giif::TGiifPodmiot> GiifSubject;
    QString DocumentId;
    qint64 LinkId = -1;
    bool PaidByTransfer = false;
    bool HasGold = false;

private:
    QString identityDocumentLine(const QString &kind, const QString &number) const;

    core::TSqlDataHelper m_sql;
    const core::TAppParams &m_params;
    const core::ICsvData *m_csvData;
    core::IStorageInterface *m_storage;
};

// Setting 22 (DocumentFooterText), trimmed, is not empty.
bool HasDocumentFooter(const core::TAppParams &params);
// The lines of setting 22; none when it is empty.
QStringList DocumentFooterLines(const core::TAppParams &params);

} // namespace wx::trading
