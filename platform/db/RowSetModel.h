#pragma once
// A read-only grid model over a RowSet: one column per shown field with its
// caption, one row per row. Changes made through the model are announced to the
// views.

#include "platform/db/RowSet.h"

#include <QAbstractTableModel>

#include <functional>

namespace wx::db {

class RowSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
        // Display text of a value; when empty, displayText() is used.
        std::function<QString(const QVariant &)> format = {};
    };

    explicit RowSetModel(QObject *parent = nullptr);

    const RowSet &rowSet() const { return m_rowSet; }
    void setRowSet(RowSet rowSet);

    // The fields shown, in order, with captions. Without columns every field is
    // shown under its own name.
    void setColumns(QList<Column> columns);
    void setCaption(const QString &field, const QString &caption);
    // The field index behind a column.
    int fieldOfColumn(int column) const;

    int appendRow(const QList<QVariant> &values = {});
    void setFieldValue(int row, const QString &field, const QVariant &value);
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Default display text: Money with two decimals, doubles with four, dates as
    // yyyy-MM-dd, timestamps to the second, Null as empty text.
    static QString displayText(const QVariant &value);

private:
    const Column *columnAt(int column) const;
    void mapColumnsToFields();

    RowSet m_rowSet;
    QList<Column> m_columns;
    QList<int> m_columnFields;
};

} // namespace wx::db
