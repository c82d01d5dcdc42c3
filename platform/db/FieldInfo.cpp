#include "platform/db/FieldInfo.h"

namespace wx::db {

QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::BigInt: return QStringLiteral("BigInt");
    case FieldType::Money: return QStringLiteral("Money");
    case FieldType::Double: return QStringLiteral("Double");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::Time: return QStringLiteral("Time");
    case FieldType::DateTime: return QStringLiteral("DateTime");
    case FieldType::String: return QStringLiteral("String");
    case FieldType::Text: return QStringLiteral("Text");
    case FieldType::Binary: return QStringLiteral("Binary");
    case FieldType::Boolean: return QStringLiteral("Boolean");
    }
    return QStringLiteral("?");
}

} // namespace wx::db
