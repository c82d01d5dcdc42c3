#pragma once
// Readable GoogleTest failure output for Qt values and Money.

#include "lib/base/Money.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

#include <ostream>
#include <string>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << "0x" << bytes.toHex(' ').toStdString();
}

inline void PrintTo(const QDate &date, std::ostream *os)
{
    *os << (date.isValid() ? date.toString(Qt::ISODate).toStdString() : std::string("QDate(invalid)"));
}

inline void PrintTo(const QVariant &value, std::ostream *os)
{
    if (!value.isValid()) {
        *os << "QVariant(Null)";
        return;
    }
    const QString text = value.metaType() == QMetaType::fromType<wx::Money>() ? value.value<wx::Money>().toString()
        : value.metaType().id() == QMetaType::QByteArray                     ? QString::fromLatin1(value.toByteArray().toHex())
                                                                              : value.toString();
    *os << "QVariant(" << value.typeName() << ", " << text.left(200).toStdString() << ")";
}

namespace wx {
inline void PrintTo(const Money &money, std::ostream *os)
{
    *os << money.toString().toStdString();
}
} // namespace wx
