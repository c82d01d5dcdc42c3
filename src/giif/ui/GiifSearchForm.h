#pragma once
// Picks a registered GIIF person: every row of GIIF_FIZYCZNA
// (TGiifFizycznaSearchForm, "Wyszukiwanie osób fizycznych") or GIIF_PRAWNA
// (TGiifPrawnaSearchForm, "Szukanie firmy") in a grid with a filter over every
// column; "&Wybierz" takes the current row while the list is not empty.

#include "lib/widgets/TDefDlgForm.h"
#include "platform/db/Row.h"

#include <optional>

class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace wx::core {
class IDatabase;
}

namespace wx::giif {

class GiifSearchForm : public TDefDlgForm {
    Q_OBJECT
public:
    // The row chosen with "&Wybierz"; none before.
    const std::optional<db::Row> &Chosen() const { return m_chosen; }

    QLineEdit *edFilter() const { return m_edFilter; }
    QTableView *grid() const { return m_grid; }
    QPushButton *btnChoose() const { return m_btnChoose; }

protected:
    GiifSearchForm(core::IDatabase &database, const QString &caption, const QString &sql, QWidget *parent);

private:
    void choose();
    void updateChoose();

    QList<db::Row> m_rows;
    std::optional<db::Row> m_chosen;
    QStandardItemModel *m_model;
    QSortFilterProxyModel *m_filter;
    QLineEdit *m_edFilter;
    QTableView *m_grid;
    QPushButton *m_btnChoose;
};

class TGiifFizycznaSearchForm : public GiifSearchForm {
    Q_OBJECT
public:
    explicit TGiifFizycznaSearchForm(core::IDatabase &database, QWidget *parent = nullptr);
};

class TGiifPrawnaSearchForm : public GiifSearchForm {
    Q_OBJECT
public:
    explicit TGiifPrawnaSearchForm(core::IDatabase &database, QWidget *parent = nullptr);
};

} // namespace wx::giif
