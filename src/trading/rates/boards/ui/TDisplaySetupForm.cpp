/*
 * Lets the user pick the workstation's rate board kind, open that kind's settings window and
 * confirm the choice. The constructor loads the stored kind into a BoardKindChoice, fills the
 * combo box from it, wires the buttons and points the settings hook at openSettings; tests may
 * replace the hook later. The setup button is enabled only when BoardKindChoice says the selected
 * entry has settings. On confirm the choice stores itself through the params and the regenerate
 * callback, and the dialog accepts only when that succeeds. Any other close calls Restore on the
 * HTML monitor's parameters.
 */
#include "src/trading/rates/boards/ui/TDisplaySetupForm.h"

#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/rates/boards/BoardIniFile.h"
#include "src/trading/rates/boards/BoardSetupSettings.h"
#include "src/trading/rates/boards/ui/BoardSetupWindows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wx::trading {

TDisplaySetupForm::TDisplaySetupForm(core::TAppParams &params, std::function<void()> regenerateHtml, QWidget *parent)
    : TDefDlgForm(parent),
      m_params(params),
      m_regenerateHtml(std::move(regenerateHtml)),
      m_choice(params.Param(core::param::kRateBoardKind).GetAsString()),
      m_cbxDrivers(new QComboBox(this)),
      m_btnSetup(new QPushButton(QStringLiteral("&Ustawienia"), this)),
      m_btnOK(new QPushButton(QStringLiteral("Gotowe"), this))
{
    setObjectName(QStringLiteral("DisplaySetupForm"));
    setWindowTitle(QStringLiteral("Tablica świetlna"));
    m_cbxDrivers->setObjectName(QStringLiteral("cbxDrivers"));
    m_btnSetup->setObjectName(QStringLiteral("btnSetup"));
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_cbxDrivers->addItems(m_choice.Items());
    m_cbxDrivers->setCurrentIndex(m_choice.StoredIndex());

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnSetup);
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Wybierz rodzaj tablicy świetlnej:"), this));
    layout->addWidget(m_cbxDrivers);
    layout->addLayout(buttons);

    connect(m_cbxDrivers, &QComboBox::currentIndexChanged, this, &TDisplaySetupForm::cbxDriversChange);
    connect(m_btnSetup, &QPushButton::clicked, this, &TDisplaySetupForm::btnSetupClick);
    connect(m_btnOK, &QPushButton::clicked, this, &TDisplaySetupForm::btnOKClick);
    // Default settings hook. SetSettingsWindow can replace it after construction, and
    // btnSetupClick calls whatever hook is set at click time.
    m_settingsWindow = [this](int kind) { openSettings(kind); };
    // Called once by hand because setCurrentIndex ran before the signal was connected, so the
    // setup button's state would otherwise not follow the stored kind.
    cbxDriversChange();
}

void TDisplaySetupForm::cbxDriversChange()
{
    m_btnSetup->setEnabled(m_choice.HasSetup(m_cbxDrivers->currentIndex()));
}

void TDisplaySetupForm::btnSetupClick()
{
    // The hook takes a kind, not a combo row, so the row is translated first. An empty hook makes
    // the click do nothing.
    const int kind = m_choice.KindOf(m_cbxDrivers->currentIndex());
    if (m_choice.HasSetup(kind) && m_settingsWindow)
        m_settingsWindow(kind);
}

void TDisplaySetupForm::openSettings(int kind)
{
    const QString appFolder = m_params.Folders().AppFolder();
    // Hades and Nautica share one ini-based window and differ only in section and ini path under
    // the application folder. The other kinds edit TAppParams directly, and a kind without a case
    // opens nothing.
    switch (kind) {
    case BoardKindChoice::kHades:
        ShowHadesSetup(BoardIniFile::kHadesSection, BoardIniFile::HadesIniPath(appFolder), this);
        break;
    case BoardKindChoice::kPezet:
        ShowPezetSetup(m_params, this);
        break;
    case BoardKindChoice::kHtml:
        ShowHtmlSetup(m_params, this);
        break;
    case BoardKindChoice::kNestec:
        ShowNestecSetup(m_params, this);
        break;
    case BoardKindChoice::kNautica:
        ShowHadesSetup(BoardIniFile::kNauticaSection, BoardIniFile::NauticaIniPath(appFolder), this);
        break;
    default:
        break;
    }
}

void TDisplaySetupForm::done(int result)
{
    // Escape, the window's close button or a reject all land here. Each parameter HtmlSetup::Codes
    // lists is restored, dropping values the HTML window applied that this dialog never stored.
    if (result != QDialog::Accepted)
        for (const int code : HtmlSetup::Codes())
            m_params.Param(code).Restore();
    TDefDlgForm::done(result);
}

void TDisplaySetupForm::btnOKClick()
{
    // Store gets the combo row, the params and the regenerate callback. When it returns false the
    // dialog stays open.
    if (m_choice.Store(m_cbxDrivers->currentIndex(), m_params, m_regenerateHtml))
        accept();
}

} // namespace wx::trading
