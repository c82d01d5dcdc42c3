#pragma once
// "Rozliczenia kasjera": one desk's day checked against what was counted. The
// desk's state per currency (opening and counted state editable), the day's
// transfers of the desk and the summary of all desks against the office's
// stock; the opening states taken again (F4), the turnovers recomputed
// ("Aktualizacja"), money counted by denominations (F5) and transfers to
// other desks (F6).
//
// An edited row is stored with F8, and also when the cashier leaves it (another
// row, day or desk, or an action that reads the row again); closing the window
// over an edit asks whether to store it. Esc drops the edit.

#include "src/cash/DeskSettlementData.h"
#include "src/cash/ui/CashWindowContext.h"
#include "src/core/workdays/ui/TMDIForm.h"

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolButton;

namespace wx::db {
class RowSetModel;
}

namespace wx::cash {

class DeskStockModel;

class TRozliczeniaKasjeraForm : public core::TMDIForm {
    Q_OBJECT
public:
    explicit TRozliczeniaKasjeraForm(const CashWindowContext &context, QWidget *parent = nullptr);
    ~TRozliczeniaKasjeraForm() override;

    // The chosen desk.
    int Desk() const { return m_desk; }
    void SetDesk(int desk);

    void acBOExecute();
    void acTransferExecute();
    void acLicznikNominalowExecute();
    void AktualizacjaExecute();
    void AktualizacjaKasyExecute();
    void SaveRowExecute();
    void CancelEditExecute();
    void PodsumujClick();

    QComboBox *lcxKasy() const { return m_lcxKasy; }
    QComboBox *lcxKasjer() const { return m_lcxKasjer; }
    QTabWidget *Pages() const { return m_pages; }
    QTableView *gridStany() const { return m_gridStany; }
    QTableView *gridTransfery() const { return m_gridTransfery; }
    QTableWidget *gridSummary() const { return m_gridSummary; }
    DeskStockModel *Stock() const { return m_stock; }
    db::RowSetModel *Transfers() const { return m_transfers; }
    QLabel *lbSummary() const { return m_lbSummary; }
    QLabel *lbTransfersTotal() const { return m_lbTransfersTotal; }
    QCheckBox *cbAutoRefreshSummary() const { return m_cbAutoRefreshSummary; }
    QWidget *EditPanel() const { return m_editPanel; }
    QMenu *PopupMenu() const { return m_popup; }
    QAction *acBO() const { return m_acBO; }
    QAction *acTransfer() const { return m_acTransfer; }
    QAction *acLicznikNominalow() const { return m_acLicznikNominalow; }
    QAction *acAktualizacja() const { return m_acAktualizacja; }
    QPushButton *btnRecalc() const { return m_btnRecalc; }
    QAction *acAktualizacjaKasy() const { return m_acAktualizacjaKasy; }

    // Wide enough for all the state's columns.
    QSize sizeHint() const override;
    // "Zamknij" over an edit not yet stored asks whether to store it.
    void reject() override;

protected:
    void RefreshData(bool force) override;
    bool FormKeyPress(QKeyEvent &event) override;

private:
    // Stores the edited row, if any (an open cell editor's text first); false
    // only when another workstation held the row, which the cashier is told of
    // (the edit stays).
    bool postPendingEdit();
    // After a recalculation of the desk's rows: the refusal told, else the rows shown again.
    void recalculated(const std::optional<QString> &refusal);
    void commitOpenEditor();
    bool editing() const;
    void fitStockColumns();
    void reloadStock();
    void updateActions();
    std::optional<int> focusedStockRow() const;
    QString focusedCurrency() const;
    void afterChange();

    CashWindowContext m_context;
    DeskSettlementData m_data;
    int m_desk = 0;
    std::optional<DeskDay> m_day;

    QComboBox *m_lcxKasy;
    QComboBox *m_lcxKasjer;
    QPushButton *m_btnPokaz;
    QToolButton *m_btnMenu;
    QPushButton *m_btnRecalc;
    QTabWidget *m_pages;
    QTableView *m_gridStany;
    QTableView *m_gridTransfery;
    QTableWidget *m_gridSummary;
    DeskStockModel *m_stock;
    db::RowSetModel *m_transfers;
    QLabel *m_lbTransfersTotal;
    QLabel *m_lbSummary;
    QCheckBox *m_cbAutoRefreshSummary;
    QPushButton *m_btnPodsumuj;
    QWidget *m_editPanel;
    QMenu *m_popup;

    QAction *m_acBO;
    QAction *m_acTransfer;
    QAction *m_acLicznikNominalow;
    QAction *m_acAktualizacja;
    QAction *m_acAktualizacjaKasy;
    QAction *m_acZapisz;
    QAction *m_acPrzerwij;
};

} // namespace wx::cash
