#pragma once
// Description of one field of a result or of a memory table, and the kind of
// value it holds. The kind decides the QVariant type of its values:
//
//   Integer   SMALLINT, INTEGER                       int
//   BigInt    BIGINT, NUMERIC(p,0)                    qlonglong
//   Money     NUMERIC/DECIMAL with 1 to 4 decimals    wx::Money (exact)
//   Double    FLOAT, DOUBLE, NUMERIC with 5+ decimals double (rates and computed values)
//   Date      DATE                                    QDate
//   Time      TIME                                    QTime
//   DateTime  TIMESTAMP                               QDateTime (local time)
//   String    CHAR (trailing blanks removed), VARCHAR QString
//   Text      BLOB SUB_TYPE TEXT                      QString
//   Binary    other BLOBs, CHARACTER SET OCTETS       QByteArray
//   Boolean   BOOLEAN                                 bool
//
// A Null value is a default-constructed (invalid) QVariant whatever the kind.

#include <QString>

namespace wx::db {

enum class FieldType { Integer, BigInt, Money, Double, Date, Time, DateTime, String, Text, Binary, Boolean };

struct FieldInfo {
    QString name;
    FieldType type = FieldType::String;
    // Characters of a CHAR or VARCHAR field, 0 for other kinds.
    int size = 0;
    // Decimal places of an exact numeric field.
    int scale = 0;
    bool nullable = true;
};

// "Integer", "Money", ... for messages.
QString fieldTypeName(FieldType type);

} // namespace wx::db
