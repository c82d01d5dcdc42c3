#include "src/core/login/ui/TLoginForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/login/LoginAdapter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace wx::core {

TLoginForm::TLoginForm(LoginAdapter &adapter, QWidget *parent)
    : QDialog(parent),
      m_adapter(adapter),
      m_edtId(new QLineEdit(this)),
      m_edtPassword(new QLineEdit(this)),
      m_imgUnlock(new QLabel(this)),
      m_progressBar(new QProgressBar(this)),
      m_btnOk(new QPushButton(QStringLiteral("Wchodzę"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Anuluj"), this))
{
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(QStringLiteral("Wexlor dla Windows"));
    m_edtId->setObjectName(QStringLiteral("edtId"));
    m_edtPassword->setObjectName(QStringLiteral("edtPassword"));
    m_edtPassword->setEchoMode(QLineEdit::Password);
    m_imgUnlock->setObjectName(QStringLiteral("UNLOCK"));
    m_imgUnlock->setPixmap(QIcon::fromTheme(QStringLiteral("changes-allow"),
                                            style()->standardIcon(QStyle::SP_DialogApplyButton))
                               .pixmap(48, 48));
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar->setRange(0, LoginAdapter::kAttempts);
    m_progressBar->setTextVisible(false);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Enter is handled here: only "Wchodzę", and only while the password has the
    // focus, is the default button.
    m_btnOk->setAutoDefault(false);
    m_btnCancel->setAutoDefault(false);

    auto *idLabel = new QLabel(QStringLiteral("&Identyfikator użytkownika:"), this);
    idLabel->setBuddy(m_edtId);
    auto *passwordLabel = new QLabel(QStringLiteral("&Hasło:"), this);
    passwordLabel->setBuddy(m_edtPassword);

    auto *fields = new QFormLayout;
    fields->addRow(idLabel, m_edtId);
    fields->addRow(passwordLabel, m_edtPassword);
    auto *top = new QHBoxLayout;
    top->addWidget(m_imgUnlock, 0, Qt::AlignTop);
    top->addLayout(fields, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_progressBar);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connectGuarded(m_btnOk, &QPushButton::clicked, this, &TLoginForm::btnOKClick, QStringLiteral("btnOKClick"));
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_edtPassword->installEventFilter(this);

    m_progressBar->setValue(m_adapter.AttemptsLeft());
    m_edtId->setText(m_adapter.OfferedLogin());
    if (m_edtId->text().isEmpty())
        m_edtId->setFocus();
    else
        m_edtPassword->setFocus();
}

void TLoginForm::btnOKClick()
{
    const LoginAdapter::Outcome outcome = m_adapter.Submit(m_edtId->text(), m_edtPassword->text());
    m_progressBar->setValue(m_adapter.AttemptsLeft());
    switch (outcome) {
    case LoginAdapter::Outcome::Accepted:
        accept();
        return;
    case LoginAdapter::Outcome::OutOfAttempts:
        reject();
        return;
    case LoginAdapter::Outcome::WrongPassword:
        MsgDlg(QStringLiteral("Podane hasło jest niepoprawne !"), MsgDlgType::Information, MsgDlgBtn::OK, 0);
        m_edtPassword->selectAll();
        m_edtPassword->setFocus();
        return;
    case LoginAdapter::Outcome::UnknownUser:
        MsgDlg(QStringLiteral("Brak operatora o podanym identyfikatorze"), MsgDlgType::Information, MsgDlgBtn::OK,
               0);
        m_edtPassword->selectAll();
        m_edtId->setFocus();
        return;
    }
}

bool TLoginForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edtPassword) {
        if (event->type() == QEvent::FocusIn)
            m_btnOk->setDefault(true);
        else if (event->type() == QEvent::FocusOut)
            m_btnOk->setDefault(false);
    }
    return QDialog::eventFilter(watched, event);
}

void TLoginForm::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || event->modifiers() & ~Qt::KeypadModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    // Decided by the focused field, not by focus events: those arrive only while
    // the window is active, which a window just opened may not be yet.
    if (focusWidget() == m_edtId) {
        m_edtPassword->setFocus();
        m_btnOk->setDefault(true);
    } else if (focusWidget() == m_edtPassword || m_btnOk->isDefault())
        btnOKClick();
    else if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
        button->click();
}

void TLoginForm::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        event->accept();
        btnOKClick();
        return;
    }
    QDialog::mousePressEvent(event);
}

bool RunLogin(QWidget *mainWindow, IDatabase &database, TAppParams &params, IAccessRights &rights, LoginStart start)
{
    LoginAdapter adapter(database, params, rights, RememberedLogin(RememberedLogin::DefaultFile()));
    if (start == LoginStart::AutomaticFirst && adapter.TryAutoLogin())
        return true;
    TLoginForm form(adapter, mainWindow);
    return form.exec() == QDialog::Accepted;
}

} // namespace wx::core
