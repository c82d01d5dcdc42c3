#pragma once
// The open cursor of a query: step with next(), read the current row's fields
// by index or by name. The cursor closes itself after the last row and when the
// object is destroyed. Values follow the rules in FieldInfo.h.
//
//   ResultSet rows = query.open(tx);
//   while (rows.next())
//       total += rows.value("KWOTA").value<Money>();

#include "platform/db/FieldList.h"
#include "platform/db/Row.h"

#include <QList>
#include <QVariant>

#include <functional>
#include <memory>

namespace wx::db {

namespace fb {
class StatementCore;
}

class ResultSet {
public:
    ResultSet();
    ResultSet(ResultSet &&) noexcept;
    ResultSet &operator=(ResultSet &&) noexcept;
    ResultSet(const ResultSet &) = delete;
    ResultSet &operator=(const ResultSet &) = delete;
    ~ResultSet();

    // Moves to the next row; false (and closed) after the last one.
    bool next();
    bool isOpen() const;
    void close();

    const FieldList &fields() const;
    int fieldCount() const { return fields().count(); }

    // Fields of the current row; DbError before the first next() or after the last.
    QVariant value(int index) const;
    // By name, case-insensitively; DbError for an unknown name.
    QVariant value(const QString &name) const;
    Row row() const;
    // Appends the current row's values in field order (a table of many rows
    // stores them without a list per row).
    void appendValues(QList<QVariant> &values) const;

    // The remaining rows.
    QList<Row> fetchAll();

private:
    friend class Statement;
    ResultSet(std::shared_ptr<fb::StatementCore> statement, quint64 generation);
    fb::StatementCore &currentRow() const;

    std::shared_ptr<fb::StatementCore> m_statement;
    quint64 m_generation = 0;
    bool m_onRow = false;
};

} // namespace wx::db
