/*
 * Builds the dialog that edits one customer of the register and saves it through
 * KlienciRegisterDb. Setup must run before exec(): it copies the record into m_customer, loads the
 * linked person with CustomerPerson::Linked and fills the fields. While a person is held,
 * showPerson makes the name and tax id read-only copies of the person's data, and save takes them
 * from the person, not from the fields. DaneGiifClick edits that person, or creates one of the
 * chosen kind, and sets m_personEntered so that save passes the person to Save. GotoweClick and
 * NieaktywnyClick close with OK only after save has stored the record.
 */
#include "src/trading/customers/ui/TKlientEdycjaForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/OvMsgBox.h"
#include "lib/widgets/CodePage1250Fields.h"
#include "src/core/sql/LockRetry.h"
#include "src/giif/ui/EditGiifPerson.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace wx::trading {

namespace {

// Object names indexed by kind id, in the same order as the captions in the constructor.
const char *const kKindNames[] = {"rbZwykly", "rbBank", "rbNR", "rbPEP"};

} // namespace

TKlientEdycjaForm::TKlientEdycjaForm(KlienciRegisterDb &db, QWidget *parent)
    : TDefDlgForm(parent),
      m_db(db),
      m_memNazwa(new QPlainTextEdit(this)),
      m_edVatId(new QLineEdit(this)),
      m_cbAktywny(new QCheckBox(QStringLiteral("Klient istnieje i jest aktywny"), this)),
      m_kinds(new QButtonGroup(this)),
      m_rbFizyczna(new QRadioButton(QStringLiteral("Osoba fizyczna / Firma bez osobowości prawnej"), this)),
      m_rbPrawna(new QRadioButton(QStringLiteral("Firma"), this)),
      m_btnDaneGiif(new QPushButton(QStringLiteral("Dodaj lub zmień dane"), this)),
      m_btnGotowe(new QPushButton(QStringLiteral("Gotowe"), this)),
      m_btnNieaktywny(new QPushButton(QStringLiteral("Nieaktywny"), this)),
      m_btnRezygnacja(new QPushButton(QStringLiteral("Rezygnacja"), this))
{
    setObjectName(QStringLiteral("KlientEdycjaForm"));
    m_memNazwa->setObjectName(QStringLiteral("memNazwa"));
    m_edVatId->setObjectName(QStringLiteral("edVatId"));
    m_edVatId->setMaxLength(KlienciRegisterDb::kVatIdLength);
    m_rbFizyczna->setObjectName(QStringLiteral("rbFizyczna"));
    m_rbPrawna->setObjectName(QStringLiteral("rbPrawna"));
    m_btnGotowe->setObjectName(QStringLiteral("btnGotowe"));
    m_btnDaneGiif->setObjectName(QStringLiteral("btnDaneGiif"));

    auto *kindBox = new QGroupBox(QStringLiteral("&Rodzaj klienta"), this);
    auto *kindLayout = new QVBoxLayout(kindBox);
    const QString captions[] = {QStringLiteral("Zwykły klient"), QStringLiteral("Bank lub wexlor"),
                                QStringLiteral("Nierezydent"), QStringLiteral("PEP")};
    for (int kind = 0; kind < 4; ++kind) {
        auto *button = new QRadioButton(captions[kind], kindBox);
        button->setObjectName(QString::fromLatin1(kKindNames[kind]));
        // The group id is the stored kind, so checkedId() needs no mapping: Nierezydent is button
        // 2 and saves kind 2.
        m_kinds->addButton(button, kind);
        kindLayout->addWidget(button);
    }
    auto *personBox = new QHBoxLayout;
    personBox->addWidget(m_rbFizyczna);
    personBox->addWidget(m_rbPrawna);
    personBox->addWidget(m_btnDaneGiif);

    // The labels' letters (Alt+P, Alt+N) lead to their fields.
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Pełna nazwa klienta"), m_memNazwa);
    form->addRow(QStringLiteral("&Numer NIP"), m_edVatId);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnNieaktywny);
    buttons->addStretch();
    buttons->addWidget(m_btnGotowe);
    buttons->addWidget(m_btnRezygnacja);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(personBox);
    layout->addLayout(form);
    layout->addWidget(m_cbAktywny);
    layout->addWidget(kindBox);
    layout->addLayout(buttons);

    connectGuarded(m_btnGotowe, &QPushButton::clicked, this, &TKlientEdycjaForm::GotoweClick,
                   QStringLiteral("GotoweClick"));
    connectGuarded(m_btnNieaktywny, &QPushButton::clicked, this, &TKlientEdycjaForm::NieaktywnyClick,
                   QStringLiteral("NieaktywnyClick"));
    connectGuarded(m_btnDaneGiif, &QPushButton::clicked, this, &TKlientEdycjaForm::DaneGiifClick,
                   QStringLiteral("DaneGiifClick"));
    connect(m_btnRezygnacja, &QPushButton::clicked, this, &QDialog::reject);
}

QRadioButton *TKlientEdycjaForm::rbKind(int kind) const
{
    // Returns null for an id with no button, for example kind 7.
    return qobject_cast<QRadioButton *>(m_kinds->button(kind));
}

void TKlientEdycjaForm::Setup(bool isNew, const KlientRecord &customer)
{
    m_customer = customer;
    // The person linked to the record is looked up again on every Setup.
    m_person = CustomerPerson::Linked(m_db.Database(), customer);
    // No person is entered yet, so a save before DaneGiifClick passes no person.
    m_personEntered = false;
    setWindowTitle(isNew ? QStringLiteral("Dodaj nowego klienta") : QStringLiteral("Modyfikacja danych klienta"));
    m_memNazwa->setPlainText(m_customer.name);
    m_edVatId->setText(m_customer.vatId);
    m_cbAktywny->setChecked(m_customer.active);
    // A kind with no button leaves none checked, and save then stores kOrdinaryCustomer.
    if (QRadioButton *kind = rbKind(m_customer.kind))
        kind->setChecked(true);
    m_rbFizyczna->setChecked(m_customer.naturalPersonId.has_value());
    m_rbPrawna->setChecked(m_customer.legalPersonId.has_value());
    // Reset to the editable state first, so showPerson alone decides whether the fields are
    // locked.
    m_rbFizyczna->setVisible(true);
    m_rbPrawna->setVisible(true);
    m_memNazwa->setReadOnly(false);
    m_edVatId->setReadOnly(false);
    if (m_person.IsHeld())
        showPerson();
}

void TKlientEdycjaForm::showPerson()
{
    // A customer with a person keeps its kind of person, and its name and tax id are the person's.
    m_rbFizyczna->setChecked(m_person.Kind() == kGiifNatural);
    m_rbPrawna->setChecked(m_person.Kind() == kGiifLegal);
    m_rbFizyczna->setVisible(false);
    m_rbPrawna->setVisible(false);
    // While a person is held, the fields show exactly what save will store.
    m_memNazwa->setPlainText(m_person.CustomerName());
    m_edVatId->setText(m_person.CustomerTaxId());
    m_memNazwa->setReadOnly(true);
    m_edVatId->setReadOnly(true);
}

bool TKlientEdycjaForm::editPerson(CustomerPerson &person)
{
    // Returns what EditGiifPerson returns for the held kind; a person holding neither kind gives
    // false.
    if (giif::TGiifFizyczna *natural = person.Natural())
        return giif::EditGiifPerson(m_db.Database(), *natural, this);
    if (giif::TGiifPrawna *legal = person.Legal())
        return giif::EditGiifPerson(m_db.Database(), *legal, this);
    return false;
}

void TKlientEdycjaForm::DaneGiifClick()
{
    // A held person is edited in place; a cancelled edit returns before m_personEntered is set.
    if (m_person.IsHeld()) {
        if (!editPerson(m_person))
            return;
    } else {
        // Natural wins when checked, then legal; neither gives kGiifNone and an error message.
        const int kind = m_rbFizyczna->isChecked() ? kGiifNatural : m_rbPrawna->isChecked() ? kGiifLegal : kGiifNone;
        if (kind == kGiifNone) {
            ShowErrorMessageForm(this, QStringLiteral("Brak wyboru rodzaju nowego klienta."));
            return;
        }
        CustomerPerson entered = CustomerPerson::Empty(kind);
        // Entered in a local so that a cancelled entry leaves m_person as it was.
        if (!editPerson(entered))
            return;
        m_person = std::move(entered);
    }
    // Marks the person for the next save, which passes it to Save.
    m_personEntered = true;
    showPerson();
}

bool TKlientEdycjaForm::save()
{
    EnsureFieldsFitCodePage1250(*this);
    KlientRecord edited = m_customer;
    // The typed name is stored untrimmed; the typed tax id is trimmed.
    edited.name = m_person.IsHeld() ? m_person.CustomerName() : m_memNazwa->toPlainText();
    edited.vatId = m_person.IsHeld() ? m_person.CustomerTaxId() : m_edVatId->text().trimmed();
    edited.active = m_cbAktywny->isChecked();
    // -1 means no kind button is checked, and kOrdinaryCustomer is stored instead.
    edited.kind = m_kinds->checkedId() < 0 ? kOrdinaryCustomer : m_kinds->checkedId();
    // The refusal is checked before anything is written; on a refusal the dialog stays open with
    // the fields as typed.
    if (const std::optional<QString> refusal = KlienciRegisterDb::Refusal(edited)) {
        ShowErrorMsg(*refusal);
        return false;
    }
    // Another desk may hold the row for a moment; the dialog stays open when it does not let go.
    if (!core::StoreWithLockRetry([&] { m_db.Save(edited, m_personEntered ? &m_person : nullptr); },
                                  QStringLiteral("TKlientEdycjaForm: Zapisz"))) {
        // m_customer and m_personEntered stay as they were, so the next Gotowe tries the same save
        // again.
        MsgDlg(kCustomerNotSavedLocked, MsgDlgType::Warning, MsgDlgBtn::OK, 0);
        return false;
    }
    // The stored record becomes the base for a later save, and the person is not sent again unless
    // it is edited once more.
    m_customer = edited;
    m_personEntered = false;
    return true;
}

void TKlientEdycjaForm::GotoweClick()
{
    if (save())
        accept();
}

void TKlientEdycjaForm::NieaktywnyClick()
{
    // The box is cleared before saving; if the save fails it stays cleared and the dialog stays
    // open.
    m_cbAktywny->setChecked(false);
    if (save())
        accept();
}

} // namespace wx::trading
