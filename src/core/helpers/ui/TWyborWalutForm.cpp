/*
 * Builds the currency check-list dialog and converts between its checks and the semicolon list
 * text. SetChecked splits the text and checks each row whose symbol appears there whole.
 * CheckedList walks the rows in order and appends each checked symbol with the separator.
 * SelectCurrencies loads the symbols valid on the date from storage and presets the checks from
 * the caller's list. It writes the list back only when the dialog is accepted, so a cancel leaves
 * it unchanged.
 */
#include "src/core/helpers/ui/TWyborWalutForm.h"

#include "src/core/hub/IStorageInterface.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace wx::core {

namespace {
// Splitting and building use this one separator, so CheckedList's output reads back unchanged
// through SetChecked.
const QChar kSeparator = QLatin1Char(';');
}

TWyborWalutForm::TWyborWalutForm(const QStringList &symbols, QWidget *parent)
    : TDefDlgForm(parent),
      m_clbxWaluty(new QListWidget(this)),
      m_btnOK(new QPushButton(QStringLiteral("Gotowe"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Rezygnacja"), this))
{
    setObjectName(QStringLiteral("WyborWalutForm"));
    setWindowTitle(QStringLiteral("Wybór walut"));
    m_clbxWaluty->setObjectName(QStringLiteral("clbxWaluty"));
    for (const QString &symbol : symbols) {
        auto *item = new QListWidgetItem(symbol, m_clbxWaluty);
        // Checkable but without ItemIsEditable, so the symbols themselves cannot be edited in the
        // list.
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }

    m_btnOK->setDefault(true);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_btnOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_btnCancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_clbxWaluty);
    layout->addWidget(buttons);
}

void TWyborWalutForm::SetChecked(const QString &list)
{
    // Whole symbols are compared: "AU" is not named by "XAU;".
    const QStringList named = list.split(kSeparator, Qt::SkipEmptyParts);
    for (int row = 0; row < m_clbxWaluty->count(); ++row) {
        QListWidgetItem *item = m_clbxWaluty->item(row);
        // Symbols in the text that no row has are ignored, and an empty text unchecks every row.
        // For example, "EUR;;USD;" splits into EUR and USD, the empty part being skipped.
        item->setCheckState(named.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
}

QString TWyborWalutForm::CheckedList() const
{
    QString list;
    // The separator follows every symbol, the last one included; with nothing checked the result
    // is an empty string.
    for (int row = 0; row < m_clbxWaluty->count(); ++row) {
        const QListWidgetItem *item = m_clbxWaluty->item(row);
        if (item->checkState() == Qt::Checked)
            list += item->text() + kSeparator;
    }
    return list;
}

bool SelectCurrencies(IStorageInterface &storage, const QString &caption, QString &list, const QDate &today)
{
    QStringList symbols;
    // false keeps the local currency in the list.
    storage.ListCurrencies(symbols, false, today);
    TWyborWalutForm form(symbols);
    if (!caption.isEmpty())
        form.setWindowTitle(caption);
    form.SetChecked(list);
    // A cancel returns here, before list is touched.
    if (form.exec() != QDialog::Accepted)
        return false;
    list = form.CheckedList();
    return true;
}

} // namespace wx::core
