/*
 * Builds the local settings window. The desk number edit stands apart, while the other controls
 * are bound to a draft of the Local window's codes and are loaded from it at the end of the
 * constructor. Saving first checks the desk number, then copies the controls into the draft and
 * hands both to SaveLocalSettings.
 */
#include "src/core/options/ui/TAppConfigForm.h"

#include "lib/base/OvMsgBox.h"
#include "src/core/options/DeskNumberCheck.h"
#include "src/core/options/SettingsSaving.h"
#include "src/core/options/SettingsWindowCodes.h"
#include "src/core/options/ui/SettingsDialogLayout.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wx::core {

namespace {
// The sample follows the size; beyond this it would not fit the window.
constexpr int kLargestSample = 48;
} // namespace

TAppConfigForm::TAppConfigForm(const SettingsWindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_draft(context.params, SettingsWindowCodes(SettingsWindow::Local))
{
    setObjectName(QStringLiteral("AppConfigForm"));
    setWindowTitle(QStringLiteral("Ustawienia lokalne"));
    auto *form = new QFormLayout;
    // The desk number is not one of the draft's bound settings: it is read from the login and
    // passed to the save on its own.
    m_deskNo = new QLineEdit(QString::number(context.params.Login().DeskNo()), this);
    m_deskNo->setObjectName(QStringLiteral("edDeskNo"));
    // The workstation's row follows the number through the system tools, which
    // exist only with a database.
    if (!context.systemTools) {
        m_deskNo->setEnabled(false);
        m_deskNo->setToolTip(QStringLiteral("Numer kasy można zmienić tylko po połączeniu z bazą danych."));
    }
    form->addRow(QStringLiteral("Numer kasy:"), m_deskNo);
    form->addRow(m_controls.Check(param::kShowCashValueWindow, QStringLiteral("Podgląd stanu gotówki"), this));
    form->addRow(m_controls.Check(param::kShowLastTransaction, QStringLiteral("Podgląd ostatniej operacji"), this));
    QSpinBox *fontSize = m_controls.Integer(param::kEditFontSize, 1, 999, this);
    form->addRow(QStringLiteral("Rozmiar czcionki w aplikacji"), fontSize);
    m_sample = new QLabel(QStringLiteral("Przykładowy tekst"), this);
    m_sample->setObjectName(QStringLiteral("lblSample"));
    form->addRow(m_sample);
    form->addRow(QStringLiteral("Identyfikator dla wymiany danych"), m_controls.Text(param::kAmlInstitutionId, this));
    connect(fontSize, &QSpinBox::valueChanged, this, [this](int size) {
        QFont font = m_sample->font();
        // A size of 72 shows the sample at 48 points, while the stored size stays 72.
        font.setPointSize(std::clamp(size, 1, kLargestSample));
        m_sample->setFont(font);
    });
    // The font size signal is connected before Load, so a loaded size that differs from the spin
    // box's start value already resizes the sample.
    m_controls.Load();

    LayOutSettingsDialog(*this, form, QStringLiteral("Zapisz"), QStringLiteral("Anuluj"), [this] { return btnSaveClick(); });
}

bool TAppConfigForm::btnSaveClick()
{
    const DeskNumberCheck desk = CheckDeskNumber(m_deskNo->text(), m_context.deskHolder, m_context.computerName);
    if (!desk.problem.isEmpty()) {
        ShowInfoMsg(desk.problem);
        m_deskNo->setFocus();
        return false;
    }
    // Store runs only after the number has passed the check, so a refused number leaves the draft
    // untouched.
    m_controls.Store();
    SettingsServices services = ServicesFor(m_context);
    return SaveLocalSettings(services, m_draft, desk.deskNo);
}

} // namespace wx::core
