/*
 * A currency picker. SetCurrencies fills an icon list with one item per currency and stores each
 * item's position in the given vector. After the dialog closes, SelectedIndex maps the current
 * item back to that position. Gotowe, Enter and a double click all go through okClick.
 */
#include "src/trading/retail/ui/TWyborWalutyForm.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace wx::trading {

namespace {
// Item data role that holds the item's index in the vector passed to SetCurrencies.
constexpr int kIndexRole = Qt::UserRole;
const QSize kFlagSize(64, 48);
} // namespace

TWyborWalutyForm::TWyborWalutyForm(QWidget *parent)
    : TDefDlgForm(parent), m_lvKursy(new QListWidget(this)), m_btnOK(new QPushButton(QStringLiteral("Gotowe"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Anuluj"), this))
{
    setObjectName(QStringLiteral("TWyborWalutyForm"));
    setWindowTitle(QStringLiteral("Wybierz walutę"));
    m_lvKursy->setObjectName(QStringLiteral("lvKursy"));
    m_lvKursy->setViewMode(QListView::IconMode);
    m_lvKursy->setIconSize(kFlagSize);
    m_lvKursy->setResizeMode(QListView::Adjust);
    m_lvKursy->setMovement(QListView::Static);
    m_btnOK->setDefault(true);
    m_btnOK->setAutoDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lvKursy);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(m_btnOK, &QPushButton::clicked, this, &TWyborWalutyForm::okClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click on a flag picks it at once.
    connect(m_lvKursy, &QListWidget::itemActivated, this, &TWyborWalutyForm::okClick);
}

void TWyborWalutyForm::SetCurrencies(const std::vector<TKurs> &currencies, const FlagLookup &flags)
{
    m_lvKursy->clear();
    // Item i carries index i, so SelectedIndex answers in positions of this same vector. A later
    // SetCurrencies call replaces all items and their indices.
    for (std::size_t i = 0; i < currencies.size(); ++i) {
        auto *item = new QListWidgetItem(currencies[i].currency, m_lvKursy);
        item->setData(kIndexRole, int(i));
        // With no lookup, or when the lookup returns a null image, the item shows only its code.
        if (flags) {
            const QImage flag = flags(currencies[i]);
            if (!flag.isNull())
                item->setIcon(QIcon(QPixmap::fromImage(flag)));
        }
    }
    // An empty list leaves no current item, so SelectedIndex gives -1.
    if (m_lvKursy->count() > 0)
        m_lvKursy->setCurrentRow(0);
}

int TWyborWalutyForm::SelectedIndex() const
{
    const QListWidgetItem *item = m_lvKursy->currentItem();
    return item ? item->data(kIndexRole).toInt() : -1;
}

void TWyborWalutyForm::showEvent(QShowEvent *event)
{
    TDefDlgForm::showEvent(event);
    // Focus goes to the list on each show, so the arrow keys move the selection at once.
    m_lvKursy->setFocus();
}

void TWyborWalutyForm::okClick()
{
    // With no current item the dialog ends with Cancel instead of OK.
    if (SelectedIndex() < 0) {
        reject();
        return;
    }
    accept();
}

} // namespace wx::trading
