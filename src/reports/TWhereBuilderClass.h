#pragma once
// Joins filter conditions into one SQL condition, one condition a line: each
// line after the first starts with the operator given with the condition
// before it ("c1", "and c2", "and c3").

#include <QString>

namespace wx::reports {

class TWhereBuilderClass {
public:
    TWhereBuilderClass() { Clear(); }

    void Clear();
    void Add(const QString &condition, const QString &op);
    // The conditions so far, lines joined with CR LF, trimmed.
    QString GetWhere() const { return Where.trimmed(); }

    QString LastOperator;
    QString Where;

private:
    QString GetOperator() const;
    void AddLine(const QString &line);
};

} // namespace wx::reports
