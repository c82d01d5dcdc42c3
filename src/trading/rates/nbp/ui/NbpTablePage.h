#pragma once
// The rate window's page "&2. Kursy walut z NBP": the NBP table of the date
// chosen in "Wybierz datę tabeli:" ("Data tabeli", "Waluta", "Kurs średni") and
// the download buttons. After a download the page shows the date the button
// names, or for the current table the newest date it stored, read again.

#include "src/trading/rates/nbp/NbpFixingTables.h"

#include <QWidget>

class QDateEdit;
class QTableView;

namespace wx::db {
class RowSetModel;
}

namespace wx::trading {

class INbpDownloads;
class NbpDownloadPanel;

class NbpTablePage : public QWidget {
    Q_OBJECT
public:
    NbpTablePage(core::IDatabase &database, const QDate &date, QWidget *parent = nullptr);

    void SetDownloads(INbpDownloads *downloads);
    // Reads the shown date's table again.
    void Reload();

    QDateEdit *edNBPTabDate() const { return m_edDate; }
    QTableView *Grid() const { return m_grid; }
    db::RowSetModel *Model() const { return m_model; }
    NbpDownloadPanel *Panel() const { return m_panel; }

private:
    void showDate(const QDate &date);

    NbpFixingTables m_tables;
    INbpDownloads *m_downloads = nullptr;
    QDateEdit *m_edDate;
    QTableView *m_grid;
    db::RowSetModel *m_model;
    NbpDownloadPanel *m_panel;
};

} // namespace wx::trading
