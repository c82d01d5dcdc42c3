/*
 * Builds the "Wybór klienta" chooser over a KlienciGridModel filled by KlienciDb::LoadList under
 * m_filter. Each filter change (the search text, the active-only box or the bank filter) updates
 * m_filter and calls reopen. reopen reloads the whole list, makes the first customer current and
 * refreshes the read-only views under the grid through showFocused. ChooseClick copies the current
 * row into m_choice and accepts, so Choice() means something only after an OK close. FormKeyPress
 * sends Enter to Search or ChooseClick depending on which widget has the focus.
 */
#include "src/trading/customers/ui/TKlienciForm.h"

#include "lib/widgets/CodePage1250Fields.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/widgets/FocusNavigation.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/customers/ui/KlienciGridModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace wx::trading {

namespace {

template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TKlienciForm::TKlienciForm(core::IDatabase &database, const core::TAppParams &params, QWidget *parent)
    : TDefDlgForm(parent),
      m_db(database),
      m_alwaysShowSearch(params.Param(core::param::kAlwaysShowCustomerSearch).GetAsBoolean()),
      m_model(new KlienciGridModel(this)),
      m_edSzukaj(named(new QLineEdit(this), "edSzukaj")),
      m_cbTylkoAktywni(
          named(new QCheckBox(QStringLiteral("Pokaż tylko aktywnych klientów"), this), "cbTylkoAktywni")),
      m_grid(named(new QTableView(this), "grdKlienci")),
      m_memNazwa(named(new QPlainTextEdit(this), "memNazwa")),
      m_cbAktywny(named(new QCheckBox(QStringLiteral("Aktywny"), this), "cbAktywny")),
      m_edTypKlienta(named(new QLineEdit(this), "edTypKlienta")),
      m_btnWybierz(named(new QPushButton(QStringLiteral("&Wybierz"), this), "btnWybierz")),
      m_btnRezygnacja(named(new QPushButton(QStringLiteral("&Rezygnacja"), this), "btnRezygnacja"))
{
    setObjectName(QStringLiteral("KlienciForm"));
    setWindowTitle(QStringLiteral("Wybór klienta"));

    m_edSzukaj->setMaxLength(KlienciDb::kSearchLength);
    m_model->SetUpView(*m_grid);
    // Checked before the toggled connection below exists, so this does not reload the list.
    m_cbTylkoAktywni->setChecked(true);
    // The views of the focused customer only show it.
    m_memNazwa->setReadOnly(true);
    // With no focus, Tab moves only through the search field, the box, the grid and the buttons.
    m_memNazwa->setFocusPolicy(Qt::NoFocus);
    m_cbAktywny->setEnabled(false);
    m_edTypKlienta->setReadOnly(true);
    m_edTypKlienta->setFocusPolicy(Qt::NoFocus);

    // Both signals refresh the views: a move in the grid and a reload by reopen.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showFocused(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { showFocused(); });
    connectGuarded(m_grid, &QTableView::doubleClicked, this, &TKlienciForm::ChooseClick,
                   QStringLiteral("ChooseClick"));
    connectGuarded(m_btnWybierz, &QPushButton::clicked, this, &TKlienciForm::ChooseClick,
                   QStringLiteral("ChooseClick"));
    connect(m_btnRezygnacja, &QPushButton::clicked, this, &QDialog::reject);
    connectGuarded(m_cbTylkoAktywni, &QCheckBox::toggled, this, [this](bool checked) {
        m_filter.activeOnly = checked;
        reopen();
    }, QStringLiteral("ActiveOnlyClick"));
    // "&Wybierz" is the default button while the grid has the focus.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { m_btnWybierz->setDefault(now == m_grid); });

    auto *search = new QFormLayout;
    search->addRow(new QLabel(QStringLiteral("Podaj fragment nazwy lub NIP"), this), m_edSzukaj);
    auto *focused = new QFormLayout;
    focused->addRow(m_memNazwa);
    focused->addRow(m_cbAktywny);
    focused->addRow(new QLabel(QStringLiteral("Typ klienta"), this), m_edTypKlienta);
    // Four text lines high: with a line spacing of 16 pixels the memo is 64 pixels tall.
    m_memNazwa->setFixedHeight(m_memNazwa->fontMetrics().lineSpacing() * 4);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnWybierz);
    buttons->addWidget(m_btnRezygnacja);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(m_cbTylkoAktywni);
    layout->addWidget(m_grid, 1);
    layout->addLayout(focused);
    layout->addLayout(buttons);
    resize(700, 560);

    // The list is loaded before the dialog is shown; SetBankFilter called after construction loads
    // it again.
    reopen();
}

void TKlienciForm::SetBankFilter(bool banks)
{
    m_filter.banks = banks;
    reopen();
}

void TKlienciForm::Search()
{
    // The names are compared in the database's code page.
    EnsureFieldsFitCodePage1250(*this);
    // The text joins the filter, so the active-only box and the bank filter still apply to a
    // search.
    m_filter.search = m_edSzukaj->text();
    reopen();
    // Counted after the reload: with the setting off, a single hit is taken at once.
    const int found = m_model->rowCount();
    if (found == 1 && !m_alwaysShowSearch) {
        ChooseClick();
    } else if (found < 2) {
        // Selecting the text lets the next typing replace it.
        m_edSzukaj->selectAll();
        m_edSzukaj->setFocus(Qt::OtherFocusReason);
        Beep();
    } else {
        // Two or more hits move the focus to the grid, where Enter takes the current row.
        m_grid->setFocus(Qt::OtherFocusReason);
        // Also while the window is not active yet, when no focus change is reported.
        m_btnWybierz->setDefault(true);
    }
}

void TKlienciForm::ChooseClick()
{
    // Does nothing without a current row, for example on an empty list.
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    const db::Row row = m_model->rowSet().row(current.row());
    // The values come from the row set by column name, not from the grid's columns; the kind is
    // the BANK value read as an int.
    m_choice.id = row.value(QStringLiteral("IDKLIENTA")).toLongLong();
    m_choice.name = row.value(QStringLiteral("NAZWA")).toString();
    m_choice.vatId = row.value(QStringLiteral("VATID")).toString();
    m_choice.kind = row.value(QStringLiteral("BANK")).toInt();
    // OK lets the opener read Choice().
    accept();
}

bool TKlienciForm::FormKeyPress(QKeyEvent &event)
{
    if (IsEnterKey(event)) {
        if (focusWidget() == m_edSzukaj) {
            Search();
            return true;
        }
        if (focusWidget() == m_grid) {
            ChooseClick();
            return true;
        }
    }
    // Enter in any other widget, and every other key, goes to TDefDlgForm.
    return TDefDlgForm::FormKeyPress(event);
}

void TKlienciForm::Beep()
{
    QApplication::beep();
}

void TKlienciForm::reopen()
{
    db::RowSet list;
    // The whole list is read again for each filter change; the model does no filtering of its own.
    m_db.LoadList(m_filter, list);
    // Updates are held while the model is swapped and the current row is set, so the grid paints
    // once.
    m_grid->setUpdatesEnabled(false);
    m_model->setRowSet(std::move(list));
    // Row 0 in the Nazwa column becomes current only if a row exists; an empty list leaves no
    // current index, and showFocused then clears the views.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, KlienciGridModel::colNazwa));
    m_grid->setUpdatesEnabled(true);
    // Called here as well so that the views match the new list even if no signal fired.
    showFocused();
}

void TKlienciForm::showFocused()
{
    const QModelIndex current = m_grid->currentIndex();
    // The row check guards against an index beyond a shorter list.
    if (!current.isValid() || current.row() >= m_model->rowCount()) {
        m_memNazwa->clear();
        m_cbAktywny->setChecked(false);
        m_edTypKlienta->clear();
        return;
    }
    const db::Row row = m_model->rowSet().row(current.row());
    m_memNazwa->setPlainText(row.value(QStringLiteral("NAZWA")).toString());
    m_cbAktywny->setChecked(KlienciGridModel::IsActive(row.value(QStringLiteral("AKTYWNY"))));
    m_edTypKlienta->setText(CustomerKindCaption(row.value(QStringLiteral("BANK")).toInt()));
}

} // namespace wx::trading
