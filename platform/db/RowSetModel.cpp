#include "platform/db/RowSetModel.h"

#include "lib/base/Money.h"
#include "platform/db/ValueConversion.h"

namespace wx::db {

namespace {

constexpr int kDisplayedMoneyDecimals = 2;
constexpr int kDisplayedDoubleDecimals = 4;

bool isNumeric(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::BigInt || type == FieldType::Money || type == FieldType::Double;
}

} // namespace

RowSetModel::RowSetModel(QObject *parent) : QAbstractTableModel(parent) {}

void RowSetModel::setRowSet(RowSet rowSet)
{
    beginResetModel();
    m_rowSet = std::move(rowSet);
    mapColumnsToFields();
    endResetModel();
}

void RowSetModel::setColumns(QList<Column> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    mapColumnsToFields();
    endResetModel();
}

void RowSetModel::mapColumnsToFields()
{
    m_columnFields.clear();
    if (m_columns.isEmpty()) {
        for (int i = 0; i < m_rowSet.fieldCount(); ++i)
            m_columnFields << i;
    } else {
        for (const Column &c : m_columns)
            m_columnFields << m_rowSet.fieldIndex(c.field);
    }
}

void RowSetModel::setCaption(const QString &field, const QString &caption)
{
    if (m_columns.isEmpty()) {
        QList<Column> columns;
        for (int i = 0; i < m_rowSet.fieldCount(); ++i)
            columns << Column{m_rowSet.fields().at(i).name, m_rowSet.fields().at(i).name};
        setColumns(std::move(columns));
    }
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].field.compare(field, Qt::CaseInsensitive) == 0) {
            m_columns[c].caption = caption;
            emit headerDataChanged(Qt::Horizontal, c, c);
        }
    }
}

int RowSetModel::fieldOfColumn(int column) const
{
    return m_columnFields.value(column, -1);
}

const RowSetModel::Column *RowSetModel::columnAt(int column) const
{
    return m_columns.isEmpty() ? nullptr : &m_columns.at(column);
}

int RowSetModel::appendRow(const QList<QVariant> &values)
{
    const int row = m_rowSet.rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_rowSet.appendRow(values);
    endInsertRows();
    return row;
}

void RowSetModel::setFieldValue(int row, const QString &field, const QVariant &value)
{
    const int fieldIndex = m_rowSet.fields().require(field);
    m_rowSet.setValue(row, fieldIndex, value);
    for (int c = 0; c < m_columnFields.size(); ++c) {
        if (m_columnFields[c] == fieldIndex)
            emit dataChanged(index(row, c), index(row, c));
    }
}

bool RowSetModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_rowSet.rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_rowSet.removeRow(row);
    endRemoveRows();
    return true;
}

int RowSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowSet.rowCount();
}

int RowSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columnFields.size());
}

QVariant RowSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rowSet.rowCount())
        return {};
    const int field = fieldOfColumn(index.column());
    if (field < 0)
        return {};
    const QVariant &value = m_rowSet.value(index.row(), field);
    switch (role) {
    case Qt::DisplayRole: {
        const Column *column = columnAt(index.column());
        return column && column->format ? column->format(value) : displayText(value);
    }
    case Qt::EditRole: return value;
    case Qt::TextAlignmentRole:
        return isNumeric(m_rowSet.fields().at(field).type) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                                             : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    default: return {};
    }
}

QVariant RowSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (const Column *column = columnAt(section))
        return column->caption;
    const int field = fieldOfColumn(section);
    return field >= 0 ? m_rowSet.fields().at(field).name : QString();
}

QString RowSetModel::displayText(const QVariant &value)
{
    if (isNullValue(value))
        return {};
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>().toString(kDisplayedMoneyDecimals);
    switch (value.metaType().id()) {
    case QMetaType::Double: return QString::number(value.toDouble(), 'f', kDisplayedDoubleDecimals);
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    default: return value.toString();
    }
}

} // namespace wx::db
