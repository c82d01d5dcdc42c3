/*
 * Builds the customer register window over a KlienciGridModel, filled by
 * KlienciRegisterDb::LoadList with the active-only box and the last search text. Dodaj and Zmień
 * run TKlientEdycjaForm modally through edit. That dialog saves by itself and, on OK, this form
 * reloads the list with the edited customer made current. Usuń removes the current customer after
 * confirmation, retrying while the row is locked. reopen is the one place that reloads the list,
 * sets the current row and enables Zmień and Usuń only when there are rows.
 */
#include "src/trading/customers/ui/TKlienciListaForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/OvMsgBox.h"
#include "lib/widgets/CodePage1250Fields.h"
#include "lib/widgets/FocusNavigation.h"
#include "src/core/sql/LockRetry.h"
#include "src/trading/customers/KlienciDb.h"
#include "src/trading/customers/ui/KlienciGridModel.h"
#include "src/trading/customers/ui/TKlientEdycjaForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace wx::trading {

TKlienciListaForm::TKlienciListaForm(core::IDatabase &database, QWidget *parent)
    : TDefDlgForm(parent),
      m_db(database),
      m_model(new KlienciGridModel(this)),
      m_edSzukaj(new QLineEdit(this)),
      m_cbTylkoAktywni(new QCheckBox(QStringLiteral("Pokaż tylko &aktywnych klientów"), this)),
      m_grid(new QTableView(this)),
      m_btnDodaj(new QPushButton(QStringLiteral("&Dodaj"), this)),
      m_btnZmien(new QPushButton(QStringLiteral("&Zmień"), this)),
      m_btnUsun(new QPushButton(QStringLiteral("&Usuń"), this)),
      m_btnZamknij(new QPushButton(QStringLiteral("Zamknij"), this))
{
    setObjectName(QStringLiteral("KlienciListaForm"));
    setWindowTitle(QStringLiteral("Lista klientów"));
    m_edSzukaj->setObjectName(QStringLiteral("edSzukaj"));
    m_grid->setObjectName(QStringLiteral("grdKlienci"));
    m_edSzukaj->setMaxLength(KlienciDb::kSearchLength);
    m_model->SetUpView(*m_grid);
    // Checked before the toggled connection exists, so no extra reload happens here.
    m_cbTylkoAktywni->setChecked(true);

    connectGuarded(m_btnDodaj, &QPushButton::clicked, this, &TKlienciListaForm::DodajClick,
                   QStringLiteral("DodajClick"));
    connectGuarded(m_btnZmien, &QPushButton::clicked, this, &TKlienciListaForm::ZmienClick,
                   QStringLiteral("ZmienClick"));
    connectGuarded(m_grid, &QTableView::doubleClicked, this, &TKlienciListaForm::ZmienClick,
                   QStringLiteral("ZmienClick"));
    connectGuarded(m_btnUsun, &QPushButton::clicked, this, &TKlienciListaForm::UsunClick,
                   QStringLiteral("UsunClick"));
    // Zamknij closes with OK: each change was already saved by the edit dialog.
    connect(m_btnZamknij, &QPushButton::clicked, this, &QDialog::accept);
    // reopen reads the box itself, so the slot needs no state of its own.
    connectGuarded(m_cbTylkoAktywni, &QCheckBox::toggled, this, [this] { reopen(); },
                   QStringLiteral("ActiveOnlyClick"));

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_btnDodaj, m_btnZmien, m_btnUsun})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(m_btnZamknij);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Wprowadź fragment nazwy lub NIP i naciśnij ENTER"), this));
    layout->addWidget(m_edSzukaj);
    layout->addWidget(m_cbTylkoAktywni);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(700, 560);

    reopen();
}

void TKlienciListaForm::reopen(qint64 focusId)
{
    db::RowSet list;
    // m_search holds no value until the first Search; after that it holds the typed text, an empty
    // one included.
    m_db.LoadList(m_cbTylkoAktywni->isChecked(), m_search, list);
    m_grid->setUpdatesEnabled(false);
    m_model->setRowSet(std::move(list));
    // Row 0 is the fallback when focusId is 0 or not in the new list, for example when the
    // customer was made inactive while only active ones are shown.
    int focus = 0;
    // A linear scan by IDKLIENTA; an id of 0 skips the scan.
    for (int row = 0; focusId != 0 && row < m_model->rowCount(); ++row)
        if (m_model->rowSet().value(row, QStringLiteral("IDKLIENTA")).toLongLong() == focusId)
            focus = row;
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(focus, KlienciGridModel::colNazwa));
    m_grid->setUpdatesEnabled(true);
    // Zmień and Usuń need a current row, so they are off for an empty list.
    m_btnZmien->setEnabled(m_model->rowCount() > 0);
    m_btnUsun->setEnabled(m_model->rowCount() > 0);
}

std::optional<qint64> TKlienciListaForm::focusedId() const
{
    const QModelIndex current = m_grid->currentIndex();
    // No current row, or one past the end of a shorter list, gives no id, and the callers then do
    // nothing.
    if (!current.isValid() || current.row() >= m_model->rowCount())
        return std::nullopt;
    return m_model->rowSet().value(current.row(), QStringLiteral("IDKLIENTA")).toLongLong();
}

void TKlienciListaForm::Search()
{
    EnsureFieldsFitCodePage1250(*this);
    m_search = m_edSzukaj->text();
    reopen();
}

void TKlienciListaForm::edit(bool isNew, const KlientRecord &customer)
{
    // The dialog gets this form's KlienciRegisterDb by reference and saves through it itself.
    TKlientEdycjaForm dialog(m_db, this);
    dialog.Setup(isNew, customer);
    if (dialog.exec() == QDialog::Accepted)
        reopen(dialog.Customer().id);
}

void TKlienciListaForm::DodajClick()
{
    // A default KlientRecord gives the new customer's starting values.
    edit(true, KlientRecord{});
}

void TKlienciListaForm::ZmienClick()
{
    const std::optional<qint64> id = focusedId();
    if (!id)
        return;
    // The record is read again from the database, not taken from the grid; a customer gone since
    // the list was loaded opens nothing.
    if (const std::optional<KlientRecord> customer = m_db.Read(*id))
        edit(false, *customer);
}

void TKlienciListaForm::UsunClick()
{
    const std::optional<qint64> id = focusedId();
    if (!id)
        return;
    // Only Yes goes on; No leaves the customer as it is.
    if (MsgDlg(QStringLiteral("Czy chcesz usunąć wskazanego klienta ?"), MsgDlgType::Confirmation,
               MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
        != kMrYes)
        return;
    // Another desk may hold the row for a moment: waited for and tried again, as
    // the saves do; when it does not let go the customer stays, and says so.
    if (!core::StoreWithLockRetry([&] { m_db.Remove(*id); }, QStringLiteral("TKlienciListaForm: Usun"))) {
        // No reload here: the customer is still in the list.
        MsgDlg(kCustomerNotRemovedLocked, MsgDlgType::Warning, MsgDlgBtn::OK, 0);
        return;
    }
    // Reloaded with no focus id, so the first row becomes current.
    reopen();
}

bool TKlienciListaForm::FormKeyPress(QKeyEvent &event)
{
    // Enter in any other widget goes to TDefDlgForm, like every other key.
    if (IsEnterKey(event) && focusWidget() == m_edSzukaj) {
        Search();
        return true;
    }
    return TDefDlgForm::FormKeyPress(event);
}

} // namespace wx::trading
