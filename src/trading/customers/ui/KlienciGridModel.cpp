/*
 * Shows KLIENCI rows with name, tax id and an active column whose text is blanked, so that column
 * shows only a check box built from its stored value.
 */
#include "src/trading/customers/ui/KlienciGridModel.h"

#include "lib/widgets/GridViewSetup.h"

#include <QTableView>

namespace wx::trading {

KlienciGridModel::KlienciGridModel(QObject *parent) : RowSetModel(parent)
{
    setColumns({{QStringLiteral("NAZWA"), QStringLiteral("Nazwa klienta")},
                {QStringLiteral("VATID"), QStringLiteral("NIP")},
                {QStringLiteral("AKTYWNY"), QStringLiteral("Aktywny"), [](const QVariant &) { return QString(); }}});
}

QVariant KlienciGridModel::data(const QModelIndex &index, int role) const
{
    // The check state is derived from the raw EditRole value, "A" checked and anything else
    // unchecked; every other role and column goes to RowSetModel.
    if (index.column() == colAktywny && role == Qt::CheckStateRole && index.isValid()
        && index.row() < rowCount())
        return IsActive(RowSetModel::data(index, Qt::EditRole)) ? Qt::Checked : Qt::Unchecked;
    return RowSetModel::data(index, role);
}

void KlienciGridModel::SetUpView(QTableView &view)
{
    view.setModel(this);
    SetupGridView(view, true, true, false, false);
    // Only one whole row can be selected at a time.
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
}

bool KlienciGridModel::IsActive(const QVariant &aktywny)
{
    return aktywny.toString() == QStringLiteral("A");
}

} // namespace wx::trading
