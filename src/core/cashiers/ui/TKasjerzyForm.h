#pragma once
// The cashier list "Kasjerzy": every cashier but the administrator, with adding,
// changing, removing (or blocking) and the rights window. The rules live in
// KasjerzyAdapter; this window shows the list and follows the selected row.
//
// The main window opens it modally:
//     TKasjerzyForm form(database, params, rights, this);
//     form.exec();

#include "lib/widgets/TDefDlgForm.h"
#include "src/core/cashiers/KasjerzyAdapter.h"

class QPushButton;
class QTableView;

namespace wx::core {

class KasjerzyGridModel;

class TKasjerzyForm : public TDefDlgForm {
    Q_OBJECT
public:
    TKasjerzyForm(IDatabase &database, const TAppParams &params, IAccessRights &rights, QWidget *parent = nullptr);
    ~TKasjerzyForm() override;

    // The selected cashier's id; -1 when the list is empty.
    int SelectedId() const;
    void SelectCashier(int cashierId);

    // "&Dodaj".
    void btnNewClick();
    // "&Zmień".
    void btnEditClick();
    // "&Usuń".
    void btnDeleteClick();
    // "Uprawnienia".
    void btnKeysClick();

    KasjerzyAdapter &Adapter() { return m_adapter; }
    KasjerzyGridModel *Model() const { return m_model; }
    QTableView *grid() const { return m_grid; }
    QPushButton *btnNew() const { return m_btnNew; }
    QPushButton *btnDelete() const { return m_btnDelete; }
    QPushButton *btnEdit() const { return m_btnEdit; }
    QPushButton *btnKeys() const { return m_btnKeys; }
    QPushButton *btnClose() const { return m_btnClose; }

private:
    // Reads the list again and selects the cashier (the first row when gone).
    void reload(int focus);

    IAccessRights &m_rights;
    KasjerzyAdapter m_adapter;
    KasjerzyGridModel *m_model;
    QTableView *m_grid;
    QPushButton *m_btnNew;
    QPushButton *m_btnDelete;
    QPushButton *m_btnEdit;
    QPushButton *m_btnKeys;
    QPushButton *m_btnClose;
};

} // namespace wx::core
