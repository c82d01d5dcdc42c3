#include "src/core/cashiers/ui/TKasjerzyForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/widgets/GridViewSetup.h"
#include "src/core/cashiers/ui/TKasjerzyEdycjaForm.h"
#include "src/core/cashiers/ui/KasjerzyGridModel.h"
#include "src/core/cashiers/ui/TUprawnieniaForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace wx::core {

namespace {

QPushButton *button(QWidget *parent, const QString &caption, const char *name)
{
    auto *pushButton = new QPushButton(caption, parent);
    pushButton->setObjectName(QString::fromLatin1(name));
    return pushButton;
}

} // namespace

TKasjerzyForm::TKasjerzyForm(IDatabase &database, const TAppParams &params, IAccessRights &rights, QWidget *parent)
    : TDefDlgForm(parent),
      m_rights(rights),
      m_adapter(database, params, rights),
      m_model(new KasjerzyGridModel(this)),
      m_grid(new QTableView(this)),
      m_btnNew(button(this, QStringLiteral("&Dodaj"), "btnNew")),
      m_btnDelete(button(this, QStringLiteral("&Usuń"), "btnDelete")),
      m_btnEdit(button(this, QStringLiteral("&Zmień"), "btnEdit")),
      m_btnKeys(button(this, QStringLiteral("Uprawnienia"), "btnKeys")),
      m_btnClose(button(this, QStringLiteral("Zamknij"), "btnClose"))
{
    setObjectName(QStringLiteral("KasjerzyForm"));
    setWindowTitle(QStringLiteral("Kasjerzy"));

    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setModel(m_model);
    SetupGridView(*m_grid, false, true, false, false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    QHeaderView *header = m_grid->horizontalHeader();
    header->resizeSection(KasjerzyGridModel::colId, 50);
    header->resizeSection(KasjerzyGridModel::colLogin, 180);
    header->resizeSection(KasjerzyGridModel::colAktywny, 70);
    header->setSectionResizeMode(KasjerzyGridModel::colNazwa, QHeaderView::Stretch);
    WidenColumnsToCaptions(*header);

    connectGuarded(m_btnNew, &QPushButton::clicked, this, &TKasjerzyForm::btnNewClick, QStringLiteral("btnNewClick"));
    connectGuarded(m_btnDelete, &QPushButton::clicked, this, &TKasjerzyForm::btnDeleteClick,
                   QStringLiteral("btnDeleteClick"));
    connectGuarded(m_btnEdit, &QPushButton::clicked, this, &TKasjerzyForm::btnEditClick,
                   QStringLiteral("btnEditClick"));
    connectGuarded(m_btnKeys, &QPushButton::clicked, this, &TKasjerzyForm::btnKeysClick,
                   QStringLiteral("btnKeysClick"));
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *pushButton : {m_btnNew, m_btnDelete, m_btnEdit, m_btnKeys})
        buttons->addWidget(pushButton);
    buttons->addStretch();
    buttons->addWidget(m_btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(640, 420);

    reload(-1);
}

TKasjerzyForm::~TKasjerzyForm() = default;

int TKasjerzyForm::SelectedId() const
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return -1;
    return m_adapter.List().value(current.row(), QStringLiteral("IDKASJERA")).toInt();
}

void TKasjerzyForm::SelectCashier(int cashierId)
{
    const int row = m_adapter.RowOf(cashierId);
    if (row >= 0)
        m_grid->setCurrentIndex(m_model->index(row, KasjerzyGridModel::colNazwa));
}

void TKasjerzyForm::reload(int focus)
{
    m_adapter.Refresh();
    m_model->setRowSet(m_adapter.List());
    if (m_adapter.RowOf(focus) >= 0)
        SelectCashier(focus);
    else if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, KasjerzyGridModel::colNazwa));
}

void TKasjerzyForm::btnNewClick()
{
    m_adapter.BeginAdd();
    TKasjerzyEdycjaForm dialog(m_adapter, this);
    dialog.setWindowTitle(QStringLiteral("Nowy kasjer"));
    dialog.SetCashierId(-1);
    if (dialog.exec() == QDialog::Accepted)
        reload(m_adapter.LastSavedId());
}

void TKasjerzyForm::btnEditClick()
{
    const int id = SelectedId();
    if (id < 0)
        return;
    const std::optional<TUser> current = m_adapter.BeginEdit(id);
    if (!current) {
        reload(id);
        return;
    }
    TKasjerzyEdycjaForm dialog(m_adapter, this);
    dialog.setWindowTitle(QStringLiteral("Zmiana danych kasjera"));
    dialog.SetCashierId(id);
    dialog.ShowCashier(*current);
    dialog.exec();
    reload(id);
}

void TKasjerzyForm::btnDeleteClick()
{
    const int id = SelectedId();
    if (id < 0)
        return;
    if (m_adapter.Delete(id) != KasjerzyAdapter::DeleteOutcome::Kept)
        reload(id);
}

void TKasjerzyForm::btnKeysClick()
{
    const int id = SelectedId();
    if (id < 0)
        return;
    m_adapter.RequireRightsAccess();
    const int row = m_adapter.RowOf(id);
    TUprawnieniaForm form(m_rights, this);
    form.LoadRights(id, m_adapter.List().value(row, QStringLiteral("NAZWA")).toString());
    form.exec();
}

} // namespace wx::core
