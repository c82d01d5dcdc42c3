/*
 * Edits the NESTEC board's control program path and serial port number, loaded from params through
 * NestecSetup. Saving first asks NestecSetup for a problem; if there is one, it shows it as a
 * warning and returns focus to the program field. Otherwise it stores the setup and closes only
 * when Store succeeds. There is no cancel button, and closing the window stores nothing.
 */
#include "src/trading/rates/boards/ui/TNestecSetupForm.h"

#include "lib/base/OvMsgBox.h"
#include "src/trading/rates/boards/BoardSetupSettings.h"
#include "src/trading/rates/boards/ui/FileChooserRow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wx::trading {

TNestecSetupForm::TNestecSetupForm(core::TAppParams &params, QWidget *parent)
    : TDefDlgForm(parent),
      m_params(params),
      m_edProgram(new QLineEdit(this)),
      m_edPort(new QSpinBox(this)),
      m_btnSave(new QPushButton(QStringLiteral("&Zapisz"), this))
{
    setObjectName(QStringLiteral("NestecSetupForm"));
    setWindowTitle(QStringLiteral("Konfiguracja tablicy NESTEC"));
    // Ports outside 1..20 cannot be entered, and a stored value outside that range is clamped by
    // setValue.
    m_edPort->setRange(1, 20);
    const NestecSetup setup = NestecSetup::Load(params);
    m_edProgram->setText(setup.program);
    m_edPort->setValue(setup.port);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Program sterujący"), FileChooserRow(m_edProgram, this));
    form->addRow(QStringLiteral("Podaj numer portu szeregowego"), m_edPort);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnSave);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_btnSave, &QPushButton::clicked, this, &TNestecSetupForm::btnSaveClick);
}

void TNestecSetupForm::btnSaveClick()
{
    NestecSetup setup;
    setup.program = m_edProgram->text().trimmed();
    setup.port = m_edPort->value();
    if (const std::optional<QString> refused = setup.Problem()) {
        MsgDlgSimple(*refused, MsgDlgType::Warning, MsgDlgBtn::OK);
        // Focus returns to the program path so it can be corrected at once.
        m_edProgram->setFocus();
        return;
    }
    // A failed Store leaves the dialog open without any message from this form.
    if (setup.Store(m_params))
        accept();
}

} // namespace wx::trading
