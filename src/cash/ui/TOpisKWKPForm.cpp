/*
 * Edits the description of a KP/KW document in a single line edit. The caller fills it with
 * SetText before showing the dialog and reads it with GetText after acceptance. Gotowe accepts
 * only when there is some text beyond whitespace, while Rezygnacja rejects.
 */
#include "src/cash/ui/TOpisKWKPForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/OvMsgBox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wx::cash {

TOpisKWKPForm::TOpisKWKPForm(QWidget *parent)
    : TDefDlgForm(parent), m_edOpis(new QLineEdit(this)), m_btnGotowe(new QPushButton(QStringLiteral("Gotowe"), this)),
      m_btnRezygnacja(new QPushButton(QStringLiteral("Rezygnacja"), this))
{
    setObjectName(QStringLiteral("OpisKWKPForm"));
    setWindowTitle(QStringLiteral("Opis dokumentu kasowego"));
    m_edOpis->setObjectName(QStringLiteral("edOpis"));
    m_edOpis->setMinimumWidth(400);
    m_btnGotowe->setObjectName(QStringLiteral("btnGotowe"));
    m_btnRezygnacja->setObjectName(QStringLiteral("btnRezygnacja"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnGotowe);
    buttons->addWidget(m_btnRezygnacja);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_edOpis);
    layout->addLayout(buttons);
    connectGuarded(m_btnGotowe, &QPushButton::clicked, this, &TOpisKWKPForm::GotoweClick, QStringLiteral("btnGotowe"));
    connect(m_btnRezygnacja, &QPushButton::clicked, this, &QDialog::reject);
}

QString TOpisKWKPForm::GetText() const
{
    return m_edOpis->text();
}

void TOpisKWKPForm::SetText(const QString &text)
{
    m_edOpis->setText(text);
}

void TOpisKWKPForm::GotoweClick()
{
    // The check uses the trimmed text, so blanks alone are refused. The text itself is not
    // trimmed, and GetText returns it exactly as typed.
    if (m_edOpis->text().trimmed().isEmpty()) {
        // The dialog stays open, with focus back in the field for another try.
        MsgDlg(QStringLiteral("Opis transakcji nie może być pusty !"), MsgDlgType::Warning, MsgDlgBtn::OK, 0);
        m_edOpis->setFocus(Qt::OtherFocusReason);
        return;
    }
    accept();
}

} // namespace wx::cash
