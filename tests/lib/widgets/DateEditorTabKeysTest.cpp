// Tab and Shift+Tab leave a date editor for the next and previous field, the
// arrows still reach its year, month and day, and an editor a grid opened on a
// cell keeps the grid's own Tab. The application of every test sets this up
// as the program's does.
#include "support/ModalWindows.h"

#include <QApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Holds a window of four fields stacked in the order before, date, date-and-time, after; that
// order is the focus chain the Tab tests expect, so reordering the list in SetUp changes which
// field counts as next or previous.
class DateEditorTabKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Adding each field to this layout makes the window their parent, so the fields created
        // with new below are deleted with the window.
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *field : std::initializer_list<QWidget *>{before, date, dateTime, after})
            layout->addWidget(field);
        // Fixed display formats keep the sections predictable: section 0 is the year, which the
        // arrow test relies on when it counts characters to the month.
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date->setDate(kBirth);
        dateTime->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
        dateTime->setDateTime(QDateTime(kBirth, QTime(10, 30)));
        // The window is shown, activated and its events processed so that setFocus and the key
        // presses in the tests act on an active window.
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }
    QWidget *focused() const { return window.focusWidget(); }

    const QDate kBirth{1944, 5, 14};
    QWidget window;
    QLineEdit *before = new QLineEdit;
    QDateEdit *date = new QDateEdit;
    QDateTimeEdit *dateTime = new QDateTimeEdit;
    QLineEdit *after = new QLineEdit;
};

// Each editor is tried from its first and second section, so Tab must leave the editor instead of
// stepping to its next section; the value is compared at the end to show no key changed a section
// on the way out.
TEST_F(DateEditorTabKeysTest, TabAndShiftTabLeaveTheEditorFromAnySection)
{
    const struct {
        const char *what;
        QDateTimeEdit *editor;
        QWidget *previous;
        QWidget *next;
    } editors[] = {{"date", date, before, dateTime}, {"date and time", dateTime, date, after}};
    for (const auto &e : editors) {
        for (const int section : {0, 1}) {
            SCOPED_TRACE(std::string(e.what) + ", section " + std::to_string(section));
            const QDateTime value = e.editor->dateTime();
            e.editor->setFocus();
            e.editor->setCurrentSectionIndex(section);
            pressKey(&window, Qt::Key_Tab);
            EXPECT_EQ(focused(), e.next);
            e.editor->setFocus();
            e.editor->setCurrentSectionIndex(section);
            // Both Key_Backtab with Shift and Key_Tab with Shift are sent, since either may reach
            // a widget for Shift+Tab, and each must go back to the previous field.
            pressKey(&window, Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(focused(), e.previous);
            e.editor->setFocus();
            e.editor->setCurrentSectionIndex(section);
            pressKey(&window, Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(focused(), e.previous);
            EXPECT_EQ(e.editor->dateTime(), value);
        }
    }
}

// Up on section 0 adds a year, turning 1944-05-14 into 1945-05-14; after the Right presses Up adds
// a month, 05 becoming 06, and the focus must stay in the editor.
TEST_F(DateEditorTabKeysTest, TheArrowsReachTheSections)
{
    date->setFocus();
    date->setCurrentSectionIndex(0);
    pressKey(&window, Qt::Key_Up);
    EXPECT_EQ(date->date(), QDate(1945, 5, 14));
    // Past the year's four digits and the dash: the month.
    for (int step = 0; step < 5; ++step)
        pressKey(&window, Qt::Key_Right);
    pressKey(&window, Qt::Key_Up);
    EXPECT_EQ(date->date(), QDate(1945, 6, 14));
    EXPECT_EQ(focused(), date);
}

// Not a fixture test: a one-row grid with a date cell and a text cell, where Tab in the date
// cell's editor must move the grid to column 1 rather than be kept by the editor.
TEST(DateEditorTabKeys, AnEditorOfAGridCellKeepsTheGridsTab)
{
    QTableWidget grid(1, 2);
    auto *day = new QTableWidgetItem;
    day->setData(Qt::EditRole, QDate(2026, 12, 13));
    grid.setItem(0, 0, day);
    grid.setItem(0, 1, new QTableWidgetItem(QStringLiteral("PLN")));
    grid.show();
    grid.activateWindow();
    QApplication::processEvents();
    grid.setCurrentCell(0, 0);
    grid.editItem(day);
    // The editor for a QDate value is looked up as any QDateTimeEdit among the viewport's
    // children, which also matches a QDateEdit.
    auto *editor = grid.viewport()->findChild<QDateTimeEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QApplication::processEvents();

    pressKey(&grid, Qt::Key_Tab);
    EXPECT_EQ(grid.currentColumn(), 1);
    // The cell still holds its date, so leaving it with Tab committed no change.
    EXPECT_EQ(day->data(Qt::EditRole).toDate(), QDate(2026, 12, 13));
}

} // namespace
