#pragma once
// The average rates of a day: per currency the opening rate, the day's average
// purchase and sale rates, the average stock rate, the margin and the
// commissions. Its printout comes with the average rates report.

#include "platform/db/RowSet.h"

#include <QDate>
#include <QDialog>

#include <functional>

class QPushButton;
class QTableView;

namespace wx::db {
class RowSetModel;
}

namespace wx::reports {

class TKursySrForm : public QDialog {
    Q_OBJECT
public:
    using Loader = std::function<db::RowSet(const QDate &)>;
    TKursySrForm(Loader load, const QDate &date, QWidget *parent = nullptr);

    void Refresh();
    db::RowSetModel &Model() { return *m_model; }

    QTableView *Grid;
    QPushButton *btnDrukuj;

private:
    Loader m_load;
    QDate m_date;
    db::RowSetModel *m_model;
};

} // namespace wx::reports
