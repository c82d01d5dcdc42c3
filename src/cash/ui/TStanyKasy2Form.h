#pragma once
// The cash state window "Stan kasy z dnia ...": for one working day the
// office's state per currency, the PLN cash book (KP and KW documents) and the
// currency deposits and withdrawals with their settlements. From it the cashier
// issues KP and KW documents, changes a document's description, deletes a
// document and exports one as JSON.
//
// The document preview, the stocktaking report and the cash state report come
// with the reports: their actions are shown disabled until then.

#include "src/cash/CashStateData.h"
#include "src/cash/TStanWaluty.h"
#include "src/cash/TStanyViewModel.h"
#include "src/cash/ui/CashWindowContext.h"
#include "src/core/workdays/ui/TMDIForm.h"
#include "src/data/TKasaDb.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTableView;

namespace wx::db {
class RowSetModel;
}

namespace wx::cash {

class TStanWalutyFrame;

class TStanyKasy2Form : public core::TMDIForm {
    Q_OBJECT
public:
    explicit TStanyKasy2Form(const CashWindowContext &context, QWidget *parent = nullptr);
    ~TStanyKasy2Form() override;

    // Page 3, the entry window for a KP (1) or KW (2) of the window's date, then a refresh.
    void NewDocument(std::int16_t kind);
    void acChangeTextExecute();
    void acUndoPLNExecute();
    // Previews the focused cash document.
    void acKPKWWydrukExecute();
    void ExportJsonExecute();

    QTabWidget *Pages() const { return m_pages; }
    QTableView *gridStany() const { return m_gridStany; }
    QTableView *gridObroty() const { return m_gridObroty; }
    QTableView *gridKasa() const { return m_gridKasa; }
    QTableView *gridRozliczenia() const { return m_gridRozliczenia; }
    QTableView *gridRozliczenia2() const { return m_gridRozliczenia2; }
    db::RowSetModel *Stany() const { return m_stany; }
    db::RowSetModel *Kasa() const { return m_kasa; }
    db::RowSetModel *Rozliczenia() const { return m_rozliczenia; }
    TStanWalutyFrame *frmStany() const { return m_frmStany; }
    const TStanWaluty &Holder() const { return m_holder; }
    QLabel *lbKasaFooter() const { return m_lbKasaFooter; }
    QMenu *PopupMenu() const { return m_popup; }

    QAction *acKP() const { return m_acKP; }
    QAction *acKW() const { return m_acKW; }
    QAction *acChangeText() const { return m_acChangeText; }
    QAction *acUndoPLN() const { return m_acUndoPLN; }
    QAction *acKPKWWydruk() const { return m_acKPKWWydruk; }
    QAction *acRemanent() const { return m_acRemanent; }
    QAction *actRaportStanKasy() const { return m_actRaportStanKasy; }
    QAction *actPopupMenu() const { return m_actPopupMenu; }
    QAction *acExportJson() const { return m_acExportJson; }

protected:
    void RefreshData(bool force) override;
    bool FormKeyPress(QKeyEvent &event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pageChanged(int page);
    void openCashBook();
    void updateDocumentActions();
    void stockRowChanged();
    void settlementRowChanged();
    void fitTurnoverColumns();
    std::optional<int> focusedKasaRow() const;
    // The cash book's first row of this workstation's desk; 0 when it has none.
    int firstOfThisDesk() const;

    CashWindowContext m_context;
    CashStateData m_data;
    data::TKasaDb m_kasaDb;
    TStanyViewModel m_viewModel;
    TStanWaluty m_holder;
    QDate m_kasaDate;

    QTabWidget *m_pages;
    QTableView *m_gridStany;
    QTableView *m_gridObroty;
    QTableView *m_gridKasa;
    QTableView *m_gridRozliczenia;
    QTableView *m_gridRozliczenia2;
    db::RowSetModel *m_stany;
    db::RowSetModel *m_obroty;
    db::RowSetModel *m_kasa;
    db::RowSetModel *m_rozliczenia;
    db::RowSetModel *m_rozliczenia2;
    TStanWalutyFrame *m_frmStany;
    QLabel *m_lbStanyFooter;
    QLabel *m_lbKasaFooter;
    QMenu *m_popup;

    QAction *m_acKP;
    QAction *m_acKW;
    QAction *m_acChangeText;
    QAction *m_acUndoPLN;
    QAction *m_acKPKWWydruk;
    QAction *m_acRemanent;
    QAction *m_actRaportStanKasy;
    QAction *m_actPopupMenu;
    QAction *m_acExportJson;
};

} // namespace wx::cash
