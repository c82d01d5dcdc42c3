/*
 * Builds the currency list window around a WalutyGridModel that is filled from
 * WalutyAdapter::List(). Each button or action asks the adapter to do the work and then calls
 * reload, which refills the model and puts the focus back on a currency symbol. Decimal edits in
 * the grid cells go straight to the adapter through the model's decimals poster. The grid header
 * state is kept hex-encoded in the ini file under the grid's object name, and the window placement
 * is stored next to it.
 */
#include "src/trading/currencies/ui/TWalutyForm.h"

#include "lib/widgets/BandedHeaderView.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/widgets/GridViewSetup.h"
#include "lib/base/IniFile.h"
#include "lib/widgets/WindowStateStore.h"
#include "src/core/connection/ui/W10ConnectDialog.h"
#include "src/trading/currencies/ui/DecimalsDelegate.h"
#include "src/trading/currencies/ui/TNowaWalutaForm.h"
#include "src/trading/currencies/ui/WalutaFormBinding.h"
#include "src/trading/currencies/ui/WalutyGridModel.h"
#include "src/trading/currencies/ui/TWalutyNomiForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace wx::trading {

namespace {

const QString kGridSection = QStringLiteral("gdWaluty2View");
const QString kHeaderKey = QStringLiteral("Header");

// The hourglass for as long as it lives.
class WaitCursor {
public:
    // Sets the wait cursor on construction and restores it on destruction, so the cursor comes
    // back even when the guarded work throws; copying is deleted so one object cannot restore
    // twice.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// The button gets its parent and an object name, so the form owns it and it can be found by that
// name.
QPushButton *button(QWidget *parent, const QString &caption, const char *name)
{
    auto *pushButton = new QPushButton(caption, parent);
    pushButton->setObjectName(QString::fromLatin1(name));
    return pushButton;
}

} // namespace

TWalutyForm::TWalutyForm(core::IDatabase &database, core::IStorageInterface &storage,
                         WalutyAdapter::DateSource workDate, QWidget *parent, WalutyAdapter::DateSource today,
                         core::TDMW10Import::Connector w10Connector)
    : TDefDlgForm(parent),
      m_database(database),
      m_storage(storage),
      m_w10Connector(std::move(w10Connector)),
      m_adapter(database, storage, std::move(workDate), std::move(today)),
      m_model(new WalutyGridModel(this)),
      m_grid(new QTableView(this)),
      m_btnDodaj(button(this, QStringLiteral("&Dodaj"), "btnDodaj")),
      m_btnZmien(button(this, QStringLiteral("&Zmień"), "btnZmien")),
      m_btnUsun(button(this, QStringLiteral("&Usuń"), "btnUsun")),
      m_btnPrzywroc(button(this, QStringLiteral("&Przywróć"), "btnPrzywroc")),
      m_btnNominaly(button(this, QStringLiteral("&Nominały"), "btnNominaly")),
      m_btnImport(new QToolButton(this)),
      m_actImportNBP(new QAction(QStringLiteral("Import z NBP"), this)),
      m_actImportW10(new QAction(QStringLiteral("Import z W10"), this))
{
    setObjectName(QStringLiteral("WalutyForm"));
    setWindowTitle(QStringLiteral("Waluty"));

    // Cell edits in the decimals columns reach the adapter as (currency symbol, which decimals,
    // new value); the grid itself is not reloaded here.
    m_model->setDecimalsPoster([this](const QString &currency, TWalutyDb::Decimals which, int value) {
        m_adapter.SetDecimals(currency, which, value);
    });
    auto *header = new BandedHeaderView(m_grid);
    m_grid->setHorizontalHeader(header);
    m_grid->setObjectName(kGridSection);
    m_grid->setModel(m_model);
    header->setBands(WalutyGridModel::Bands());
    SetupBandedGridView(*m_grid, false, false, false, true);
    // Only the numbers of decimals are edited, by typing or double click; a
    // double click elsewhere opens the currency.
    m_grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                            | QAbstractItemView::SelectedClicked);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Group rows would make row numbers misleading.
    m_grid->verticalHeader()->hide();
    // These widths are only defaults; restoreGridLayout later replaces them with the stored header
    // state when there is one.
    header->setDefaultSectionSize(80);
    header->resizeSection(WalutyGridModel::colNazwa, 180);
    header->resizeSection(WalutyGridModel::colKraj, 120);
    header->resizeSection(WalutyGridModel::colOdDnia, 110);
    header->resizeSection(WalutyGridModel::colDoDnia, 110);
    WidenColumnsToCaptions(*header);
    auto *decimals = new DecimalsDelegate(m_grid);
    m_grid->setItemDelegateForColumn(WalutyGridModel::colDpt, decimals);
    m_grid->setItemDelegateForColumn(WalutyGridModel::colDpe, decimals);
    // m_editing is true between the delegate's start and finish signals, and updateButtons turns
    // "&Przywróć" and "&Nominały" off for that time.
    connect(decimals, &DecimalsDelegate::editingStarted, this, [this] {
        m_editing = true;
        updateButtons();
    });
    connect(decimals, &DecimalsDelegate::editingFinished, this, [this] {
        m_editing = false;
        updateButtons();
    });
    // Group rows can move after each setRowSet, so all spans are dropped and every group row is
    // spanned again across all kColumnCount columns.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_grid->clearSpans();
        for (const int row : m_model->groupRows())
            m_grid->setSpan(row, 0, 1, WalutyGridModel::kColumnCount);
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { updateButtons(); });
    // Edit triggers leave out double click, so a double click on any cell opens the edit dialog
    // instead of an editor.
    connectGuarded(m_grid, &QTableView::doubleClicked, this, &TWalutyForm::ChangeClick, QStringLiteral("ChangeClick"));

    m_btnImport->setObjectName(QStringLiteral("btnImport"));
    m_btnImport->setText(QStringLiteral("Import"));
    m_btnImport->setPopupMode(QToolButton::InstantPopup);
    auto *importMenu = new QMenu(m_btnImport);
    importMenu->addAction(m_actImportNBP);
    importMenu->addAction(m_actImportW10);
    m_btnImport->setMenu(importMenu);

    connectGuarded(m_btnDodaj, &QPushButton::clicked, this, &TWalutyForm::AddClick, QStringLiteral("AddClick"));
    connectGuarded(m_btnZmien, &QPushButton::clicked, this, &TWalutyForm::ChangeClick, QStringLiteral("ChangeClick"));
    connectGuarded(m_btnUsun, &QPushButton::clicked, this, &TWalutyForm::DeleteClick, QStringLiteral("DeleteClick"));
    connectGuarded(m_btnPrzywroc, &QPushButton::clicked, this, &TWalutyForm::RestoreClick,
                   QStringLiteral("RestoreClick"));
    connectGuarded(m_btnNominaly, &QPushButton::clicked, this, &TWalutyForm::NominalsClick,
                   QStringLiteral("NominalsClick"));
    connectGuarded(m_actImportW10, &QAction::triggered, this, &TWalutyForm::ImportW10Click,
                   QStringLiteral("ImportW10Click"));

    auto *buttons = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{m_btnDodaj, m_btnZmien, m_btnUsun, m_btnPrzywroc,
                                                            m_btnNominaly, m_btnImport})
        buttons->addWidget(widget);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(1000, 520);

    // The adapter is refreshed first so reload has rows to show. Reload with an empty symbol
    // focuses the first currency row. The header state is restored only once the model gives it
    // columns, and the placement comes after resize so a stored size wins over the default.
    m_adapter.Refresh();
    reload(QString());
    restoreGridLayout();
    RestoreFormPlacement(*this);
}

// Layout and placement are written on every destruction, including after a cancelled session.
TWalutyForm::~TWalutyForm()
{
    storeGridLayout();
    SaveFormPlacement(*this);
}

// Any column of the current row gives the same result, because only the row number is passed to
// currencyAt.
QString TWalutyForm::FocusedCurrency() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? m_model->currencyAt(current.row()) : QString();
}

void TWalutyForm::FocusCurrency(const QString &currency)
{
    // When the symbol has no grid row (gridRowOf below zero), the current index stays as it was.
    const int row = m_model->gridRowOf(currency);
    if (row >= 0)
        m_grid->setCurrentIndex(m_model->index(row, WalutyGridModel::colWaluta));
}

void TWalutyForm::reload(const QString &focus)
{
    // Fallback example: row 0 is a group row and row 1 a currency, so row 1 gets the focus. When
    // the list is empty or holds only group rows, no row is focused.
    m_model->setRowSet(m_adapter.List());
    if (m_model->gridRowOf(focus) >= 0) {
        FocusCurrency(focus);
    } else {
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (!m_model->isGroupRow(row)) {
                m_grid->setCurrentIndex(m_model->index(row, WalutyGridModel::colWaluta));
                break;
            }
        }
    }
    updateButtons();
}

void TWalutyForm::updateButtons()
{
    // The adapter numbers its rows without the group rows, so the grid row cannot be used here;
    // RowOf maps the focused symbol to the adapter's row.
    const int row = m_adapter.RowOf(FocusedCurrency());
    const bool focused = row >= 0 && !FocusedCurrency().isEmpty();
    m_btnPrzywroc->setEnabled(!m_editing && focused && m_adapter.IsDeleted(row));
    m_btnNominaly->setEnabled(!m_editing && focused && m_adapter.HasDenominations(row));
}

void TWalutyForm::AddClick()
{
    TNowaWalutaForm dialog(m_storage, this);
    dialog.SetInsertMode(true);
    // A new currency starts with the first multiplier in the combo.
    dialog.edMult()->setCurrentIndex(0);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TWaluta waluta;
    LoadFromForm(waluta, dialog);
    m_adapter.Add(waluta);
    // Reloading with the new symbol moves the focus to the added currency.
    reload(waluta.symbol);
}

void TWalutyForm::ChangeClick()
{
    const QString currency = FocusedCurrency();
    if (currency.isEmpty())
        return;
    TWaluta waluta = m_adapter.ModelOf(currency);
    TNowaWalutaForm dialog(m_storage, this);
    dialog.SetInsertMode(false);
    ShowInForm(waluta, dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    LoadFromForm(waluta, dialog);
    // When the change fails, the grid is still reloaded so it shows what the adapter now holds,
    // and the exception goes on to the guard that reports it.
    try {
        m_adapter.Change(waluta);
    } catch (...) {
        reload(currency);
        throw;
    }
    // The old symbol is used for the focus; edit mode locks the symbol, so it is still valid.
    reload(currency);
}

void TWalutyForm::DeleteClick()
{
    const QString currency = FocusedCurrency();
    if (currency.isEmpty())
        return;
    const WalutyAdapter::DeleteOutcome outcome = m_adapter.Delete(currency);
    // Any other outcome leaves the grid as it is. After Deleted the symbol is gone, so reload
    // focuses the first currency row.
    if (outcome == WalutyAdapter::DeleteOutcome::Deleted || outcome == WalutyAdapter::DeleteOutcome::Flagged)
        reload(currency);
}

void TWalutyForm::RestoreClick()
{
    const QString currency = FocusedCurrency();
    const int row = m_adapter.RowOf(currency);
    // The checks are repeated because the method is public and can be called while the button
    // state does not match the row.
    if (currency.isEmpty() || row < 0 || !m_adapter.IsDeleted(row))
        return;
    if (!m_adapter.ConfirmRestore())
        return;
    {
        // The wait cursor ends with this block, before reload redraws the grid.
        WaitCursor wait;
        m_adapter.Restore(currency);
    }
    reload(currency);
}

void TWalutyForm::NominalsClick()
{
    const QString currency = FocusedCurrency();
    const int row = m_adapter.RowOf(currency);
    if (currency.isEmpty() || row < 0 || !m_adapter.HasDenominations(row))
        return;
    // The denominations dialog commits or drops its own changes, and the currency list shows none
    // of them, so nothing is reloaded afterwards.
    TWalutyNomiForm form(m_database, this);
    form.SetCurrency(currency);
    form.exec();
}

void TWalutyForm::ImportW10Click()
{
    // An injected connector is used when there is one; otherwise the connection dialog opens with
    // this window as parent.
    core::TDMW10Import import(m_w10Connector ? m_w10Connector
                                             : [this] { return core::W10ConnectDialog::Connect(this); });
    if (!import.LoadCurrencies())
        return;
    // The focus is taken before the import, which may add rows and move it, and is restored
    // afterwards.
    const QString focus = FocusedCurrency();
    m_adapter.Import(import.memWaluty());
    reload(focus);
}

void TWalutyForm::restoreGridLayout()
{
    const IniFile ini(GetIniFileName());
    // The header state is stored as hex text. When it is empty or missing, the default widths
    // stay.
    const QByteArray state = QByteArray::fromHex(ini.readString(kGridSection, kHeaderKey).toLatin1());
    if (!state.isEmpty())
        m_grid->horizontalHeader()->restoreState(state);
    // Widening after the restore keeps the captions readable even when the stored widths are
    // narrower.
    WidenColumnsToCaptions(*m_grid->horizontalHeader());
}

void TWalutyForm::storeGridLayout() const
{
    IniFile ini(GetIniFileName());
    ini.writeString(kGridSection, kHeaderKey, QString::fromLatin1(m_grid->horizontalHeader()->saveState().toHex()));
    ini.save();
}

} // namespace wx::trading
