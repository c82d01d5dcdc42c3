#pragma once
// The average rates of a working day: per currency the opening rate, the day's
// average purchase and sale rates, the average stock rate, the margin and the
// commissions. A day-bound window: it opens on the working date and moves
// between working days with its date bar. "Drukuj" previews the average rates
// report of the shown day through the printer the opener gives.

#include "platform/db/RowSet.h"
#include "src/core/workdays/ui/TMDIForm.h"

#include <QDate>

#include <functional>

class QPushButton;
class QTableView;

namespace wx::db {
class RowSetModel;
}

namespace wx::reports {

class TKursySrForm : public core::TMDIForm {
    Q_OBJECT
public:
    // Reads the rows of a day, each time in a fresh read transaction.
    using Loader = std::function<db::RowSet(const QDate &)>;
    // Prints the average rates report of a day.
    using Printer = std::function<void(const QDate &)>;
    TKursySrForm(core::IWorkDayCalendar &calendar, Loader load, Printer print, QWidget *parent = nullptr);

    db::RowSetModel &Model() { return *m_model; }

    QTableView *Grid;
    QPushButton *btnDrukuj;

protected:
    void RefreshData(bool force) override;
    void showEvent(QShowEvent *event) override;

private:
    Loader m_load;
    Printer m_print;
    db::RowSetModel *m_model;
};

} // namespace wx::reports
