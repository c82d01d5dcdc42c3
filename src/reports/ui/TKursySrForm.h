#pragma once
// The average rates of a day: per currency the opening rate, the day's average
// purchase and sale rates, the average stock rate, the margin and the
// commissions. "Drukuj" previews the average rates report of the day through
// the printer the opener installs.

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
    // The average rates report of a day; "Drukuj" stays disabled without it.
    void SetPrinter(std::function<void(const QDate &)> print);
    db::RowSetModel &Model() { return *m_model; }

    QTableView *Grid;
    QPushButton *btnDrukuj;

private:
    Loader m_load;
    QDate m_date;
    std::function<void(const QDate &)> m_print;
    db::RowSetModel *m_model;
};

} // namespace wx::reports
