#pragma once
// The customer of an operation as the customer dialogs hand it back: id, name,
// tax id and kind. The id is an IDKLIENTA of table KLIENCI, kBearerCustomerId for
// the bearer, or kNewCustomerId for a customer typed in that becomes a KLIENCI
// row when the operation is saved.

#include <QString>

namespace wx::trading {

inline constexpr qint64 kBearerCustomerId = 0;
inline constexpr qint64 kNewCustomerId = -1;
inline const QString kBearerCustomerName = QStringLiteral("OKAZICIEL");

// Customer kinds, column BANK of KLIENCI.
inline constexpr int kOrdinaryCustomer = 0;
inline constexpr int kBankCustomer = 1;
inline constexpr int kNonResidentCustomer = 2;
inline constexpr int kPepCustomer = 3;

struct CustomerChoice {
    qint64 id = kBearerCustomerId;
    QString name; // may span lines
    QString vatId;
    int kind = kOrdinaryCustomer;

    bool operator==(const CustomerChoice &) const = default;
};

// The kind as the customer chooser names it; empty for a value that is no kind.
QString CustomerKindCaption(int kind);

} // namespace wx::trading
