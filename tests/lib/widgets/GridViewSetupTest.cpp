#include "lib/widgets/GridViewSetup.h"
#include "support/ModalWindows.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with a grid of named rows; it records the keys that reach it.
class GridWindow : public QObject {
public:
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
        window.installEventFilter(this);
        window.resize(400, 300);
        window.show();
        view->setFocus();
        if (!rows.isEmpty())
            view->setCurrentIndex(model.index(0, 0));
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keysReachingWindow << static_cast<QKeyEvent *>(event)->text();
        return false;
    }

    QStandardItemModel model;
    QWidget window;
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
        view.setTabKeyNavigation(true);
        wx::SetupGridView(view, c.autoWidth, c.readOnly, false, true);

        EXPECT_EQ(view.horizontalHeader()->sectionResizeMode(0),
                  c.autoWidth ? QHeaderView::Stretch : QHeaderView::Interactive);
        EXPECT_EQ(view.verticalHeader()->sectionResizeMode(0),
                  c.autoWidth ? QHeaderView::ResizeToContents : QHeaderView::Interactive);
        EXPECT_EQ(view.editTriggers() == QAbstractItemView::NoEditTriggers, c.readOnly);
        EXPECT_EQ(bool(view.editTriggers() & QAbstractItemView::AnyKeyPressed), !c.readOnly);
        EXPECT_FALSE(view.tabKeyNavigation());
        for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
            EXPECT_EQ(view.palette().color(QPalette::Inactive, role), view.palette().color(QPalette::Active, role));
    }
}

TEST(GridViewSetup, EnterMovesToTheNextCellAndOnToTheNextRowWhenAsked)
{
    GridWindow w({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    wx::SetupGridView(*w.view, true, true, true, true);

    const std::pair<int, int> path[] = {{0, 1}, {1, 0}, {1, 1}, {1, 1}};
    for (const auto &[row, column] : path) {
        pressKey(w.view, Qt::Key_Return);
        EXPECT_EQ(w.view->currentIndex(), w.model.index(row, column));
    }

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
    EXPECT_NE(plain.view->viewport()->grab().toImage(), setUp.view->viewport()->grab().toImage());

    GridWindow filled({QStringLiteral("Alfa")});
    const QImage before = filled.view->viewport()->grab().toImage();
    wx::SetupGridView(*filled.view, false, true, false, true);
    filled.view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    EXPECT_EQ(filled.view->viewport()->grab().toImage(), before);
}

TEST(GridViewSetup, AGridCanNameItsEmptinessInItsOwnWords)
{
    GridWindow plain({});
    EXPECT_EQ(wx::GridEmptyText(*plain.view), QString());
    wx::SetGridEmptyText(*plain.view, QStringLiteral("<brak>")); // not set up: nothing to change
    EXPECT_EQ(wx::GridEmptyText(*plain.view), QString());

    GridWindow standard({});
    GridWindow own({});
    wx::SetupGridView(*standard.view, true, true, false, true);
    wx::SetupGridView(*own.view, true, true, false, true);
    EXPECT_EQ(wx::GridEmptyText(*standard.view), wx::kEmptyGridText);
    wx::SetGridEmptyText(*own.view, QStringLiteral("<brak infromacji>"));
    EXPECT_EQ(wx::GridEmptyText(*own.view), QStringLiteral("<brak infromacji>"));
    EXPECT_NE(standard.view->viewport()->grab().toImage(), own.view->viewport()->grab().toImage());

    // Setting the grid up again keeps its own text.
    wx::SetupGridView(*own.view, false, true, false, true);
    EXPECT_EQ(wx::GridEmptyText(*own.view), QStringLiteral("<brak infromacji>"));
}

} // namespace
