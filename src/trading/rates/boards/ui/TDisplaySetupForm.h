#pragma once
// The board setup "Tablica świetlna": the workstation's board kind (setting
// 30) and, through "&Ustawienia", the chosen kind's settings window.
// "Gotowe" stores the kind, saves every changed setting and, for the HTML
// monitor, makes the rate page anew.
//
//     TDisplaySetupForm form(params, [&] { RegenerateRatesHtml(database, params, exports); }, this);
//     form.exec();

#include "lib/widgets/TDefDlgForm.h"
#include "src/trading/rates/boards/BoardKindChoice.h"

#include <functional>

class QComboBox;
class QPushButton;

namespace wx::core {
class TAppParams;
}

namespace wx::trading {

class TDisplaySetupForm : public TDefDlgForm {
    Q_OBJECT
public:
    using SettingsWindow = std::function<void(int kind)>;

    TDisplaySetupForm(core::TAppParams &params, std::function<void()> regenerateHtml, QWidget *parent = nullptr);

    // Test seam: what "&Ustawienia" opens for a kind of BoardKindChoice; the
    // settings windows of BoardSetupWindows.h unless set.
    void SetSettingsWindow(SettingsWindow window) { m_settingsWindow = std::move(window); }

    void cbxDriversChange();
    void btnSetupClick();
    void btnOKClick();

    QComboBox *cbxDrivers() const { return m_cbxDrivers; }
    QPushButton *btnSetup() const { return m_btnSetup; }
    QPushButton *btnOK() const { return m_btnOK; }

    // Closed without "Gotowe": what the HTML monitor's window set is dropped.
    void done(int result) override;

private:
    void openSettings(int kind);

    core::TAppParams &m_params;
    std::function<void()> m_regenerateHtml;
    BoardKindChoice m_choice;
    SettingsWindow m_settingsWindow;
    QComboBox *m_cbxDrivers;
    QPushButton *m_btnSetup;
    QPushButton *m_btnOK;
};

} // namespace wx::trading
