#pragma once
// "Tabele kursów NBP": the stored fixing tables of every source. The list of
// table dates (newest first) on the left; the table of the chosen date
// ("Waluta", "Cena za szt.", "Kurs średni") on the right under "Tabela z dnia
// ..."; the download buttons, after which the list is read again; "Zamknij".
//
//     trading::TNbpTablesForm form(database, &downloader, mainWindow);
//     form.exec();

#include "lib/widgets/TDefDlgForm.h"
#include "src/trading/rates/nbp/NbpFixingTables.h"

class QLabel;
class QPushButton;
class QTableView;

namespace wx::db {
class RowSetModel;
}

namespace wx::trading {

class INbpDownloads;
class NbpDownloadPanel;

class TNbpTablesForm : public TDefDlgForm {
    Q_OBJECT
public:
    // Without downloads the download buttons stay off.
    TNbpTablesForm(core::IDatabase &database, INbpDownloads *downloads, QWidget *parent = nullptr);
    ~TNbpTablesForm() override;

    // Reads the list of dates again and shows the first (newest) table.
    void ReopenDates();

    QTableView *gdDates() const { return m_gdDates; }
    QTableView *gdTable() const { return m_gdTable; }
    db::RowSetModel *DatesModel() const { return m_dates; }
    db::RowSetModel *TableModel() const { return m_table; }
    QLabel *lbTitle() const { return m_lbTitle; }
    NbpDownloadPanel *Panel() const { return m_panel; }
    QPushButton *btnZamknij() const { return m_btnZamknij; }

private:
    // The table of the date in the list's current row.
    void showTableOfCurrentDate();

    NbpFixingTables m_tables;
    QTableView *m_gdDates;
    QTableView *m_gdTable;
    db::RowSetModel *m_dates;
    db::RowSetModel *m_table;
    QLabel *m_lbTitle;
    NbpDownloadPanel *m_panel;
    QPushButton *m_btnZamknij;
};

} // namespace wx::trading
