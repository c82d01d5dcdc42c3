#pragma once
// "Ustawienia lokalne": this workstation's desk number, cash window, last
// operation view, font size and data-exchange identifier.

#include "src/core/options/SettingsDraft.h"
#include "src/core/options/SettingsWindowContext.h"
#include "src/core/options/ui/DraftControls.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace wx::core {

class TAppConfigForm : public QDialog {
    Q_OBJECT
public:
    explicit TAppConfigForm(const SettingsWindowContext &context, QWidget *parent = nullptr);

    QLineEdit *edDeskNo() const { return m_deskNo; }
    QLabel *lblSample() const { return m_sample; }

    // Checks the desk number, then writes and stores; false (the window stays)
    // when the number is refused or the store failed.
    bool btnSaveClick();

private:
    const SettingsWindowContext &m_context;
    SettingsDraft m_draft;
    DraftControls m_controls{m_draft};
    QLineEdit *m_deskNo;
    QLabel *m_sample;
};

} // namespace wx::core
