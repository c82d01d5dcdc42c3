/*
 * A customer edit dialog over one KlientRecord. Setup copies the record into the widgets and takes
 * the name and tax id from the linked person when the register has one. save builds an edited copy
 * from the widgets and lets KlienciRegisterDb refuse it; only then does it write the copy and keep
 * it. Gotowe and Nieaktywny close with OK only after a save succeeds, while Rezygnacja closes with
 * Cancel and writes nothing. Setup has to run before showing, since the fields start empty.
 */
#include "src/trading/ui/TKlientEdycjaForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/OvMsgBox.h"
#include "lib/widgets/CodePage1250Fields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace wx::trading {

namespace {

// Object names of the kind buttons, indexed by the kind number that is also each button's id in
// m_kinds.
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
    // The field takes no more characters than the register's tax id length.
    m_edVatId->setMaxLength(KlienciRegisterDb::kVatIdLength);
    m_rbFizyczna->setObjectName(QStringLiteral("rbFizyczna"));
    m_rbPrawna->setObjectName(QStringLiteral("rbPrawna"));
    m_btnGotowe->setObjectName(QStringLiteral("btnGotowe"));
    // The person forms are not part of this program yet.
    m_btnDaneGiif->setEnabled(false);
    m_btnDaneGiif->setToolTip(QStringLiteral("Czeka na formularze osób GIIF."));

    auto *kindBox = new QGroupBox(QStringLiteral("&Rodzaj klienta"), this);
    auto *kindLayout = new QVBoxLayout(kindBox);
    const QString captions[] = {QStringLiteral("Zwykły klient"), QStringLiteral("Bank lub wexlor"),
                                QStringLiteral("Nierezydent"), QStringLiteral("PEP")};
    // Each button's id equals its kind, so checkedId gives the kind back and rbKind(kind) finds
    // the button. For example, kind 2 is the third button, named rbNR.
    for (int kind = 0; kind < 4; ++kind) {
        auto *button = new QRadioButton(captions[kind], kindBox);
        button->setObjectName(QString::fromLatin1(kKindNames[kind]));
        m_kinds->addButton(button, kind);
        kindLayout->addWidget(button);
    }
    auto *personBox = new QHBoxLayout;
    personBox->addWidget(m_rbFizyczna);
    personBox->addWidget(m_rbPrawna);
    personBox->addWidget(m_btnDaneGiif);

    auto *form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("&Pełna nazwa klienta"), this), m_memNazwa);
    form->addRow(new QLabel(QStringLiteral("&Numer NIP"), this), m_edVatId);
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
    connect(m_btnRezygnacja, &QPushButton::clicked, this, &QDialog::reject);
}

QRadioButton *TKlientEdycjaForm::rbKind(int kind) const
{
    // A kind with no button gives null.
    return qobject_cast<QRadioButton *>(m_kinds->button(kind));
}

void TKlientEdycjaForm::Setup(bool isNew, const KlientRecord &customer)
{
    m_customer = customer;
    setWindowTitle(isNew ? QStringLiteral("Dodaj nowego klienta") : QStringLiteral("Modyfikacja danych klienta"));
    // When the register returns person data, its first value replaces the name and its second the
    // tax id, before the fields are filled.
    if (const auto person = m_db.PersonData(customer)) {
        m_customer.name = person->first;
        m_customer.vatId = person->second;
    }
    m_memNazwa->setPlainText(m_customer.name);
    m_edVatId->setText(m_customer.vatId);
    m_cbAktywny->setChecked(m_customer.active);
    // A stored kind outside 0 to 3 has no button, so this step ticks nothing.
    if (QRadioButton *kind = rbKind(m_customer.kind))
        kind->setChecked(true);
    // A linked customer keeps its kind of person, and its name and tax id are the person's.
    const bool linked = m_customer.IsLinked();
    m_rbFizyczna->setVisible(!linked);
    m_rbPrawna->setVisible(!linked);
    // The person-type radios follow which person id is present. With neither id set, neither radio
    // is ticked.
    m_rbFizyczna->setChecked(m_customer.naturalPersonId.has_value());
    m_rbPrawna->setChecked(m_customer.legalPersonId.has_value());
    m_memNazwa->setReadOnly(linked);
    m_edVatId->setReadOnly(linked);
}

bool TKlientEdycjaForm::save()
{
    // The code-page check covers the whole form and runs before any field is read into the record.
    EnsureFieldsFitCodePage1250(*this);
    // Starts from the kept record, so the fields this form does not edit, such as the person ids,
    // are saved unchanged.
    KlientRecord edited = m_customer;
    edited.name = m_memNazwa->toPlainText();
    edited.vatId = m_edVatId->text().trimmed();
    edited.active = m_cbAktywny->isChecked();
    // When no kind is ticked, the record is saved as kOrdinaryCustomer.
    edited.kind = m_kinds->checkedId() < 0 ? kOrdinaryCustomer : m_kinds->checkedId();
    // A refusal shows its message and leaves the dialog open, with nothing written and m_customer
    // unchanged.
    if (const std::optional<QString> refusal = KlienciRegisterDb::Refusal(edited)) {
        ShowErrorMsg(*refusal);
        return false;
    }
    m_db.Save(edited);
    // The kept record takes the new values only after the write, so a save that fails leaves
    // Setup's record in place.
    m_customer = edited;
    return true;
}

void TKlientEdycjaForm::GotoweClick()
{
    if (save())
        accept();
}

void TKlientEdycjaForm::NieaktywnyClick()
{
    // The active box is cleared before saving, so the record is saved as inactive. If the save is
    // refused, the box stays cleared.
    m_cbAktywny->setChecked(false);
    if (save())
        accept();
}

} // namespace wx::trading
