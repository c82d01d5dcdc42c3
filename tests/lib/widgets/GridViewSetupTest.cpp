/*
 * Tests SetupGridView and its companions on real QTableView windows. It covers the look and
 * editing switches, Enter moving between cells, typing as incremental search, the text drawn in an
 * empty grid, and column widths shared with captions first. GridWindow and CaptionedGrid each
 * build a window holding one table over a QStandardItemModel. The tests run the setup on that
 * view, then compare properties, current indexes, grabbed viewport images, column widths or tool
 * tips. SharedColumnWidths is checked with plain numbers before the same rule is checked on
 * laid-out grids.
 */
#include "lib/widgets/GridViewSetup.h"
#include "lib/widgets/GridColumnWidths.h"
#include "support/ModalWindows.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

namespace {

// A window with a grid of named rows; it records the keys that reach it.
class GridWindow : public QObject {
public:
    // Column 0 holds the name and the other columns hold the name with the column number, so a
    // search by first letter finds a row.
    explicit GridWindow(const QStringList &rows, int columns = 2)
    {
        model.setColumnCount(columns);
        for (const QString &name : rows) {
            QList<QStandardItem *> items;
            for (int c = 0; c < columns; ++c)
                items << new QStandardItem(c == 0 ? name : QStringLiteral("%1 %2").arg(name).arg(c));
            model.appendRow(items);
        }
        view->setModel(&model);
        (new QVBoxLayout(&window))->addWidget(view);
        // The filter sees the keys the view passes on to its window without handling them.
        window.installEventFilter(this);
        window.resize(400, 300);
        window.show();
        // The view has focus and, when there are rows, a current cell at (0,0), so key presses
        // start from the first cell.
        view->setFocus();
        if (!rows.isEmpty())
            view->setCurrentIndex(model.index(0, 0));
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keysReachingWindow << static_cast<QKeyEvent *>(event)->text();
        // Returns false so recorded keys still reach the window as usual.
        return false;
    }

    // Declared before window, so it is destroyed after the window has deleted the view through the
    // layout.
    QStandardItemModel model;
    QWidget window;
    // Parentless until the constructor's layout puts it into window, which then owns it.
    QTableView *view = new QTableView;
    QStringList keysReachingWindow;
};

TEST(GridViewSetup, SetsTheCommonLookAndEditing)
{
    struct Case {
        bool autoWidth;
        bool readOnly;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.autoWidth ? "auto width, read only" : "own widths, editable");
        GridWindow w({QStringLiteral("Alfa")});
        QTableView &view = *w.view;
        // Switched on first, to show that the setup switches tab navigation off.
        view.setTabKeyNavigation(true);
        wx::SetupGridView(view, c.autoWidth, c.readOnly, false, true);

        EXPECT_EQ(view.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
        EXPECT_EQ(view.verticalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
        EXPECT_FALSE(view.wordWrap());
        // Read only means no edit triggers at all; an editable grid starts editing on any key.
        EXPECT_EQ(view.editTriggers() == QAbstractItemView::NoEditTriggers, c.readOnly);
        EXPECT_EQ(bool(view.editTriggers() & QAbstractItemView::AnyKeyPressed), !c.readOnly);
        EXPECT_FALSE(view.tabKeyNavigation());
        // The inactive highlight colours equal the active ones, so the selection looks the same
        // when the grid loses focus.
        for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
            EXPECT_EQ(view.palette().color(QPalette::Inactive, role), view.palette().color(QPalette::Active, role));
    }
}

TEST(GridViewSetup, EnterMovesToTheNextCellAndOnToTheNextRowWhenAsked)
{
    GridWindow w({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    wx::SetupGridView(*w.view, true, true, true, true);

    // With the fourth argument true, Return moves (0,0) to (0,1), wraps to (1,0), then goes to
    // (1,1), and stays at (1,1) as the last cell.
    const std::pair<int, int> path[] = {{0, 1}, {1, 0}, {1, 1}, {1, 1}};
    for (const auto &[row, column] : path) {
        pressKey(w.view, Qt::Key_Return);
        EXPECT_EQ(w.view->currentIndex(), w.model.index(row, column));
    }

    // With that argument false, Return leaves the current cell where it is.
    wx::SetupBandedGridView(*w.view, true, true, false, true);
    w.view->setCurrentIndex(w.model.index(0, 0));
    pressKey(w.view, Qt::Key_Return);
    EXPECT_EQ(w.view->currentIndex(), w.model.index(0, 0));
}

TEST(GridViewSetup, TypingSearchesOnlyWhenIncrementalSearchIsOn)
{
    for (const bool search : {true, false}) {
        SCOPED_TRACE(search ? "search on" : "search off");
        GridWindow w({QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
        wx::SetupGridView(*w.view, true, true, false, search);

        // The key carries the text g. With search on, the view jumps to Gamma at row 2 and
        // consumes the key. With search off, the cursor stays on row 0 and the key reaches the
        // window.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_G, Qt::NoModifier, QStringLiteral("g"));
        QApplication::sendEvent(w.view, &press);

        EXPECT_EQ(w.view->currentIndex().row(), search ? 2 : 0);
        EXPECT_EQ(w.keysReachingWindow, search ? QStringList() : QStringList{QStringLiteral("g")});
    }
}

TEST(GridViewSetup, AnEmptyGridShowsThatThereIsNoData)
{
    GridWindow plain({});
    GridWindow setUp({});
    wx::SetupGridView(*setUp.view, true, true, false, true);
    // A set-up empty grid draws something a plain empty grid does not: its empty text.
    EXPECT_NE(plain.view->viewport()->grab().toImage(), setUp.view->viewport()->grab().toImage());

    GridWindow filled({QStringLiteral("Alfa")});
    const QImage before = filled.view->viewport()->grab().toImage();
    wx::SetupGridView(*filled.view, false, true, false, true);
    filled.view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // A grid with rows looks the same after setup, so the empty text appears only without rows.
    EXPECT_EQ(filled.view->viewport()->grab().toImage(), before);
}

TEST(GridViewSetup, AGridCanNameItsEmptinessInItsOwnWords)
{
    GridWindow plain({});
    EXPECT_EQ(wx::GridEmptyText(*plain.view), QString());
    // SetGridEmptyText changes only a grid that was set up, so the text stays empty.
    wx::SetGridEmptyText(*plain.view, QStringLiteral("<brak>")); // not set up: nothing to change
    EXPECT_EQ(wx::GridEmptyText(*plain.view), QString());

    GridWindow standard({});
    GridWindow own({});
    wx::SetupGridView(*standard.view, true, true, false, true);
    wx::SetupGridView(*own.view, true, true, false, true);
    // Setup gives the standard text kEmptyGridText.
    EXPECT_EQ(wx::GridEmptyText(*standard.view), wx::kEmptyGridText);
    wx::SetGridEmptyText(*own.view, QStringLiteral("<brak infromacji>"));
    EXPECT_EQ(wx::GridEmptyText(*own.view), QStringLiteral("<brak infromacji>"));
    // The grid's own text is drawn in place of the standard one.
    EXPECT_NE(standard.view->viewport()->grab().toImage(), own.view->viewport()->grab().toImage());

    // Setting the grid up again keeps its own text.
    wx::SetupGridView(*own.view, false, true, false, true);
    EXPECT_EQ(wx::GridEmptyText(*own.view), QStringLiteral("<brak infromacji>"));
}

// A grid whose captions and texts differ in width, as the transaction history's.
class CaptionedGrid {
public:
    // Headers come from captions, and each row's texts fill its columns left to right. The window
    // is sized but not shown until show().
    CaptionedGrid(const QStringList &captions, const QList<QStringList> &rows, int windowWidth)
    {
        model.setHorizontalHeaderLabels(captions);
        for (const QStringList &texts : rows) {
            QList<QStandardItem *> items;
            for (const QString &text : texts)
                items << new QStandardItem(text);
            model.appendRow(items);
        }
        view->setModel(&model);
        (new QVBoxLayout(&window))->addWidget(view);
        window.resize(windowWidth, 300);
    }
    void show()
    {
        window.show();
        // Processing events lets the layout size the viewport and the setup's widths apply before
        // anything is measured.
        QApplication::processEvents();
    }
    // The width the header wants for a caption; columnsWidth below is the sum of all section
    // widths.
    int captionWidth(int column) const { return view->horizontalHeader()->sectionSizeHint(column); }
    int columnsWidth() const { return view->horizontalHeader()->length(); }

    QStandardItemModel model;
    QWidget window;
    QTableView *view = new QTableView;
};

const QString kLongFirm = QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe Wymiany Walut i Obrotu Metalami "
                                         "Szlachetnymi \"Złoty Róg\" Spółka z o.o. Spółka Komandytowa Oddział 2");

TEST(GridViewSetup, ColumnsShareTheWidthCaptionsFirst)
{
    struct Case {
        const char *what;
        QList<int> captions;
        QList<int> texts;
        int available;
        QList<int> expected;
    };
    // In the first case every text fits its caption, so 200 is split 20:60:20, doubling the
    // captions to 40, 120, 40. In the second, the captions take 120 and the long third text gets
    // the remaining 180, giving 40+180=220. In the third, the captions take 40 and the 150 left is
    // split by wishes beyond the captions, 200 and 100, as 100 and 50. Captions summing to 200
    // keep their width in 150. With nothing measured, 10 splits evenly.
    const Case cases[] = {
        {"short texts: the width shared by the captions' wishes", {20, 60, 20}, {10, 30, 10}, 200, {40, 120, 40}},
        {"a long text takes what the captions leave", {20, 60, 40}, {10, 30, 900}, 300, {20, 60, 220}},
        {"two long texts share it by what they want beyond their captions", {20, 20}, {220, 120}, 190, {120, 70}},
        {"captions wider than the view keep their width", {100, 100}, {10, 500}, 150, {100, 100}},
        {"nothing measured yet", {0, 0}, {0, 0}, 10, {5, 5}},
        {"no columns", {}, {}, 100, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wx::SharedColumnWidths(c.captions, c.texts, c.available), c.expected);
    }
}

TEST(GridViewSetup, SharedWidthsGiveEveryCaptionItsRoomAndTheRestToLongTexts)
{
    const QStringList captions = {QStringLiteral("Lp"), QStringLiteral("Cena jednostkowa"), QStringLiteral("Klient")};
    struct Case {
        const char *name;
        QString firm;
        int windowWidth;
    };
    for (const Case &c : {Case{"short texts fill the width", QStringLiteral("Kowalski"), 700},
                          Case{"a long name takes what the captions leave", kLongFirm, 700}}) {
        SCOPED_TRACE(c.name);
        // One row whose client name is either short or kLongFirm.
        CaptionedGrid grid(captions, {{QStringLiteral("1"), QStringLiteral("4,3000"), c.firm}}, c.windowWidth);
        wx::SetupGridView(*grid.view, true, true, false, false);
        grid.show();
        for (int column = 0; column < captions.size(); ++column)
            EXPECT_GE(grid.view->columnWidth(column), grid.captionWidth(column)) << column;
        // The columns fill the viewport exactly, with neither a gap nor a scroll.
        EXPECT_EQ(grid.columnsWidth(), grid.view->viewport()->width());
        EXPECT_GT(grid.view->columnWidth(2), grid.view->columnWidth(0));
        // Even the long name leaves the window's width unchanged.
        EXPECT_EQ(grid.window.width(), c.windowWidth);
    }
}

TEST(GridViewSetup, AWindowNarrowerThanItsCaptionsWidensAndOwnWidthsGrowToTheirCaptions)
{
    const QStringList captions = {QStringLiteral("Symbol transakcji"), QStringLiteral("Płatne przelewem"),
                                  QStringLiteral("Nazwa komputera"), QStringLiteral("Aktualny stan")};
    for (const bool autoWidth : {true, false}) {
        SCOPED_TRACE(autoWidth ? "shared widths" : "own widths");
        CaptionedGrid grid(captions, {{QStringLiteral("1/1/20261213"), QStringLiteral("Nie"), QStringLiteral("KASA1"),
                                       QStringLiteral("Otwarta")}},
                           200);
        for (int column = 0; column < captions.size(); ++column)
            grid.view->setColumnWidth(column, 40);
        wx::SetupGridView(*grid.view, autoWidth, true, false, false);
        grid.show();
        for (int column = 0; column < captions.size(); ++column)
            EXPECT_GE(grid.view->columnWidth(column), grid.captionWidth(column)) << column;
        // Every column is at least as wide as its caption and the total still fits the viewport.
        EXPECT_LE(grid.columnsWidth(), grid.view->viewport()->width());
    }
}

TEST(GridViewSetup, RowsKeepOneLineAndALongTextIsWholeInTheCellsHint)
{
    CaptionedGrid grid({QStringLiteral("Lp"), QStringLiteral("Klient")},
                       {{QStringLiteral("1"), kLongFirm}, {QStringLiteral("2"), QStringLiteral("Kowalski")},
                        {QStringLiteral("3"), QStringLiteral("Jan Kowalski\n00-001 Warszawa, Długa 1")}},
                       400);
    // A model tool tip on a cell whose text fits must survive the setup.
    grid.model.item(1, 1)->setToolTip(QStringLiteral("hint of the model"));
    wx::SetupGridView(*grid.view, true, true, false, false);
    grid.show();
    // Every row keeps the default height, including the row whose text has a line break.
    for (int row = 0; row < grid.model.rowCount(); ++row)
        EXPECT_EQ(grid.view->rowHeight(row), grid.view->verticalHeader()->defaultSectionSize()) << row;
    EXPECT_GE(grid.view->verticalHeader()->defaultSectionSize(), grid.view->fontMetrics().height());

    // Cut texts are shown whole; a text that fits shows no hint of its own.
    const auto hintAt = [&](int row, int column) {
        // Any earlier tip is hidden and awaited, so a tip left from the previous cell is never
        // read.
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        const QRect cell = grid.view->visualRect(grid.model.index(row, column));
        // A tool-tip help event at the cell's centre, in viewport and global coordinates, as
        // hovering would send it.
        QHelpEvent help(QEvent::ToolTip, cell.center(), grid.view->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid.view->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The cut long name and the two-line address show whole, the short number shows nothing, and
    // the model's own tip is kept.
    EXPECT_EQ(hintAt(0, 1), kLongFirm);
    EXPECT_EQ(hintAt(2, 1), QStringLiteral("Jan Kowalski\n00-001 Warszawa, Długa 1"));
    EXPECT_EQ(hintAt(0, 0), QString());
    EXPECT_EQ(hintAt(1, 1), QStringLiteral("hint of the model"));
}

} // namespace
