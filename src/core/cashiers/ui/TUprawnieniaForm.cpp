#include "src/core/cashiers/ui/TUprawnieniaForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/widgets/WindowTitleWidth.h"
#include "src/core/hub/Interfejsy.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace wx::core {

TUprawnieniaForm::TUprawnieniaForm(IAccessRights &rights, QWidget *parent)
    : QDialog(parent),
      m_rights(rights),
      m_lbxKeys(new QListWidget(this)),
      m_btnSave(new QPushButton(QStringLiteral("Zapisz"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Anuluj"), this))
{
    setObjectName(QStringLiteral("UprawnieniaForm"));
    setWindowTitle(QStringLiteral("Lista uprawnień"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    m_lbxKeys->setObjectName(QStringLiteral("lbxKeys"));
    m_btnSave->setObjectName(QStringLiteral("btnSave2"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));

    m_items = {
        {QStringLiteral("Anulowanie operacji"), 1},
        {QStringLiteral("Usuwanie ostatniej operacji"), 2},
        {QStringLiteral("Podgląd wyników finansowych"), 3},
        {QStringLiteral("Korekta wpłaty/wypłaty dewiz"), 4},
        {QStringLiteral("Zarządzanie kasjerami"), 5},
        {QStringLiteral("Opcje programu"), 6},
        {QStringLiteral("Narzędzia systemowe"), 7},
    };
    for (const TChecklistBoxItem &entry : m_items) {
        auto *item = new QListWidgetItem(entry.Caption(), m_lbxKeys);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    connect(m_lbxKeys, &QListWidget::itemChanged, this, &TUprawnieniaForm::lbxKeysClickCheck);
    connectGuarded(m_btnSave, &QPushButton::clicked, this, &TUprawnieniaForm::btnSaveClick,
                   QStringLiteral("btnSaveClick"));
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lbxKeys, 1);
    layout->addLayout(buttons);
    resize(360, 260);
}

void TUprawnieniaForm::LoadRights(int cashierId, const QString &cashierName)
{
    m_cashierId = cashierId;
    setWindowTitle(QStringLiteral("Uprawnienia dla ") + cashierName);
    WidenToTitle(*this);
    const QList<int> stored = m_rights.GetRights(cashierId);
    for (int i = 0; i < m_items.size(); ++i)
        m_lbxKeys->item(i)->setCheckState(stored.contains(m_items[i].Key().toInt()) ? Qt::Checked : Qt::Unchecked);
}

void TUprawnieniaForm::lbxKeysClickCheck(QListWidgetItem *item)
{
    const int row = m_lbxKeys->row(item);
    if (row >= 0 && row < m_items.size())
        m_items[row].SetChecked(item->checkState() == Qt::Checked);
}

void TUprawnieniaForm::btnSaveClick()
{
    QList<int> checked;
    for (const TChecklistBoxItem &entry : m_items)
        if (entry.Checked())
            checked << entry.Key().toInt();
    m_rights.SaveRights(m_cashierId, checked);
    accept();
}

} // namespace wx::core
