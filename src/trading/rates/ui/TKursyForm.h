#pragma once
// The rate window "Tabela kursów z dnia ...": the rate table of the shown
// working day, edited in the grid, sent out with F8 ("F8 &Tablica") and printed
// ("&Wydruk"). Setting 69 chooses the banded view (banknotes, coins, change)
// over the plain one; setting 109 shows the wholesale rates in the plain view.
// In a read-only database nothing can be edited and F8 is off.
//
// The grid layout of each view is kept in the window's own ini file. The second
// page shows and downloads the NBP fixing tables (NbpTablePage).
//
// Opened by the main window:
//
//     trading::TKursyForm form(calendar, database, params, exportHandler, this);
//     form.exec();

#include "src/core/workdays/ui/TMDIForm.h"
#include "src/trading/rates/RatesDistribution.h"
#include "src/trading/rates/TKursySource.h"

class QAction;
class QPushButton;
class QTabWidget;
class QTableView;

namespace wx::core {
class IDatabase;
class IExportHandler;
class TAppParams;
}

namespace wx::trading {

class INbpDownloads;
class KursyGridModel;
class NbpTablePage;
class RateEditDelegate;

class TKursyForm : public core::TMDIForm {
    Q_OBJECT
public:
    TKursyForm(core::IWorkDayCalendar &calendar, core::IDatabase &database, core::TAppParams &params,
               core::IExportHandler &exportHandler, QWidget *parent = nullptr);
    ~TKursyForm() override;

    // F8: posts the rate being typed and sends the rates out (RatesDistribution),
    // then tells what the run asks to be told (the text board file written).
    void acDisplayExecute();
    // "&Wydruk": the shown day's rate table on the report printer.
    void acWydrukTabeliExecute();

    // Where F8's information texts go; the status bar unless set.
    void SetInfoWindow(RatesDistribution::InfoWindow window) { m_infoWindow = std::move(window); }
    // F8 publishes the rates through it when setting 110 is on.
    void SetRateLink(std::function<int()> sendRatesToServer) { m_sendRatesToServer = std::move(sendRatesToServer); }

    // The downloads of the NBP page; its buttons stay off without them.
    void SetNbpDownloads(INbpDownloads *downloads);
    NbpTablePage *NbpPage() const { return m_nbpPage; }

    TKursySource &Source() { return m_source; }
    KursyGridModel *Model() const { return m_model; }
    QTableView *Grid() const { return m_grid; }
    bool IsBanded() const { return m_banded; }
    QTabWidget *Pages() const { return m_pages; }
    QAction *acDisplay() const { return m_acDisplay; }
    QAction *acWydrukTabeli() const { return m_acWydrukTabeli; }
    QPushButton *btnDisplay() const { return m_btnDisplay; }
    QPushButton *btnWydruk() const { return m_btnWydruk; }

protected:
    void RefreshData(bool force) override;
    // Activating the window focuses the grid.
    void showEvent(QShowEvent *event) override;

private:
    void buildGrid();
    QString gridSection() const;
    void restoreGridLayout();
    void storeGridLayout() const;

    core::IDatabase &m_database;
    core::TAppParams &m_params;
    core::IExportHandler &m_exportHandler;
    TKursySource m_source;
    RatesDistribution::InfoWindow m_infoWindow;
    std::function<int()> m_sendRatesToServer;
    bool m_banded;

    QTabWidget *m_pages;
    QTableView *m_grid;
    KursyGridModel *m_model = nullptr;
    QList<RateEditDelegate *> m_delegates;
    QAction *m_acDisplay;
    QAction *m_acWydrukTabeli;
    QPushButton *m_btnDisplay;
    QPushButton *m_btnWydruk;
    NbpTablePage *m_nbpPage;
};

} // namespace wx::trading
