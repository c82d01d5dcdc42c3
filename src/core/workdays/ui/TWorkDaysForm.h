#pragma once
// The day picker "Wybierz dzień": the user picks an existing working day by year,
// month and day. The years and months come from the cached working days, the days
// of the chosen month are read when its button is pressed. Enter or a double click
// on a day takes it; the window is shown modally and lives only while it is shown.

#include "lib/base/SharedTypes.h"
#include "lib/widgets/TDefDlgForm.h"
#include "platform/db/RowSet.h"
#include "src/core/workdays/IWorkDayCalendar.h"

#include <QDate>
#include <QList>

#include <array>

class QComboBox;
class QLabel;
class QListView;
class QPushButton;

namespace wx::db {
class RowSetModel;
}

namespace wx::core {

class TWorkDaysForm : public TDefDlgForm {
    Q_OBJECT
public:
    // Loads the cached working days first when they are not loaded yet.
    explicit TWorkDaysForm(IWorkDayCalendar &calendar, QWidget *parent = nullptr);

    // The picked day; null until one is taken.
    QDate ChosenDate() const { return m_chosenDate; }
    // The year whose months the buttons show; -1 before any is chosen.
    int CurrentYear() const { return m_currentYear; }
    // The years that hold working days, oldest first, with their months.
    const QList<TWorkYear> &Years() const { return m_years; }
    // The days of the chosen month (field DATA), oldest first.
    const db::RowSet &mdDni() const;

    // Shows the months of the year at that position of the year list and opens its
    // latest month.
    void SelectYear(int index);
    // Reads the days of that month (1 to 12) of the current year.
    void MonthClick(int month);
    // Takes the day under the cursor and closes with OK; nothing when there is none.
    void OKClick();

    QComboBox *cbxYear() const { return m_cbxYear; }
    QLabel *lbYear() const { return m_lbYear; }
    // btn1 ... btn12.
    QPushButton *MonthButton(int month) const { return m_monthButtons.at(month - 1); }
    QListView *gdDni() const { return m_gdDni; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btnCancel() const { return m_btnCancel; }

protected:
    // Enter on the day list takes the day (OK is then the default button); "-"
    // and "+" are swallowed; the rest as in every dialog.
    bool FormKeyPress(QKeyEvent &event) override;

private:
    void buildYears();

    IWorkDayCalendar &m_calendar;
    QList<TWorkYear> m_years;
    int m_currentYear = -1;
    QDate m_chosenDate;

    QComboBox *m_cbxYear;
    QLabel *m_lbYear;
    std::array<QPushButton *, 12> m_monthButtons{};
    QListView *m_gdDni;
    db::RowSetModel *m_days;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
};

} // namespace wx::core
