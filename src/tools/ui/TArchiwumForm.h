#pragma once
// "Obsługa archiwum": where backups go, when they are offered, which computer
// makes them and whether they are sent to the server.

#include "lib/widgets/TDefDlgForm.h"

#include <QString>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace wx::core {
class TAppParams;
}

namespace wx::tools {

class TArchiwumForm : public TDefDlgForm {
    Q_OBJECT
public:
    using FolderChooser = std::function<bool(QString &folder)>;

    TArchiwumForm(core::TAppParams &params, QString computerName, FolderChooser chooseFolder,
                  QWidget *parent = nullptr);

    QLineEdit *edBackup() const { return m_edBackup; }
    QLineEdit *edBackupPC() const { return m_edBackupPC; }
    QRadioButton *option(int index) const { return m_options[index]; }
    QCheckBox *cbTransfer() const { return m_cbTransfer; }
    QPushButton *btnSave() const { return m_btnSave; }
    QPushButton *btnThisComputer() const { return m_btnThisComputer; }
    // The backup folder's "...", which opens the folder dialog.
    QPushButton *btnBrowse() const { return m_btnBrowse; }

private:
    void save();

    core::TAppParams &m_params;
    QString m_computerName;
    FolderChooser m_chooseFolder;
    QLineEdit *m_edBackup;
    QLineEdit *m_edBackupPC;
    QRadioButton *m_options[3];
    QCheckBox *m_cbTransfer;
    QPushButton *m_btnSave;
    QPushButton *m_btnThisComputer;
    QPushButton *m_btnBrowse;
};

} // namespace wx::tools
