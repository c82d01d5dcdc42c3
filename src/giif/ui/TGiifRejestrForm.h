#pragma once
// "Rejestr GIIF": the active transactions of a year that carry a GIIF person,
// with their lines; "Export pliku" writes the selected one as the authority's
// XML files, "Strona GIIF" opens the authority's portal. The obligated
// institution's identifier and NIP are edited here (right 6 only) and stored
// before an export and on closing, so the export writes what the window shows.
//
// The export asks for the identifier first when it is empty, and tells the
// cashier where its files went or why it failed, whether or not the folder is
// opened afterwards.

#include "lib/widgets/TDefDlgForm.h"
#include "src/giif/TGiifRejestrModel.h"

#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace wx::core {
class IDatabase;
class TAppParams;
} // namespace wx::core

namespace wx::giif {

class TGiifRejestrForm : public TDefDlgForm {
    Q_OBJECT
public:
    // Writes the transaction of the link number; the files written. Empty when
    // the program has no GIIF export.
    using ExportTransaction = std::function<QStringList(qint64 linkId)>;
    using OpenUrl = std::function<void(const QUrl &url)>;

    TGiifRejestrForm(core::IDatabase &database, core::TAppParams &params, bool mayChangeSettings,
                     ExportTransaction exportTransaction, QWidget *parent = nullptr);
    ~TGiifRejestrForm() override;

    // The browser and the file manager; the default opens them through the desktop.
    void SetUrlOpener(OpenUrl openUrl) { m_openUrl = std::move(openUrl); }

    QComboBox *cbxRok() const { return m_cbxRok; }
    QTableView *grdRejestr() const { return m_grdRejestr; }
    QTableView *grdPozycje() const { return m_grdPozycje; }
    QLineEdit *edIdentyfikator() const { return m_edIdentyfikator; }
    QLineEdit *edNip() const { return m_edNip; }
    QLabel *lbNipError() const { return m_lbNipError; }
    QPushButton *btnExport() const { return m_btnExport; }
    QPushButton *btnStronaGiif() const { return m_btnStronaGiif; }
    QCheckBox *cbOpenFolder() const { return m_cbOpenFolder; }

    // The authority's portal.
    static QUrl PortalUrl();

protected:
    void done(int result) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void yearChosen();
    void showLines();
    void nipEdited();
    void exportFile();
    // False (after saying so) while the identifier is empty.
    bool identifierGiven();
    // The identifier and NIP shown into the settings (with right 6); false when
    // their save was refused (told, with `whatNow` added).
    bool storeSettings(const QString &whatNow);
    int selectedRow() const;

    core::TAppParams &m_params;
    const bool m_mayChangeSettings;
    ExportTransaction m_export;
    OpenUrl m_openUrl;
    std::unique_ptr<TGiifRejestrModel> m_model;
    bool m_shown = false;
    QComboBox *m_cbxRok;
    QStandardItemModel *m_entries;
    QStandardItemModel *m_lines;
    QTableView *m_grdRejestr;
    QTableView *m_grdPozycje;
    QLineEdit *m_edIdentyfikator;
    QLineEdit *m_edNip;
    QLabel *m_lbNipError;
    QPushButton *m_btnExport;
    QPushButton *m_btnStronaGiif;
    QCheckBox *m_cbOpenFolder;
};

} // namespace wx::giif
