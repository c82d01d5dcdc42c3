#include "src/core/cashiers/ui/TKasjerzyEdycjaForm.h"

#include "lib/widgets/CodePage1250Fields.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/widgets/OvValidators.h"
#include "src/core/cashiers/KasjerzyAdapter.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wx::core {

namespace {

const QString kNameCaption = QStringLiteral("Imię i nazwisko (podpis na rachunku):");

QLineEdit *edit(QWidget *parent, const char *name, int maxLength, bool masked = false)
{
    auto *lineEdit = new QLineEdit(parent);
    lineEdit->setObjectName(QString::fromLatin1(name));
    lineEdit->setMaxLength(maxLength);
    if (masked)
        lineEdit->setEchoMode(QLineEdit::Password);
    return lineEdit;
}

} // namespace

TKasjerzyEdycjaForm::TKasjerzyEdycjaForm(KasjerzyAdapter &adapter, QWidget *parent)
    : TDefDlgForm(parent),
      m_adapter(adapter),
      m_edName(edit(this, "edName", 80)),
      m_edLogin(edit(this, "edLogin", 40)),
      m_edPass1(edit(this, "edPass1", 100, true)),
      m_edPass2(edit(this, "edPass2", 100, true)),
      m_lbPwd2(new QLabel(QStringLiteral("Powtórz hasło jeszcze raz:"), this)),
      m_cbBlocked(new QCheckBox(QStringLiteral("Zablokowany"), this)),
      m_btnOk(new QPushButton(QStringLiteral("Gotowe"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Rezygnacja"), this))
{
    setObjectName(QStringLiteral("KasjerzyEdycjaForm"));
    setWindowTitle(QStringLiteral("Dane kasjera"));
    SetKeyPreview(true);
    setMinimumSize(300, 340);
    m_lbPwd2->setObjectName(QStringLiteral("lbPwd2"));
    m_cbBlocked->setObjectName(QStringLiteral("cbBlocked"));
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *group = new QGroupBox(QStringLiteral("Dane kasjera"), this);
    auto *fields = new QVBoxLayout(group);
    auto addField = [&](QLabel *label, QLineEdit *lineEdit) {
        label->setBuddy(lineEdit);
        fields->addWidget(label);
        fields->addWidget(lineEdit);
    };
    addField(new QLabel(kNameCaption, group), m_edName);
    addField(new QLabel(QStringLiteral("Identyfikator:"), group), m_edLogin);
    addField(new QLabel(QStringLiteral("Hasło:"), group), m_edPass1);
    addField(m_lbPwd2, m_edPass2);
    fields->addWidget(m_cbBlocked);
    fields->addStretch();

    // Touching "Hasło:" means a new password: ask for it again.
    connect(m_edPass1, &QLineEdit::textEdited, this, [this] {
        m_passwordChanged = true;
        showRepeatedPassword(true);
    });
    connectGuarded(m_btnOk, &QPushButton::clicked, this, &TKasjerzyEdycjaForm::XiButton5Click,
                   QStringLiteral("XiButton5Click"));
    connect(m_btnCancel, &QPushButton::clicked, this, &TKasjerzyEdycjaForm::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    showRepeatedPassword(false);
}

void TKasjerzyEdycjaForm::SetCashierId(int id)
{
    m_cashierId = id;
    // A new cashier always gets a password form stored, the empty one included.
    m_passwordChanged = id == -1;
    showRepeatedPassword(m_passwordChanged);
}

void TKasjerzyEdycjaForm::ShowCashier(const TUser &user)
{
    m_edName->setText(user.Name());
    m_edLogin->setText(user.Login());
    m_cbBlocked->setChecked(user.IsDeleted());
}

void TKasjerzyEdycjaForm::showRepeatedPassword(bool shown)
{
    m_edPass2->setVisible(shown);
    m_lbPwd2->setVisible(shown);
}

void TKasjerzyEdycjaForm::XiButton5Click()
{
    // The password too: it is hashed in code page 1250, where such characters
    // would all read as "?".
    EnsureFieldsFitCodePage1250(*this);
    KasjerzyAdapter::Input input;
    input.name = m_edName->text();
    input.login = m_edLogin->text();
    input.blocked = m_cbBlocked->isChecked();
    input.passwordChanged = m_passwordChanged;
    input.password = m_edPass1->text();
    input.repeated = m_edPass2->text();
    switch (m_adapter.Save(input)) {
    case KasjerzyAdapter::SaveOutcome::Saved:
        accept();
        return;
    case KasjerzyAdapter::SaveOutcome::MissingLogin:
    case KasjerzyAdapter::SaveOutcome::DuplicateLogin:
        m_edLogin->setFocus();
        return;
    case KasjerzyAdapter::SaveOutcome::PasswordMismatch:
        m_edPass2->selectAll();
        m_edPass2->setFocus();
        return;
    case KasjerzyAdapter::SaveOutcome::MissingName:
        EnsureNotEmpty(input.name, QStringLiteral("Imię i nazwisko"), m_edName);
        return;
    case KasjerzyAdapter::SaveOutcome::Failed:
        return;
    }
}

void TKasjerzyEdycjaForm::reject()
{
    m_adapter.CancelEdit();
    TDefDlgForm::reject();
}

} // namespace wx::core
