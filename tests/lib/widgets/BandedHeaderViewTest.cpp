/*
 * Checks a horizontal header that groups neighbouring columns into captioned bands over a
 * five-column table. The fixture builds the model, view and header once per test. The tests cover
 * which band each column falls in, that bands make the header taller and stop columns from moving,
 * that widening columns to their captions leaves room for a band's caption, and that a band's
 * caption is what gets painted.
 */
#include "lib/widgets/BandedHeaderView.h"
#include "lib/widgets/GridViewSetup.h"

#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using wx::BandedHeaderView;

// A grid of five columns: two bands of two columns and one column outside them.
class BandedHeaderViewTest : public ::testing::Test {
protected:
    BandedHeaderViewTest()
    {
        model.setColumnCount(5);
        model.setHorizontalHeaderLabels({"a", "b", "c", "d", "e"});
        // The view is the header's parent, so the header is owned and deleted with it.
        header = new BandedHeaderView(&view);
        view.setHorizontalHeader(header);
        view.setModel(&model);
        // Sized and shown so the header lays out and paints real sections.
        view.resize(500, 200);
        view.show();
    }

    QStandardItemModel model;
    QTableView view;
    BandedHeaderView *header = nullptr;
};

TEST_F(BandedHeaderViewTest, EachColumnKnowsItsBand)
{
    const int plainHeight = header->sizeHint().height();
    // A band is a caption, a first column and a count: Pierwsza covers 0–1 and Druga 3–4. Column 2
    // and the out-of-range 5 give -1.
    header->setBands({{QStringLiteral("Pierwsza"), 0, 2}, {QStringLiteral("Druga"), 3, 2}});
    EXPECT_EQ(header->bandOfSection(0), 0);
    EXPECT_EQ(header->bandOfSection(1), 0);
    EXPECT_EQ(header->bandOfSection(2), -1);
    EXPECT_EQ(header->bandOfSection(3), 1);
    EXPECT_EQ(header->bandOfSection(4), 1);
    EXPECT_EQ(header->bandOfSection(5), -1);
    // Band captions sit above the column captions.
    EXPECT_GT(header->sizeHint().height(), plainHeight);
    EXPECT_FALSE(header->sectionsMovable());
}

TEST_F(BandedHeaderViewTest, ColumnsWidenedToTheirCaptionsMakeRoomForTheBandsCaption)
{
    const QString caption = QStringLiteral("Miejsca dziesiętne po przecinku");
    header->setBands({{caption, 0, 2}});
    // Both columns start at 10 pixels, far narrower than the band caption.
    header->resizeSection(0, 10);
    header->resizeSection(1, 10);

    wx::WidenColumnsToCaptions(*header);

    EXPECT_GE(header->sectionSize(0) + header->sectionSize(1), header->fontMetrics().horizontalAdvance(caption));
    EXPECT_GE(header->sectionSize(2), header->fontMetrics().horizontalAdvance(QStringLiteral("c")));
}

TEST_F(BandedHeaderViewTest, BandsAreDrawnAboveTheColumnCaptions)
{
    header->setBands({{QStringLiteral("Pierwsza"), 0, 2}, {QStringLiteral("Druga"), 3, 2}});
    const QImage banded = header->viewport()->grab().toImage();
    header->setBands({{QStringLiteral("Inna"), 0, 2}, {QStringLiteral("Druga"), 3, 2}});
    // Only one caption differs, so any change in pixels comes from painting the bands.
    EXPECT_NE(header->viewport()->grab().toImage(), banded);
}

} // namespace
