// The retail window's grid over the typed lines: captions, the cell texts with
// their trailing blank under pinned Polish settings, the alignment, and rows
// that follow the list after Refresh.
#include "src/trading/retail/TransLineList.h"
#include "src/trading/retail/ui/TransLinesModel.h"

#include "support/PinnedRegionalSettings.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::trading;

namespace {

// Collects the display text of every column in the row, left to right.
QStringList rowTexts(const TransLinesModel &model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.index(row, column).data().toString();
    return texts;
}

TEST(TransLinesModelTest, ShowsEachLineInTheWindowsColumns)
{
    PinnedRegionalSettings polish;
    TransLineList lines;
    // 10 at 4.0005 is 40.005, which shows as 40,01. The second line, 2.5 at 4.5, shows as 11,25.
    lines.Append(LineKind::Purchase, QStringLiteral("USD"), 4.0005, Money::fromUnits(10));
    lines.Append(LineKind::Sale, QStringLiteral("EUR"), 4.5, *Money::parse(u"2.5"));
    const TransLinesModel model(lines);

    QStringList captions;
    for (int column = 0; column < model.columnCount(); ++column)
        captions << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(captions, QStringList({"Rodzaj operacji", "Waluta", "Ilość", "Cena za 1 szt.", "Wartość"}));
    // Every cell except the kind ends in one blank, and numbers use the Polish comma.
    EXPECT_EQ(rowTexts(model, 0), QStringList({"zakup dewiz", "USD ", "10 ", "4,0005 ", "40,01 "}));
    EXPECT_EQ(rowTexts(model, 1), QStringList({"sprzedaż dewiz", "EUR ", "2,5 ", "4,5 ", "11,25 "}));

    for (int column = 0; column < model.columnCount(); ++column) {
        const int alignment = model.index(0, column).data(Qt::TextAlignmentRole).toInt();
        // Only the currency column is left-aligned; the kind column and the numbers are
        // right-aligned.
        EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask,
                  column == TransLinesModel::CurrencyColumn ? Qt::AlignLeft : Qt::AlignRight)
            << column;
    }
}

TEST(TransLinesModelTest, RefreshShowsTheListAsItIsNow)
{
    TransLineList lines;
    // The model reads the list it was given, so appending to the list alone does not change what
    // it shows until Refresh.
    TransLinesModel model(lines);
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    EXPECT_EQ(model.rowCount(), 0);

    lines.Append(LineKind::Purchase, QStringLiteral("USD"), 4, Money::fromUnits(1));
    // The quantity is raised to 3 before Refresh, so the value read after it is 3 × 4 = 12,00.
    lines.SetQuantity(0, Money::fromUnits(3));
    model.Refresh();
    // Refresh signals one model reset.
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0, TransLinesModel::ValueColumn).data().toString(), QStringLiteral("12,00 "));
    // A row past the end gives an invalid value rather than a text.
    EXPECT_FALSE(model.index(1, 0).data().isValid());
}

} // namespace
