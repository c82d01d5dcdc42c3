/*
 * Builds the "Dane klienta" dialog and keeps the customer state that Customer() returns:
 * m_customerId, the name memo, the tax id field and the four kind buttons. Each button closes the
 * dialog or changes that state. BearerClick closes with kBearerResult. ChooseClick runs
 * TKlienciForm modally, copies its Choice() in and accepts. NewClick switches to typing a new
 * customer under kNewCustomerId, and DoneClick checks the fields before accepting. SetBankAllowed
 * and SetCustomerKind together keep a disallowed bank kind from being shown as chosen, and the
 * window placement is restored on construction and stored again on destruction.
 */
#include "src/trading/customers/ui/TDaneKlientaForm.h"

#include "lib/widgets/CodePage1250Fields.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/widgets/OvValidators.h"
#include "lib/widgets/WindowStateStore.h"
#include "src/trading/customers/ui/TKlienciForm.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace wx::trading {

namespace {

// VATID of KLIENCI: a longer tax id would not fit the customer row.
constexpr int kVatIdLength = 20;
constexpr int kNameLength = 512; // KLIENCI.NAZWA and TRANSAKCJA_KLIENT.NAZWA

// Sets the object name and returns the same pointer, so a widget can be created and named inside
// the member initializer list.
template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// Members are initialized in declaration order, which puts m_gbDaneKlienta before m_memo1 and
// m_edVatId; both are created with the group as parent, so the group must stay declared first.
TDaneKlientaForm::TDaneKlientaForm(core::IDatabase &database, const core::TAppParams &params, QWidget *parent)
    : TDefDlgForm(parent),
      m_database(database),
      m_params(params),
      m_gbDaneKlienta(named(new QGroupBox(QStringLiteral("Dane klienta"), this), "gbDaneKlienta")),
      m_memo1(named(new QPlainTextEdit(m_gbDaneKlienta), "Memo1")),
      m_edVatId(named(new QLineEdit(m_gbDaneKlienta), "edVatId")),
      m_rbOrdPeople(named(new QRadioButton(QStringLiteral("&Zwykły klient"), this), "rbOrdPeople")),
      m_rbBank(named(new QRadioButton(QStringLiteral("&Bank lub wexlor"), this), "rbBank")),
      // Alt+N belongs to "&Nowy".
      m_rbNR(named(new QRadioButton(QStringLiteral("N&ierezydent"), this), "rbNR")),
      m_rbPEP(named(new QRadioButton(QStringLiteral("PEP"), this), "rbPEP")),
      m_btnOkaziciel(named(new QPushButton(QStringLiteral("Okaziciel"), this), "btnOkaziciel")),
      m_btnWybierz(named(new QPushButton(QStringLiteral("&Wybierz"), this), "btnWybierz")),
      m_btnNowy(named(new QPushButton(QStringLiteral("&Nowy"), this), "btnNowy")),
      m_btnGotowe(named(new QPushButton(QStringLiteral("Gotowe"), this), "btnGotowe")),
      m_btnRezygnacja(named(new QPushButton(QStringLiteral("Rezygnacja"), this), "btnRezygnacja"))
{
    setObjectName(QStringLiteral("DaneKlientaForm"));
    setWindowTitle(QStringLiteral("Dane klienta"));

    m_edVatId->setMaxLength(kVatIdLength);
    // The memo has no label of its own; its refusals name it so.
    m_memo1->setAccessibleName(QStringLiteral("Nazwa klienta"));
    // A longer name could not be stored: typing or pasting stops at the limit.
    connect(m_memo1, &QPlainTextEdit::textChanged, this, [this] {
        // The limit counts QString characters: pasting 600 of them into an empty memo leaves the
        // first 512.
        const QString text = m_memo1->toPlainText();
        if (text.size() <= kNameLength)
            return;
        // Blocking the memo's signals keeps setPlainText from running this handler again.
        const QSignalBlocker blocker(m_memo1);
        m_memo1->setPlainText(text.left(kNameLength));
        // setPlainText leaves the cursor at the start; moving it to the end lets typing go on
        // where it stopped.
        m_memo1->moveCursor(QTextCursor::End);
    });
    // Name and tax id are typed only for a new customer, or when the opener
    // enables them for a name already set.
    m_gbDaneKlienta->setEnabled(false);
    // The tax id field has its own disabled flag besides the group's, and NewClick is the only
    // method here that clears it, so SetCustomerDataEnabled leaves the tax id disabled.
    m_edVatId->setEnabled(false);
    // The four kind buttons share the dialog as parent, so they exclude each other; one is checked
    // from the start, so GetCustomerKind always reports a button's kind.
    m_rbOrdPeople->setChecked(true);

    connectGuarded(m_btnOkaziciel, &QPushButton::clicked, this, &TDaneKlientaForm::BearerClick,
                   QStringLiteral("BearerClick"));
    connectGuarded(m_btnWybierz, &QPushButton::clicked, this, &TDaneKlientaForm::ChooseClick,
                   QStringLiteral("ChooseClick"));
    connectGuarded(m_btnNowy, &QPushButton::clicked, this, &TDaneKlientaForm::NewClick, QStringLiteral("NewClick"));
    connectGuarded(m_btnGotowe, &QPushButton::clicked, this, &TDaneKlientaForm::DoneClick,
                   QStringLiteral("DoneClick"));
    connect(m_btnRezygnacja, &QPushButton::clicked, this, &QDialog::reject);

    auto *data = new QFormLayout(m_gbDaneKlienta);
    data->addRow(m_memo1);
    data->addRow(new QLabel(QStringLiteral("Numer NIP:"), m_gbDaneKlienta), m_edVatId);
    auto *kinds = new QVBoxLayout;
    for (QRadioButton *kind : {m_rbOrdPeople, m_rbBank, m_rbNR, m_rbPEP})
        kinds->addWidget(kind);
    auto *choices = new QHBoxLayout;
    for (QPushButton *button : {m_btnOkaziciel, m_btnWybierz, m_btnNowy})
        choices->addWidget(button);
    choices->addStretch();
    auto *closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(m_btnGotowe);
    closing->addWidget(m_btnRezygnacja);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(m_gbDaneKlienta, 1);
    layout->addLayout(kinds);
    layout->addLayout(closing);
    // A default size only: RestoreFormPlacement runs after it and can replace it with the stored
    // placement.
    resize(560, 440);

    RestoreFormPlacement(*this);
}

TDaneKlientaForm::~TDaneKlientaForm()
{
    // Stored on destruction, so the placement is kept however the dialog was closed.
    SaveFormPlacement(*this);
}

void TDaneKlientaForm::SetBankAllowed(bool allowed)
{
    // The flag is kept for SetCustomerKind, which the caller or ChooseClick calls later.
    m_bankAllowed = allowed;
    m_rbBank->setEnabled(allowed);
    // Disabling a button does not uncheck it, so a checked bank choice is moved to the ordinary
    // kind here.
    if (!allowed && m_rbBank->isChecked())
        m_rbOrdPeople->setChecked(true);
}

int TDaneKlientaForm::GetCustomerKind() const
{
    // The buttons are exclusive, so at most one test matches; none matching means the ordinary
    // kind.
    if (m_rbBank->isChecked())
        return kBankCustomer;
    if (m_rbNR->isChecked())
        return kNonResidentCustomer;
    if (m_rbPEP->isChecked())
        return kPepCustomer;
    return kOrdinaryCustomer;
}

void TDaneKlientaForm::SetCustomerKind(int kind)
{
    // A kind that may not be chosen is never shown chosen: a bank customer taken
    // before comes back as an ordinary one.
    if (kind == kBankCustomer && !m_bankAllowed)
        kind = kOrdinaryCustomer;
    // Example: kind 1 with banks disallowed was turned into kOrdinaryCustomer above and checks
    // rbOrdPeople; an unknown kind such as 7 also lands in default.
    switch (kind) {
    case kBankCustomer: m_rbBank->setChecked(true); break;
    case kNonResidentCustomer: m_rbNR->setChecked(true); break;
    case kPepCustomer: m_rbPEP->setChecked(true); break;
    default: m_rbOrdPeople->setChecked(true); break;
    }
}

void TDaneKlientaForm::SetCustomerDataEnabled(bool enabled)
{
    m_gbDaneKlienta->setEnabled(enabled);
}

CustomerChoice TDaneKlientaForm::Customer() const
{
    // m_customerId stays kBearerCustomerId unless the caller sets it, NewClick sets kNewCustomerId
    // or ChooseClick copies the chosen row's id.
    return {m_customerId, m_memo1->toPlainText(), m_edVatId->text(), GetCustomerKind()};
}

void TDaneKlientaForm::BearerClick()
{
    // The caller tells the bearer apart from OK and Rezygnacja only by this exec() result.
    done(kBearerResult);
}

void TDaneKlientaForm::ChooseClick()
{
    // Runs modally on the stack; a cancelled chooser returns here with nothing changed.
    TKlienciForm chooser(m_database, m_params, this);
    if (chooser.exec() != QDialog::Accepted)
        return;
    // The reference points into chooser, which lives until the end of this method, so everything
    // is copied out before returning.
    const CustomerChoice &chosen = chooser.Choice();
    m_memo1->setPlainText(chosen.name);
    m_edVatId->setText(chosen.vatId);
    m_customerId = chosen.id;
    // Goes through SetCustomerKind so that a bank customer becomes ordinary when banks are not
    // allowed.
    SetCustomerKind(chosen.kind);
    // Closes with OK at once, without DoneClick's checks; the chosen customer is already a
    // register row.
    accept();
}

void TDaneKlientaForm::NewClick()
{
    m_gbDaneKlienta->setEnabled(true);
    // The choice buttons are switched off so that a customer being typed cannot be replaced by the
    // bearer or a chosen customer before Gotowe.
    m_btnNowy->setEnabled(false);
    m_btnOkaziciel->setEnabled(false);
    m_btnWybierz->setEnabled(false);
    // DoneClick tests this id, and it is what the caller sees for a customer still to be added.
    m_customerId = kNewCustomerId;
    m_edVatId->setEnabled(true);
    m_memo1->setFocus(Qt::OtherFocusReason);
}

void TDaneKlientaForm::DoneClick()
{
    // Runs for every close through Gotowe, whatever the customer. For a new customer the name is
    // trimmed first, so a name made only of spaces or line breaks counts as empty.
    EnsureFieldsFitCodePage1250(*this);
    // A new customer becomes a register row when the operation is saved; a row
    // without a name could never be found or chosen again.
    if (m_customerId == kNewCustomerId)
        EnsureValidMemo(!m_memo1->toPlainText().trimmed().isEmpty(),
                        QStringLiteral("Wprowadź nazwę nowego klienta !"), m_memo1);
    accept();
}

} // namespace wx::trading
