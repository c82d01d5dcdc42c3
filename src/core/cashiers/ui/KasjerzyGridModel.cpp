#include "src/core/cashiers/ui/KasjerzyGridModel.h"

namespace wx::core {

KasjerzyGridModel::KasjerzyGridModel(QObject *parent) : db::RowSetModel(parent)
{
    setColumns({
        {QStringLiteral("IDKASJERA"), QStringLiteral("Id"),
         [](const QVariant &value) { return QString::number(value.toInt()); }},
        {QStringLiteral("LOGIN"), QStringLiteral("Identyfikator logowania")},
        {QStringLiteral("NAZWA"), QStringLiteral("Imie i nazwisko")},
        {QStringLiteral("USUNIETY"), QStringLiteral("Aktywny"), [](const QVariant &) { return QString(); }},
    });
}

QVariant KasjerzyGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (index.column() == colAktywny && role == Qt::CheckStateRole) {
        const QVariant deleted = rowSet().value(index.row(), QStringLiteral("USUNIETY"));
        return deleted.toInt() == 0 ? Qt::Checked : Qt::Unchecked;
    }
    if ((index.column() == colId || index.column() == colAktywny) && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return db::RowSetModel::data(index, role);
}

} // namespace wx::core
