/*
 * Shows one grid row per denomination, with an editable count cell between a read-only nominal
 * cell and a read-only value cell. When the list is empty it shows a single amount field instead.
 * Each edited count triggers recount, which rewrites the value cells and the footer total. Total
 * sums the counts again, or parses the typed amount, without reading the footer. The save button,
 * F8 and F2 all go through SaveClick, which checks only the typed amount before accepting.
 */
#include "src/cash/ui/TNominalyForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/OvMsgBox.h"
#include "src/cash/ui/CashGridFormats.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wx::cash {

namespace {

// These match the three columns the grid is created with.
enum ColumnIndex { kNominal, kCount, kValue };

// The window's title bar, which the screen's work area must hold too.
constexpr int kTitleBarAllowance = 40;

} // namespace

TNominalyForm::TNominalyForm(const QString &currency, const QList<Denomination> &denominations, QWidget *parent)
    : TDefDlgForm(parent), m_denominations(denominations),
      m_lbWaluta(new QLabel(QStringLiteral("Liczona waluta: ") + currency, this)),
      m_grid(new QTableWidget(int(denominations.size()), 3, this)),
      m_lbPlain(new QLabel(QStringLiteral("Wpisz rzeczywistą kwotę pieniędzy:"), this)), m_edKwota(new QLineEdit(this)),
      m_lbTotal(new QLabel(this)), m_btnSave(new QPushButton(QStringLiteral("F8 Zapisz"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Przerwij"), this))
{
    setObjectName(QStringLiteral("NominalyForm"));
    setWindowTitle(QStringLiteral("Podliczanie pieniędzy"));
    m_lbWaluta->setObjectName(QStringLiteral("lbWaluta"));
    QFont headingFont = m_lbWaluta->font();
    headingFont.setBold(true);
    m_lbWaluta->setFont(headingFont);
    m_grid->setObjectName(QStringLiteral("gridNominaly"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Nominał"), QStringLiteral("Ilość policzona"), QStringLiteral("Wartość")});
    m_grid->verticalHeader()->hide();
    // Rows follow the order of the denominations, so a row index in SetCount, recount and Total is
    // also an index into m_denominations.
    for (int row = 0; row < denominations.size(); ++row) {
        auto *nominal = new QTableWidgetItem(formatNumber(kGridAmountMask, denominations[row].nominal));
        nominal->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_grid->setItem(row, kNominal, nominal);
        // The count cell keeps the default item flags, which include editable. The nominal and
        // value cells get only enabled and selectable.
        m_grid->setItem(row, kCount, new QTableWidgetItem(QString()));
        auto *value = new QTableWidgetItem(QString());
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_grid->setItem(row, kValue, value);
    }
    m_edKwota->setObjectName(QStringLiteral("edKwota"));
    m_lbTotal->setObjectName(QStringLiteral("lbTotal"));
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_lbTotal);
    buttons->addStretch();
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lbWaluta);
    layout->addWidget(m_grid);
    layout->addWidget(m_lbPlain);
    layout->addWidget(m_edKwota);
    layout->addLayout(buttons);

    const bool plain = denominations.isEmpty();
    m_grid->setVisible(!plain);
    m_lbPlain->setVisible(plain);
    m_edKwota->setVisible(plain);
    if (plain) {
        // Without a grid the window needs only the label, the field and the buttons, so 200 pixels
        // are enough.
        resize(width(), 200);
        m_btnSave->setDefault(true);
        m_edKwota->setFocus(Qt::OtherFocusReason);
    } else {
        // This runs after the layout is complete, so the window's sizeHint already includes the
        // heading and the buttons.
        fitGridToRows();
    }
    // Only a count cell triggers a recount. recount's own writes to value cells do not re-enter
    // here, because it blocks the grid's signals.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == kCount)
            recount();
    });
    connectGuarded(m_btnSave, &QPushButton::clicked, this, &TNominalyForm::SaveClick, QStringLiteral("btnSave"));
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The first recount sets the footer to the formatted zero total before anything is typed.
    recount();
}

void TNominalyForm::fitGridToRows()
{
    // Columns are sized first, so the header length read below is final.
    m_grid->resizeColumnsToContents();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    const int frame = 2 * m_grid->frameWidth();
    // This is the height that shows every row: all rows, plus the header, plus the frame on both
    // edges.
    const int rows = m_grid->verticalHeader()->length() + m_grid->horizontalHeader()->sizeHint().height() + frame;
    const int columns = m_grid->horizontalHeader()->length() + frame;
    // What the window needs beside the grid: the heading, the buttons and the margins.
    const int besides = sizeHint().height() - m_grid->sizeHint().height();
    const QScreen *screen = this->screen();
    // Without a screen the room equals the grid's own need, so the grid gets its full height.
    const int room = screen ? screen->availableGeometry().height() - besides - kTitleBarAllowance : rows;
    // Examples: rows 900, room 600, minimum hint 100 gives 600, and the grid scrolls. Rows 300,
    // room 600 gives 300. A room of -50 gives 100, because the hint then takes over.
    m_grid->setMinimumHeight(std::min(rows, std::max(room, m_grid->minimumSizeHint().height())));
    m_grid->setMinimumWidth(columns);
    // Resizing to sizeHint lets the window grow around the new minimum height of the grid.
    resize(sizeHint());
}

void TNominalyForm::SetCount(int row, std::int64_t count)
{
    // The row must exist, since item() has a cell only for rows made in the constructor. Setting
    // the text fires itemChanged, so the values and the footer follow.
    m_grid->item(row, kCount)->setText(QString::number(count));
}

void TNominalyForm::recount()
{
    // Blocking the signals stops the value-cell writes below from firing itemChanged again.
    const QSignalBlocker block(m_grid);
    Money total;
    for (int row = 0; row < m_denominations.size(); ++row) {
        bool ok = false;
        // An empty or non-numeric count, such as "abc", leaves ok false. Its value cell is then
        // blank and it adds zero to the total.
        const std::int64_t count = m_grid->item(row, kCount)->text().trimmed().toLongLong(&ok);
        const Money value = ok ? DenominationValue(m_denominations[row].nominal, count) : Money();
        m_grid->item(row, kValue)->setText(ok ? formatNumber(kGridAmountMask, value) : QString());
        total += value;
    }
    m_lbTotal->setText(formatNumber(kFooterAmountMask, total));
}

Money TNominalyForm::Total() const
{
    // An unparsable typed amount gives zero here. SaveClick refuses to accept such text, so this
    // only matters when Total is called without going through SaveClick.
    if (m_denominations.isEmpty())
        return Money::parse(m_edKwota->text().trimmed()).value_or(Money());
    Money total;
    // The rule matches recount, but it reads the count cells directly rather than the footer
    // label.
    for (int row = 0; row < m_denominations.size(); ++row) {
        bool ok = false;
        const std::int64_t count = m_grid->item(row, kCount)->text().trimmed().toLongLong(&ok);
        if (ok)
            total += DenominationValue(m_denominations[row].nominal, count);
    }
    return total;
}

void TNominalyForm::SaveClick()
{
    // Only the typed amount is checked. Unreadable grid counts do not block saving; they just add
    // zero.
    if (m_denominations.isEmpty() && !Money::parse(m_edKwota->text().trimmed())) {
        ShowErrorMsg(QStringLiteral("Popraw kwotę operacji !"));
        m_edKwota->setFocus(Qt::OtherFocusReason);
        return;
    }
    accept();
}

bool TNominalyForm::FormKeyPress(QKeyEvent &event)
{
    // Both keys save, and returning true marks the key as handled. Every other key goes to the
    // base form.
    if (event.key() == Qt::Key_F8 || event.key() == Qt::Key_F2) {
        SaveClick();
        return true;
    }
    return TDefDlgForm::FormKeyPress(event);
}

} // namespace wx::cash
