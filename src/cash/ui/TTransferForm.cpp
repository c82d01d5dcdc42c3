#include "src/cash/ui/TTransferForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/OvMsgBox.h"
#include "src/cash/ui/CashGridFormats.h"
#include "src/core/sql/NumberClash.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace wx::cash {

namespace {

QComboBox *makeList(QWidget *parent, const QString &name)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    return list;
}

} // namespace

TTransferForm::TTransferForm(core::IDatabase &database, const QDate &workDate, int desk, QWidget *parent)
    : QDialog(parent), m_database(database), m_choices(database), m_store(database), m_date(workDate),
      m_lcxSourceTerm(makeList(this, QStringLiteral("lcxSourceTerm"))),
      m_lcxSourceUser(makeList(this, QStringLiteral("lcxSourceUser"))),
      m_lcxDestTerm(makeList(this, QStringLiteral("lcxDestTerm"))), m_lbNoDestination(new QLabel(this)),
      m_lcxDestUser(makeList(this, QStringLiteral("lcxDestUser"))),
      m_lcxWaluta(makeList(this, QStringLiteral("lcxWaluta"))), m_lbNoCurrency(new QLabel(this)),
      m_edKwota(new QLineEdit(this)),
      m_edMaxKwota(new QLineEdit(this)), m_btnSave(new QPushButton(QStringLiteral("Wykonaj"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Przerwij"), this))
{
    setObjectName(QStringLiteral("TransferForm"));
    setWindowTitle(QStringLiteral("Transfer"));
    m_lcxSourceTerm->setEnabled(false);
    m_lcxSourceUser->setEnabled(false);
    m_edKwota->setObjectName(QStringLiteral("edKwota"));
    m_edMaxKwota->setObjectName(QStringLiteral("edMaxKwota"));
    m_edMaxKwota->setReadOnly(true);
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_lcxDestUser->addItem(QString(), 0);
    for (const Choice &cashier : m_choices.Cashiers())
        m_lcxDestUser->addItem(cashier.name, cashier.id);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Z kasy:"), m_lcxSourceTerm);
    form->addRow(QStringLiteral("Od kasjera:"), m_lcxSourceUser);
    form->addRow(QStringLiteral("Do kasy:"), m_lcxDestTerm);
    m_lbNoDestination->setObjectName(QStringLiteral("lbNoDestination"));
    m_lbNoDestination->setWordWrap(true);
    m_lbNoDestination->hide();
    form->addRow(m_lbNoDestination);
    form->addRow(QStringLiteral("Dla kasjera:"), m_lcxDestUser);
    form->addRow(QStringLiteral("Waluta:"), m_lcxWaluta);
    m_lbNoCurrency->setObjectName(QStringLiteral("lbNoCurrency"));
    m_lbNoCurrency->setWordWrap(true);
    m_lbNoCurrency->hide();
    form->addRow(m_lbNoCurrency);
    form->addRow(QStringLiteral("Kwota:"), m_edKwota);
    form->addRow(QStringLiteral("Dostępne:"), m_edMaxKwota);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    m_btnSave->setDefault(true);
    connectGuarded(m_btnSave, &QPushButton::clicked, this, &TTransferForm::btnSaveClick, QStringLiteral("btnSave"));
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connectGuarded(m_lcxDestTerm, &QComboBox::currentIndexChanged, this, &TTransferForm::destinationChanged,
                   QStringLiteral("lcxDestTerm"));
    connectGuarded(m_lcxWaluta, &QComboBox::currentIndexChanged, this, &TTransferForm::currencyChanged,
                   QStringLiteral("lcxWaluta"));
    SetSourceDesk(desk);
}

void TTransferForm::SetSourceDesk(int desk)
{
    m_sourceDesk = desk;
    m_lcxSourceTerm->clear();
    m_lcxSourceTerm->addItem(m_choices.DeskName(desk), desk);
    const std::optional<Choice> cashier = m_choices.DeskCashier(desk, m_date);
    m_sourceCashier = cashier ? cashier->id : 0;
    m_lcxSourceUser->clear();
    if (cashier)
        m_lcxSourceUser->addItem(cashier->name, cashier->id);
    // Without a day of its own the desk sends nothing; a day still waiting
    // for its cashier sends as any other.
    const bool hasDay = m_choices.HasDay(desk, m_date);
    {
        const QSignalBlocker block(m_lcxDestTerm);
        m_lcxDestTerm->clear();
        m_lcxDestTerm->addItem(QString());
        if (hasDay)
            for (const Choice &other : m_choices.OtherOpenDesks(desk, m_date))
                m_lcxDestTerm->addItem(other.name, other.id);
    }
    m_noDestination = m_lcxDestTerm->count() > 1 ? QString() : NoDestinationReason(desk, hasDay, m_date);
    m_lbNoDestination->setText(m_noDestination);
    m_lbNoDestination->setVisible(!m_noDestination.isEmpty());
    destinationChanged();
    reloadStocks(QString());
}

void TTransferForm::reloadStocks(const QString &keep)
{
    m_stocks = m_choices.Stocks(m_sourceDesk, m_date);
    // A desk without its day is told by "Do kasy" already.
    m_noCurrency = m_stocks.isEmpty() && m_choices.HasDay(m_sourceDesk, m_date)
                       ? NoCurrencyReason(m_database, m_sourceDesk, m_date)
                       : QString();
    m_lbNoCurrency->setText(m_noCurrency);
    m_lbNoCurrency->setVisible(!m_noCurrency.isEmpty());
    // A currency the desk no longer holds stays chosen, with nothing available.
    const bool held = std::any_of(m_stocks.cbegin(), m_stocks.cend(),
                                  [&](const DeskStock &stock) { return stock.currency == keep; });
    if (!keep.isEmpty() && !held)
        m_stocks.append({keep, Money()});
    {
        const QSignalBlocker block(m_lcxWaluta);
        m_lcxWaluta->clear();
        m_lcxWaluta->addItem(QString());
        for (const DeskStock &stock : m_stocks)
            m_lcxWaluta->addItem(stock.currency, stock.currency);
        m_lcxWaluta->setCurrentIndex(std::max(0, m_lcxWaluta->findData(keep)));
    }
    currencyChanged();
}

void TTransferForm::SetCurrency(const QString &currency)
{
    const int index = m_lcxWaluta->findData(currency);
    if (index >= 0)
        m_lcxWaluta->setCurrentIndex(index);
}

void TTransferForm::destinationChanged()
{
    const QVariant desk = m_lcxDestTerm->currentData();
    int cashier = 0;
    if (desk.isValid())
        if (const std::optional<Choice> choice = m_choices.DeskCashier(desk.toInt(), m_date))
            cashier = choice->id;
    const int index = m_lcxDestUser->findData(cashier);
    m_lcxDestUser->setCurrentIndex(index >= 0 ? index : 0);
}

Money TTransferForm::Available() const
{
    const QString currency = m_lcxWaluta->currentData().toString();
    for (const DeskStock &stock : m_stocks)
        if (stock.currency == currency)
            return stock.balance;
    return Money();
}

void TTransferForm::currencyChanged()
{
    m_edMaxKwota->setText(formatNumber(kGridAmountMask, Available()));
}

TransferInput TTransferForm::input() const
{
    TransferInput in;
    in.date = m_date;
    in.sourceDesk = m_sourceDesk;
    in.sourceCashier = m_sourceCashier;
    if (m_lcxDestTerm->currentData().isValid())
        in.destinationDesk = m_lcxDestTerm->currentData().toInt();
    in.destinationCashier = m_lcxDestUser->currentData().toInt();
    in.currency = m_lcxWaluta->currentData().toString();
    const QString amount = m_edKwota->text().trimmed();
    if (!amount.isEmpty())
        in.amount = Money::parse(amount);
    in.available = Available();
    return in;
}

QWidget *TTransferForm::fieldOf(TransferFailure::Field field) const
{
    switch (field) {
    case TransferFailure::Field::DestinationDesk: return m_lcxDestTerm;
    case TransferFailure::Field::Currency: return m_lcxWaluta;
    case TransferFailure::Field::Amount: return m_edKwota;
    }
    return m_edKwota;
}

void TTransferForm::btnSaveClick()
{
    const TransferInput transfer = input();
    if (!m_noDestination.isEmpty()) {
        MsgDlg(m_noDestination, MsgDlgType::Error, MsgDlgBtn::Cancel, 0);
        m_lcxDestTerm->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (const std::optional<TransferFailure> failure = m_store.Check(transfer)) {
        // No currency chosen from a list that offers none: why it offers none.
        const bool noneOffered = failure->field == TransferFailure::Field::Currency && !m_noCurrency.isEmpty();
        MsgDlg(noneOffered ? m_noCurrency : failure->message, MsgDlgType::Error, MsgDlgBtn::Cancel, 0);
        fieldOf(failure->field)->setFocus(Qt::OtherFocusReason);
        return;
    }
    const TransferStored result = m_store.Store(transfer);
    if (result == TransferStored::TooLarge) {
        // Another workstation took the money meanwhile: show what is left and
        // keep every choice for another press.
        reloadStocks(transfer.currency);
        MsgDlg(m_store.TooLargeStoredText(transfer), MsgDlgType::Error, MsgDlgBtn::Cancel, 0);
        m_edKwota->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (result == TransferStored::WorkDayClosed) {
        MsgDlg(m_store.WorkDayClosedText(), MsgDlgType::Error, MsgDlgBtn::Cancel, 0);
        return;
    }
    if (result == TransferStored::LockConflict) {
        // Every try met another desk's work: nothing stored, the window keeps what was typed.
        MsgDlg(core::kSaveMetAnotherDesk, MsgDlgType::Error, MsgDlgBtn::Cancel, 0);
        return;
    }
    accept();
}

} // namespace wx::cash
