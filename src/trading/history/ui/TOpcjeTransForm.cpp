/*
 * Builds the options dialog and its EditTransactionOptions entry point. The caller fills the
 * dialog with SetName, SetKind, SetCustomerKind and SetGiifKind, then runs it. SetKind only
 * relabels buttons and shows or hides boxes, so it does not disturb the checked choices. On
 * "Zmień", ZmienClick may ask one question before accepting. After acceptance the description,
 * customer kind and GIIF kind are read back and passed to TUpdateTransOptions, whose result is
 * returned.
 */
#include "src/trading/history/ui/TOpcjeTransForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/OvMsgBox.h"
#include "src/trading/history/TUpdateTransOptions.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace wx::trading {

namespace {

// This is asked only when an exchange ends with customer kind 1 checked.
const QString kBankQuestion = QStringLiteral(
    "Preferowaną metodą jest rozliczenia z bankami jest\r\nwpłata i wypłata dewiz z oznaczenie że to transakcja z "
    "bankiem.\r\n\r\nCzy kontynuować ?");

// Kinds 1 and 2 are the purchase and the sale. They get the GIIF box and hide the description.
bool isExchange(int kind)
{
    return kind == 1 || kind == 2;
}

} // namespace

TOpcjeTransForm::TOpcjeTransForm(QWidget *parent)
    : TDefDlgForm(parent),
      m_cxmOpis(new QPlainTextEdit(this)),
      m_opisBox(new QGroupBox(QStringLiteral("Opis operacji"), this)),
      m_bankBox(new QGroupBox(QStringLiteral("Rodzaj klienta"), this)),
      m_giifBox(new QGroupBox(QStringLiteral("Rejestracja w GIIF"), this)),
      m_bank(new QButtonGroup(this)),
      m_giif(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("OpcjeTransForm"));
    setWindowTitle(QStringLiteral("Zmiana opcji transakcji"));
    m_cxmOpis->setObjectName(QStringLiteral("cxmOpis"));
    m_bankBox->setObjectName(QStringLiteral("rbBank"));
    m_giifBox->setObjectName(QStringLiteral("rbGiif"));
    (new QVBoxLayout(m_opisBox))->addWidget(m_cxmOpis);
    auto *bankLayout = new QVBoxLayout(m_bankBox);
    // The button ids 0 to 3 are the customer kinds, so the group's checked id is the stored value.
    // The captions come from SetKind.
    for (int kind = 0; kind < 4; ++kind) {
        m_bankButtons[kind] = new QRadioButton(m_bankBox);
        m_bank->addButton(m_bankButtons[kind], kind);
        bankLayout->addWidget(m_bankButtons[kind]);
    }
    auto *giifLayout = new QVBoxLayout(m_giifBox);
    const QString giifCaptions[] = {QStringLiteral("Bez rejestracji w GIIF"), QStringLiteral("GIIF osoba fizyczna"),
                                    QStringLiteral("GIIF - instytucja")};
    // The button ids 0 to 2 are the GIIF kinds written back through GiifKind.
    for (int kind = 0; kind < 3; ++kind) {
        auto *button = new QRadioButton(giifCaptions[kind], m_giifBox);
        m_giif->addButton(button, kind);
        giifLayout->addWidget(button);
    }
    auto *zmien = new QPushButton(QStringLiteral("&Zmień"), this);
    auto *rezygnacja = new QPushButton(QStringLiteral("Rezygnacja"), this);
    zmien->setObjectName(QStringLiteral("btnZmien"));
    connectGuarded(zmien, &QPushButton::clicked, this, &TOpcjeTransForm::ZmienClick, QStringLiteral("ZmienClick"));
    connect(rezygnacja, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(zmien);
    buttons->addWidget(rezygnacja);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_opisBox);
    layout->addWidget(m_bankBox);
    layout->addWidget(m_giifBox);
    layout->addLayout(buttons);
    // Called here so that every button has a caption and the boxes' visibility is set before a
    // caller's SetKind.
    SetKind(0);
}

void TOpcjeTransForm::SetKind(int kind)
{
    m_kind = kind;
    const bool exchange = isExchange(kind);
    // An exchange offers the ordinary, non-resident and exposed-person kinds; other
    // operations the ordinary one and the bank.
    m_bankButtons[0]->setText(QStringLiteral("Zwykła operacja"));
    m_bankButtons[1]->setText(QStringLiteral("PZKAN - transakcja z bankiem"));
    m_bankButtons[2]->setText(QStringLiteral("Nierezydent"));
    m_bankButtons[3]->setText(QStringLiteral("Osoba na eksponowanym stanowisku"));
    // For an exchange, the bank choice (id 1) is hidden. It can then be checked only by
    // SetCustomerKind(1), and ZmienClick's question covers exactly that case.
    m_bankButtons[1]->setVisible(!exchange);
    m_bankButtons[2]->setVisible(exchange);
    m_bankButtons[3]->setVisible(exchange);
    m_giifBox->setVisible(exchange);
    m_opisBox->setVisible(!exchange);
}

void TOpcjeTransForm::SetName(const QString &name)
{
    m_cxmOpis->setPlainText(name);
}

void TOpcjeTransForm::SetCustomerKind(int customerKind)
{
    // An id with no button leaves the current choice unchanged.
    if (QAbstractButton *button = m_bank->button(customerKind))
        button->setChecked(true);
}

void TOpcjeTransForm::SetGiifKind(int giifKind)
{
    if (QAbstractButton *button = m_giif->button(giifKind))
        button->setChecked(true);
}

QString TOpcjeTransForm::Name() const
{
    return m_cxmOpis->toPlainText();
}

int TOpcjeTransForm::CustomerKind() const
{
    // With nothing checked the group reports -1, which is returned as 0, the ordinary operation.
    // The same holds for GiifKind.
    return std::max(0, m_bank->checkedId());
}

int TOpcjeTransForm::GiifKind() const
{
    return std::max(0, m_giif->checkedId());
}

QRadioButton *TOpcjeTransForm::bankChoice(int customerKind) const
{
    return qobject_cast<QRadioButton *>(m_bank->button(customerKind));
}

QRadioButton *TOpcjeTransForm::giifChoice(int giifKind) const
{
    return qobject_cast<QRadioButton *>(m_giif->button(giifKind));
}

void TOpcjeTransForm::ZmienClick()
{
    // A "No" keeps the dialog open, and nothing is stored.
    if (CustomerKind() == 1 && isExchange(m_kind)
        && MsgDlg(kBankQuestion, MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No, 0) != kMrYes)
        return;
    accept();
}

bool EditTransactionOptions(core::IDatabase &database, int kind, const QString &name, int customerKind,
                            int giifKind, qint64 linkId, QWidget *parent)
{
    // The description is filled before SetKind decides whether its box is visible.
    TOpcjeTransForm form(parent);
    form.SetName(name);
    form.SetKind(kind);
    form.SetCustomerKind(customerKind);
    form.SetGiifKind(giifKind);
    // A cancelled dialog stores nothing.
    if (form.exec() != QDialog::Accepted)
        return false;
    // The kinds fit in qint16, since the ids run 0 to 3 and 0 to 2.
    const TUpdateTransChange change{linkId, form.Name(), static_cast<qint16>(form.CustomerKind()),
                                    static_cast<qint16>(form.GiifKind())};
    return TUpdateTransOptions(database).Apply(change);
}

} // namespace wx::trading
