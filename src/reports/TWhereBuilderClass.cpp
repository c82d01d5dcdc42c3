/*
 * Builds a condition line by line: each Add puts the operator kept from the previous Add before
 * the new condition, then keeps its own operator for the next one.
 */
#include "src/reports/TWhereBuilderClass.h"

namespace wx::reports {

void TWhereBuilderClass::Clear()
{
    LastOperator.clear();
    Where.clear();
}

QString TWhereBuilderClass::GetOperator() const
{
    // While Where is empty the operator is dropped: Add("a=1","and") then Add("b=2","or") gives
    // "a=1" and "and b=2"; the leading blank is trimmed.
    return Where.isEmpty() ? QString() : LastOperator;
}

void TWhereBuilderClass::AddLine(const QString &line)
{
    if (!Where.isEmpty())
        Where += QStringLiteral("\r\n");
    Where += line.trimmed();
}

void TWhereBuilderClass::Add(const QString &condition, const QString &op)
{
    AddLine(GetOperator() + u' ' + condition);
    LastOperator = op;
}

} // namespace wx::reports
