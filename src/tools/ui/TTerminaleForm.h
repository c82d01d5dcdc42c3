#pragma once
// "Lista stanowisk kasowych": the workstations with their desks; removes the
// rows of desks that were never used.

#include "lib/widgets/TDefDlgForm.h"

#include <QString>

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace wx::core {
class IDatabase;
}

namespace wx::tools {

class TTerminaleForm : public TDefDlgForm {
    Q_OBJECT
public:
    TTerminaleForm(core::IDatabase &database, QString computerName, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    QStandardItemModel *model() const { return m_model; }
    QPushButton *btnRemoveUnused() const { return m_btnRemoveUnused; }

protected:
    bool FormKeyPress(QKeyEvent &event) override;

private:
    void reload();
    void removeUnused();

    core::IDatabase &m_database;
    QString m_computerName;
    QStandardItemModel *m_model;
    QTableView *m_grid;
    QPushButton *m_btnRemoveUnused;
};

} // namespace wx::tools
