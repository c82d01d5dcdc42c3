/*
 * Runs the window that lists one day's transactions. RefreshData and reload read the day through
 * TransHistoryActions' database helper into the grid model and rewrite the footer sums and title.
 * focusedRow turns the current grid row into a TransHistoryRow. updateActions enables each action
 * from that row, the read-only state and the rights. Every row action runs through onFocused,
 * which reloads the list only when the action reports a change. The customer chooser and the GIIF
 * person windows are built here and handed to the actions object.
 */
#include "src/trading/history/ui/TTransListaForm.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/base/NumberFormat.h"
#include "lib/widgets/ActionButton.h"
#include "lib/widgets/GridViewSetup.h"
#include "src/core/settings/TAppParams.h"
#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"
#include "src/giif/ui/EditGiifPerson.h"
#include "src/trading/retail/TdmTrans.h"
#include "src/trading/customers/ui/TKlienciForm.h"
#include "src/trading/history/ui/TOpcjeTransForm.h"
#include "src/trading/history/ui/TransHistoryGridModel.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace wx::trading {

namespace {

const QString kWaitsForReports = QStringLiteral("Wydruk rejestru transakcji jest niedostępny.");

} // namespace

TTransListaForm::TTransListaForm(Context context, QWidget *parent)
    : TMDIForm(context.calendar, parent),
      m_context(context),
      m_actions(context.database, context.params, context.services),
      m_model(new TransHistoryGridModel(this)),
      m_grid(new QTableView(ClientArea())),
      m_lbFooter(new QLabel(ClientArea()))
{
    setObjectName(QStringLiteral("TransListaForm"));
    setWindowTitle(QStringLiteral("Lista transakcji"));
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setModel(m_model);
    SetupGridView(*m_grid, true, true, false, false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lbFooter->setObjectName(QStringLiteral("lbFooter"));

    m_acAnuluj = makeAction(QStringLiteral("Anuluj"), "acAnuluj", &TTransListaForm::AnulujExecute);
    m_acAnuluj->setShortcut(QKeySequence(Qt::Key_Delete));
    m_acUsun = makeAction(QStringLiteral("Usuń"), "acUsun", &TTransListaForm::UsunExecute);
    m_acDuplikat = makeAction(QStringLiteral("Duplikat"), "acDuplikat", &TTransListaForm::DuplikatExecute);
    m_acRejestr = makeAction(QStringLiteral("Rejestr"), "acRejestr", &TTransListaForm::RejestrExecute);
    // This must come after m_acRejestr exists, because it sets that action's state. It starts with
    // no printer, so "Rejestr" is disabled with its tooltip.
    SetRegisterPrinter({});
    m_acFiskalizacja =
        makeAction(QStringLiteral("Fiskalizacja"), "acFiskalizacja", &TTransListaForm::FiskalizacjaExecute);
    m_acZmienKlienta =
        makeAction(QStringLiteral("Zmień klienta"), "acZmienKlienta", &TTransListaForm::ZmienKlientaExecute);
    m_acDodajKlientaGiif = makeAction(QStringLiteral("Dodaj klienta Giif"), "acDodajKlientaGiif",
                                      &TTransListaForm::DodajKlientaGiifExecute);
    m_acOpcje = makeAction(QStringLiteral("Opcje operacji"), "acOpcje", &TTransListaForm::OpcjeExecute);
    m_acOdswiez = makeAction(QStringLiteral("Odswież dane"), "acOdswiez", &TTransListaForm::reload);
    m_acOdswiez->setShortcut(QKeySequence(Qt::Key_F5));

    auto *buttons = new QHBoxLayout;
    for (QAction *action : {m_acAnuluj, m_acUsun, m_acDuplikat, m_acRejestr, m_acFiskalizacja, m_acZmienKlienta,
                            m_acDodajKlientaGiif, m_acOpcje, m_acOdswiez}) {
        // Each button is named "btn" plus the action name without its "ac", so "acAnuluj" gives
        // "btnAnuluj".
        buttons->addWidget(MakeActionButton(action, ClientArea(), QStringLiteral("btn") + action->objectName().mid(2)));
    }
    buttons->addStretch();
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_lbFooter);

    // The fiscal actions only with a fiscal printer.
    m_acFiskalizacja->setVisible(m_actions.HasFiscalPrinter());
    // The fiscal column is hidden together with the action.
    m_grid->setColumnHidden(TransHistoryGridModel::colFiscal, !m_actions.HasFiscalPrinter());
    // Moving the focus and reloading the model both re-run the enabling rules.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { updateActions(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { updateActions(); });
    // Returns nothing when the chooser is cancelled, which tells ChangeCustomer to do nothing.
    m_chooser = [this]() -> std::optional<CustomerChoice> {
        TKlienciForm chooser(m_context.database, m_context.params, this);
        if (chooser.exec() != QDialog::Accepted)
            return std::nullopt;
        return chooser.Choice();
    };
    core::IDatabase &database = m_context.database;
    // The order is form, then search, for the natural and the legal person, matching
    // GiifPersonWindows' fields.
    m_actions.SetGiifPersonWindows(
        {[this, &database](giif::TGiifFizyczna &person) { return giif::EditGiifPerson(database, person, this); },
         [this, &database](giif::TGiifPrawna &person) { return giif::EditGiifPerson(database, person, this); },
         [this, &database](giif::TGiifFizyczna &person) { return giif::FindGiifPerson(database, person, this); },
         [this, &database](giif::TGiifPrawna &person) { return giif::FindGiifPerson(database, person, this); }});
    resize(1000, 600);
}

QAction *TTransListaForm::makeAction(const QString &text, const char *name, void (TTransListaForm::*execute)())
{
    auto *action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    // A null handler leaves the action disabled. All the calls above pass one.
    if (execute)
        connectGuarded(action, &QAction::triggered, this, execute, QString::fromLatin1(name));
    else
        action->setEnabled(false);
    // Added to the form so that its shortcut, Delete or F5, works in this window.
    addAction(action);
    return action;
}

void TTransListaForm::RefreshData(bool force)
{
    // Without force, the list is not read again for the date already loaded.
    if (!force && m_loadedDate == Date())
        return;
    m_grid->setColumnHidden(TransHistoryGridModel::colKasa,
                            !m_context.params.Param(core::param::kShowPerDeskFigures).GetAsBoolean());
    reload();
}

void TTransListaForm::reload()
{
    // The row index is kept, not the transaction, so the focus returns to the same position in the
    // new list.
    const int keptRow = m_grid->currentIndex().row();
    db::RowSet list;
    m_actions.Db().LoadDay(Date(), list);
    m_loadedDate = Date();
    // Repainting is suspended while the model is replaced and the focus restored.
    m_grid->setUpdatesEnabled(false);
    m_model->setRowSet(std::move(list));
    // The index is clamped to the new list. Row 12 with 5 rows now becomes row 4. An empty list
    // sets no current row.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(std::clamp(keptRow, 0, m_model->rowCount() - 1), 0));
    m_grid->setUpdatesEnabled(true);
    // The footer counts only active transactions, so cancelled lines stay visible but are not
    // summed.
    const HistoryTotals totals = SumActive(m_model->rowSet());
    m_lbFooter->setText(QStringLiteral("Wartość zakupu: WZ = %1    Wartość sprzedaży: WS = %2")
                            .arg(formatNumber(QStringLiteral("###,###,##0.00"), totals.purchases),
                                 formatNumber(QStringLiteral("###,###,##0.00"), totals.sales)));
    setWindowTitle(QStringLiteral("Transakcje z dnia ") + formatShortDate(Date()));
    updateActions();
}

std::optional<TransHistoryRow> TTransListaForm::focusedRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    // The index is checked against the model because the grid's index may outlive a reset.
    if (!current.isValid() || current.row() >= m_model->rowCount())
        return std::nullopt;
    return TransHistoryRow::From(m_model->rowSet(), current.row());
}

void TTransListaForm::updateActions()
{
    const std::optional<TransHistoryRow> row = focusedRow();
    const bool readOnly = m_actions.ReadOnly();
    m_acDuplikat->setEnabled(row.has_value());
    // Cancelling is measured against the calendar's working date, not the listed date.
    m_acAnuluj->setEnabled(row && CanCancel(*row, Calendar().WorkDate(), readOnly));
    // Deleting needs right 2 as well as a cancelled line.
    m_acUsun->setEnabled(row && CanDelete(*row, readOnly, m_actions.HasRight(kRightDeleteTransaction)));
    m_acFiskalizacja->setEnabled(row.has_value());
    m_acOpcje->setEnabled(row && !readOnly);
    m_acZmienKlienta->setEnabled(row && !readOnly);
    // A person is attached to a transaction registered for GIIF only.
    m_acDodajKlientaGiif->setEnabled(row && !readOnly
                                     && (row->giifKind == kGiifNatural || row->giifKind == kGiifLegal));
}

void TTransListaForm::onFocused(const std::function<bool(const TransHistoryRow &)> &action)
{
    const std::optional<TransHistoryRow> row = focusedRow();
    // The list is read again only when the action returns true, which keeps the focus position
    // through reload.
    if (row && action(*row))
        reload();
}

void TTransListaForm::AnulujExecute()
{
    // Returns at once when the action is disabled, so a direct call follows the same CanCancel
    // rule as the button.
    if (!m_acAnuluj->isEnabled())
        return;
    onFocused([this](const TransHistoryRow &row) { return m_actions.Cancel(row); });
}

void TTransListaForm::UsunExecute()
{
    onFocused([this](const TransHistoryRow &row) { return m_actions.Delete(row); });
}

void TTransListaForm::DuplikatExecute()
{
    onFocused([this](const TransHistoryRow &row) {
        m_actions.Duplicate(row);
        // A duplicate changes nothing, so the list is not read again.
        return false;
    });
}

void TTransListaForm::SetRegisterPrinter(std::function<void(const QDate &)> print)
{
    m_printRegister = std::move(print);
    m_acRejestr->setEnabled(bool(m_printRegister));
    // The tooltip explains the disabled button only while no printer is set.
    m_acRejestr->setToolTip(m_printRegister ? QString() : kWaitsForReports);
}

void TTransListaForm::RejestrExecute()
{
    // Prints the register for the window's date, not for the focused row.
    if (m_printRegister)
        m_printRegister(Date());
}

void TTransListaForm::FiskalizacjaExecute()
{
    onFocused([this](const TransHistoryRow &row) { return m_actions.Fiscalize(row); });
}

void TTransListaForm::ZmienKlientaExecute()
{
    onFocused([this](const TransHistoryRow &row) { return m_actions.ChangeCustomer(row, m_chooser); });
}

void TTransListaForm::DodajKlientaGiifExecute()
{
    onFocused([this](const TransHistoryRow &row) { return m_actions.AddGiifPerson(row); });
}

void TTransListaForm::OpcjeExecute()
{
    onFocused([this](const TransHistoryRow &row) {
        // Passes the transaction's own customer kind (TRANSAKCJA_KLIENT's BANK), not the line's.
        // The list is read again when the dialog stored a change.
        return EditTransactionOptions(m_context.database, row.kind, row.storedName, row.headerCustomerKind, row.giifKind,
                                      row.linkId, this);
    });
}

} // namespace wx::trading
