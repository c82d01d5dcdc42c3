#include "src/core/sql/ForEachRecord.h"
#include "src/core/sql/NullValues.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

// Rows holding 0 .. count-1, then one row holding Null.
db::RowSet numbers(int count)
{
    db::RowSet rows(db::FieldList({db::FieldInfo{QStringLiteral("N"), db::FieldType::Integer}}));
    for (int i = 0; i < count; ++i)
        rows.appendRow({i});
    rows.appendRow({});
    return rows;
}

TEST(DataHelpers, NullGivesTheDefault)
{
    EXPECT_EQ(VarCoalesce(QVariant(), 5), QVariant(5));
    EXPECT_EQ(VarCoalesce(QVariant(0), 5), QVariant(0));
    EXPECT_EQ(VarCoalesce(QVariant(QString()), QStringLiteral("x")), QVariant(QString()));

    const db::RowSet rows = numbers(1);
    EXPECT_EQ(FieldValueOrDefault(rows.row(0), QStringLiteral("N"), -1), QVariant(0));
    EXPECT_EQ(FieldValueOrDefault(rows.row(1), QStringLiteral("N"), -1), QVariant(-1));
}

TEST(DataHelpers, ForEachRecordWalksUntilTheEndOrUntilStopped)
{
    db::RowSet rows = numbers(4);
    QList<int> seen;
    ForEachRecord(
        rows,
        [&](QObject *, db::RowSet &table, int row, bool &stop) {
            seen << row;
            stop = table.value(row, 0) == QVariant(2);
        },
        nullptr);
    EXPECT_EQ(seen, QList<int>({0, 1, 2}));

    seen.clear();
    ForEachRecord(rows, [&](QObject *, db::RowSet &, int row, bool &) { seen << row; }, nullptr);
    EXPECT_EQ(seen, QList<int>({0, 1, 2, 3, 4}));

    EXPECT_NO_THROW(ForEachRecord(rows, RecordCallback(), nullptr));
}

} // namespace
