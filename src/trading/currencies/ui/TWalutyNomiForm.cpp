/*
 * Shows and edits the denominations of one currency in a RowSetModel whose rows hold WALUTA, BILON
 * and NOMINAL, with only the last two shown. Adding and deleting write straight to
 * WalutyNominalyDb and then change the model row by row, without reading the table again. "F8
 * Zapisz" commits and the reject override rolls back, each only while the database object holds
 * its own transaction. Button clicks and keyboard shortcuts go through the same QActions, so they
 * run the same guarded slot.
 */
#include "src/trading/currencies/ui/TWalutyNomiForm.h"

#include "lib/base/AppLog.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/widgets/GridViewSetup.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/OvMsgBox.h"
#include "platform/db/RowSetModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace wx::trading {

namespace {

// Column names of the row set read by SetCurrency; appendRow in AddClick fills them in this order.
const QString kWaluta = QStringLiteral("WALUTA");
const QString kBilon = QStringLiteral("BILON");
const QString kNominal = QStringLiteral("NOMINAL");
// The smallest face value: one hundredth.
constexpr Money kSmallestNominal = Money::fromScaled(Money::kUnit / 100);

QString kindText(const QVariant &bilon)
{
    // Any value other than kBilonCoin, a null one included, is shown as a bank note.
    return bilon.toInt() == kBilonCoin ? QStringLiteral("bilon") : QStringLiteral("banknot");
}

QString nominalText(const QVariant &nominal)
{
    // A null face value gives an empty cell; otherwise the value is shown with grouped thousands
    // and two decimals.
    return nominal.isNull() ? QString() : FormatFloatDot(QStringLiteral(",0.00;-,0.00"), nominal.value<Money>());
}

} // namespace

TWalutyNomiForm::TWalutyNomiForm(core::IDatabase &database, QWidget *parent)
    : TDefDlgForm(parent),
      m_db(database),
      m_model(new db::RowSetModel(this)),
      m_lbCurrency(new QLabel(this)),
      m_grid(new QTableView(this)),
      m_gbDodaj(new QGroupBox(QStringLiteral("Dodaj"), this)),
      m_edNominal(new QLineEdit(m_gbDodaj)),
      m_cbBilon(new QCheckBox(QStringLiteral("&Bilon"), m_gbDodaj)),
      m_btnDodaj(new QPushButton(QStringLiteral("Dodaj"), m_gbDodaj)),
      m_btnUsun(new QPushButton(QStringLiteral("&Usuń"), this)),
      m_btnZapisz(new QPushButton(QStringLiteral("F8 Zapisz"), this)),
      m_btnPrzerwij(new QPushButton(QStringLiteral("ESC Przerwij"), this)),
      m_actUsun(new QAction(QStringLiteral("&Usuń"), this)),
      m_actZapisz(new QAction(QStringLiteral("F8 Zapisz"), this))
{
    setObjectName(QStringLiteral("WalutyNomiForm"));
    setWindowTitle(QStringLiteral("Lista nominałów"));
    m_lbCurrency->setObjectName(QStringLiteral("lbCurrency"));
    m_grid->setObjectName(QStringLiteral("gdNominaly"));
    m_gbDodaj->setObjectName(QStringLiteral("gbDodaj"));
    m_edNominal->setObjectName(QStringLiteral("edNominal"));
    m_cbBilon->setObjectName(QStringLiteral("cbBilon"));
    m_btnDodaj->setObjectName(QStringLiteral("btnDodaj"));
    m_btnUsun->setObjectName(QStringLiteral("btnUsun"));
    m_btnZapisz->setObjectName(QStringLiteral("btnZapisz"));
    m_btnPrzerwij->setObjectName(QStringLiteral("btnPrzerwij"));

    // Face values are amounts with at most the table's four decimals.
    m_edNominal->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,14}([.,][0-9]{0,4})?")), m_edNominal));

    // WALUTA stays in each row but gets no visible column, since every row has the same currency.
    m_model->setColumns({{kBilon, QStringLiteral("Rodzaj"), kindText}, {kNominal, QStringLiteral("Nominał"), nominalText}});
    m_grid->setModel(m_model);
    SetupGridView(*m_grid, true, true, false, false);
    SetGridEmptyText(*m_grid, QStringLiteral("<brak infromacji>"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();

    m_btnUsun->setToolTip(QStringLiteral("Usuwa podświetlony nominał"));
    m_actUsun->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    m_actZapisz->setShortcut(QKeySequence(Qt::Key_F8));
    addAction(m_actUsun);
    addAction(m_actZapisz);
    connectGuarded(m_actUsun, &QAction::triggered, this, &TWalutyNomiForm::DeleteClick, QStringLiteral("DeleteClick"));
    connectGuarded(m_actZapisz, &QAction::triggered, this, &TWalutyNomiForm::SaveClick, QStringLiteral("SaveClick"));
    // The buttons only trigger the actions, so a click and its shortcut (Ctrl+Del, F8) run the
    // same guarded slot once.
    connect(m_btnUsun, &QPushButton::clicked, m_actUsun, &QAction::trigger);
    connect(m_btnZapisz, &QPushButton::clicked, m_actZapisz, &QAction::trigger);
    connectGuarded(m_btnDodaj, &QPushButton::clicked, this, &TWalutyNomiForm::AddClick, QStringLiteral("AddClick"));
    // Goes to the reject override, which also runs for Esc and for closing the window, so the
    // changes are dropped in all three cases.
    connect(m_btnPrzerwij, &QPushButton::clicked, this, &TWalutyNomiForm::reject);
    // Passing this as the context drops the application-wide connection when the dialog is
    // destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { followFocus(now); });

    auto *addRow = new QHBoxLayout(m_gbDodaj);
    addRow->addWidget(m_edNominal, 1);
    addRow->addWidget(m_cbBilon);
    addRow->addWidget(m_btnDodaj);

    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Nominały dla waluty:"), this));
    header->addWidget(m_lbCurrency);
    header->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnUsun);
    buttons->addStretch();
    buttons->addWidget(m_btnZapisz);
    buttons->addWidget(m_btnPrzerwij);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_gbDodaj);
    layout->addLayout(buttons);
    resize(420, 420);
}

const db::RowSet &TWalutyNomiForm::Rows() const
{
    return m_model->rowSet();
}

void TWalutyNomiForm::SetCurrency(const QString &code)
{
    m_currency = code;
    m_lbCurrency->setText(code);
    db::RowSet rows;
    // Open fills the rows of this currency; the first one is focused when there is any.
    m_db.Open(code, rows);
    m_model->setRowSet(std::move(rows));
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void TWalutyNomiForm::AddClick()
{
    const QString text = m_edNominal->text().trimmed();
    // Example: "0,005" passes the validator, parses to 0.005 and is below kSmallestNominal, so the
    // value is refused with only a beep.
    const std::optional<Money> nominal = text.isEmpty() ? std::nullopt : Money::parse(text);
    if (!nominal || *nominal < kSmallestNominal) {
        Beep();
        return;
    }
    const int bilon = m_cbBilon->isChecked() ? kBilonCoin : kBilonNote;
    try {
        m_db.Add(m_currency, bilon, *nominal);
    } catch (const std::exception &error) {
        LogException(this, error, QStringLiteral("Dodaj nominał"));
        ShowErrorMsg(QStringLiteral("Sprawdź czy taki nominał już istnieje !"));
        return;
    }
    // The row is added to the model only after the database took it, so the grid matches the
    // transaction.
    const int row = m_model->appendRow({m_currency, bilon, QVariant::fromValue(*nominal)});
    m_grid->setCurrentIndex(m_model->index(row, 0));
    // The field is emptied and focused again so the next value can be typed at once.
    m_edNominal->clear();
    m_edNominal->setFocus();
}

void TWalutyNomiForm::DeleteClick()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    const db::RowSet &rows = m_model->rowSet();
    // The kind and face value are read from the model before its row is removed. When Remove
    // throws, the row stays in the grid.
    m_db.Remove(m_currency, rows.value(row, kBilon).toInt(), rows.value(row, kNominal).value<Money>());
    m_model->removeRows(row, 1);
}

void TWalutyNomiForm::SaveClick()
{
    // Without its own transaction the changes are left to whoever holds the transaction, and the
    // dialog only closes.
    if (m_db.HasOwnTransaction())
        m_db.Commit();
    accept();
}

void TWalutyNomiForm::reject()
{
    if (m_db.HasOwnTransaction())
        m_db.Rollback();
    TDefDlgForm::reject();
}

// Virtual so a subclass can replace the sound.
void TWalutyNomiForm::Beep()
{
    QApplication::beep();
}

void TWalutyNomiForm::followFocus(QWidget *now)
{
    // The default button is on only while the focused widget is inside "Dodaj". A null widget,
    // when the focus leaves the application, turns it off.
    m_btnDodaj->setDefault(now && m_gbDodaj->isAncestorOf(now));
}

} // namespace wx::trading
