#pragma once
// The retail window's grid over the transaction's lines: kind, currency,
// quantity, unit price and value, read-only. The window calls Refresh after
// the lines change.

#include <QAbstractTableModel>

namespace wx::trading {

class TransLineList;

class TransLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { KindColumn, CurrencyColumn, QuantityColumn, PriceColumn, ValueColumn, ColumnCount };

    explicit TransLinesModel(const TransLineList &lines, QObject *parent = nullptr);

    void Refresh();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const TransLineList &m_lines;
};

} // namespace wx::trading
