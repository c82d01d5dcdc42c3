#pragma once
// The currency list "Waluty": the currencies and gold items grouped by kind,
// with adding, changing, deleting (or flagging as deleted), restoring, the
// denominations of a currency, the numbers of decimals edited in the grid and
// the import from a database of the older generation. The work is done by
// WalutyAdapter; this window shows the list and follows the focused row.
// Its placement and grid layout are restored on creation and kept on
// destruction.

#include "lib/widgets/TDefDlgForm.h"
#include "src/core/connection/TDMW10Import.h"
#include "src/trading/currencies/WalutyAdapter.h"

class QAction;
class QPushButton;
class QTableView;
class QToolButton;

namespace wx::trading {

class WalutyGridModel;

class TWalutyForm : public TDefDlgForm {
    Q_OBJECT
public:
    // `workDate` gives the open working day. `w10Connector` opens the older
    // database for the import; without one the connection dialog asks.
    TWalutyForm(core::IDatabase &database, core::IStorageInterface &storage, WalutyAdapter::DateSource workDate,
                QWidget *parent = nullptr, WalutyAdapter::DateSource today = &QDate::currentDate,
                core::TDMW10Import::Connector w10Connector = {});
    ~TWalutyForm() override;

    // The symbol of the focused currency; empty when a group row or nothing is focused.
    QString FocusedCurrency() const;
    void FocusCurrency(const QString &currency);

    // "&Dodaj": the edit dialog in insert mode; a new currency on OK.
    void AddClick();
    // "&Zmień" and double click: the focused currency in the edit dialog.
    void ChangeClick();
    // "&Usuń": deletes or flags the focused currency.
    void DeleteClick();
    // "&Przywróć": a flagged currency is valid again from the working date.
    void RestoreClick();
    // "&Nominały": the denominations of the focused currency.
    void NominalsClick();
    // "Import z W10": currencies of an older database that are missing here.
    void ImportW10Click();

    WalutyAdapter &Adapter() { return m_adapter; }
    WalutyGridModel *Model() const { return m_model; }
    QTableView *gdWaluty2View() const { return m_grid; }
    QPushButton *btnDodaj() const { return m_btnDodaj; }
    QPushButton *btnZmien() const { return m_btnZmien; }
    QPushButton *btnUsun() const { return m_btnUsun; }
    QPushButton *btnPrzywroc() const { return m_btnPrzywroc; }
    QPushButton *btnNominaly() const { return m_btnNominaly; }
    QToolButton *btnImport() const { return m_btnImport; }
    QAction *actImportNBP() const { return m_actImportNBP; }
    QAction *actImportW10() const { return m_actImportW10; }

private:
    // Shows the adapter's list again and focuses the currency (the first row
    // when it is gone).
    void reload(const QString &focus);
    // "&Przywróć" and "&Nominały" follow the focused row and are off while a
    // cell is being edited.
    void updateButtons();
    void restoreGridLayout();
    void storeGridLayout() const;

    core::IDatabase &m_database;
    core::IStorageInterface &m_storage;
    core::TDMW10Import::Connector m_w10Connector;
    WalutyAdapter m_adapter;
    bool m_editing = false;

    WalutyGridModel *m_model;
    QTableView *m_grid;
    QPushButton *m_btnDodaj;
    QPushButton *m_btnZmien;
    QPushButton *m_btnUsun;
    QPushButton *m_btnPrzywroc;
    QPushButton *m_btnNominaly;
    QToolButton *m_btnImport;
    QAction *m_actImportNBP;
    QAction *m_actImportW10;
};

} // namespace wx::trading
