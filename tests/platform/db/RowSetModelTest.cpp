/*
 * Checks that RowSetModel shows a RowSet as a flat table. The fixture fills two currency rows, and
 * the tests read back display text, header captions, alignment and the signals views listen to. By
 * default each field is one column captioned with its own name. setColumns picks and orders
 * fields, giving them their own captions and formatters, and setCaption renames a column found by
 * field name. Edits made through the model reach the row set and are announced to connected views.
 */
#include "platform/db/RowSetModel.h"

#include "lib/base/Money.h"
#include "support/QtPrinters.h"

#include <QDate>

#include <gtest/gtest.h>

namespace wx::db {
namespace {

class RowSetModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ILOSC is a money field with four decimals, so Money::fromScaled(1234567) holds 123.4567
        // and -12350 holds -1.2350; the second row's date is left null.
        RowSet rates(FieldList({{QStringLiteral("WALUTA"), FieldType::String, 3},
                                {QStringLiteral("KURS"), FieldType::Double},
                                {QStringLiteral("ILOSC"), FieldType::Money, 0, 4},
                                {QStringLiteral("DATA"), FieldType::Date}}));
        rates.appendRow({QStringLiteral("EUR"), 4.3215, QVariant::fromValue(Money::fromScaled(1234567)), QDate(2024, 3, 1)});
        rates.appendRow({QStringLiteral("USD"), 3.9, QVariant::fromValue(Money::fromScaled(-12350)), QVariant()});
        model.setRowSet(std::move(rates));
    }

    QVariant display(int row, int column) const { return model.data(model.index(row, column)); }

    RowSetModel model;
};

TEST_F(RowSetModelTest, ShowsEveryFieldUnderItsNameByDefault)
{
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal), QVariant(QStringLiteral("KURS")));
    EXPECT_EQ(display(0, 0), QVariant(QStringLiteral("EUR")));
    EXPECT_EQ(display(0, 1), QVariant(QStringLiteral("4.3215")));
    // Money is shown rounded to two decimals: 123.4567 becomes 123.46 and -1.2350 becomes -1.24.
    EXPECT_EQ(display(0, 2), QVariant(QStringLiteral("123.46")));
    EXPECT_EQ(display(1, 2), QVariant(QStringLiteral("-1.24")));
    EXPECT_EQ(display(0, 3), QVariant(QStringLiteral("2024-03-01")));
    // A null value is shown as an empty string rather than as an invalid QVariant.
    EXPECT_EQ(display(1, 3), QVariant(QString()));
    // EditRole gives the stored Money itself, not its formatted text.
    EXPECT_EQ(model.data(model.index(0, 2), Qt::EditRole), QVariant::fromValue(Money::fromScaled(1234567)));
    // Money is right-aligned and text left-aligned; only the horizontal flag is checked.
    EXPECT_EQ(model.data(model.index(0, 2), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::TextAlignmentRole).toInt() & Qt::AlignLeft, Qt::AlignLeft);
}

TEST_F(RowSetModelTest, ColumnsChooseFieldsCaptionsAndFormats)
{
    // Only the listed fields become columns, in the listed order, and the formatter replaces the
    // default two-decimal text with four decimals.
    model.setColumns({{QStringLiteral("ILOSC"), QStringLiteral("Ilość"),
                       [](const QVariant &v) { return v.value<Money>().toString(4); }},
                      {QStringLiteral("WALUTA"), QStringLiteral("Waluta")}});
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("Ilość")));
    EXPECT_EQ(display(0, 0), QVariant(QStringLiteral("123.4567")));
    EXPECT_EQ(display(1, 1), QVariant(QStringLiteral("USD")));
    // Column 1 shows WALUTA, which is field 0 of the row set.
    EXPECT_EQ(model.fieldOfColumn(1), 0);

    // The field name is matched regardless of case, and this caption replaces the one given
    // through setColumns.
    model.setCaption(QStringLiteral("waluta"), QStringLiteral("Kod"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal), QVariant(QStringLiteral("Kod")));
}

TEST_F(RowSetModelTest, CaptionWithoutColumnsKeepsAllFields)
{
    // Without setColumns, a caption renames only its own column; the others keep their field
    // names.
    model.setCaption(QStringLiteral("KURS"), QStringLiteral("Kurs"));
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal), QVariant(QStringLiteral("Kurs")));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("WALUTA")));
}

TEST_F(RowSetModelTest, ChangesAreAnnouncedToViews)
{
    QList<int> inserted, removed, changedRows;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int first, int) { inserted << first; });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex &, int first, int) { removed << first; });
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &topLeft, const QModelIndex &, const QList<int> &) { changedRows << topLeft.row(); });

    // appendRow returns the new row's index, which is 2 after the fixture's two rows.
    EXPECT_EQ(model.appendRow({QStringLiteral("CHF"), 4.5}), 2);
    // The int 3 is converted to Money, shown later as 3.00, and the change is announced for row 2
    // only.
    model.setFieldValue(2, QStringLiteral("ILOSC"), 3);
    // Removing rows 0 and 1 leaves CHF as row 0 and sends one rowsRemoved; a range past the end
    // returns false and sends nothing.
    EXPECT_TRUE(model.removeRows(0, 2));
    EXPECT_FALSE(model.removeRows(5, 1));

    EXPECT_EQ(inserted, QList<int>{2});
    EXPECT_EQ(changedRows, QList<int>{2});
    EXPECT_EQ(removed, QList<int>{0});
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(display(0, 2), QVariant(QStringLiteral("3.00")));
}

} // namespace
} // namespace wx::db
