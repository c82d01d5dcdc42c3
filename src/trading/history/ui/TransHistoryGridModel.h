#pragma once
// The transaction history's grid over the day's rows: every cell padded with a
// blank on each side, cancelled transactions struck through.

#include "platform/db/RowSet.h"

#include <QAbstractTableModel>

namespace wx::trading {

class TransHistoryGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { colKasa, colTrNum, colWaluta, colZakup, colSprzedaz, colCena, colWartosc, colKasjer, colTyp,
                  colFiscal, colKlient, colGiif, kColumnCount };

    explicit TransHistoryGridModel(QObject *parent = nullptr);

    void setRowSet(db::RowSet rows);
    const db::RowSet &rowSet() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The GIIF kind as its lookup names it.
    static QString GiifKindText(int kind);

private:
    QString text(int row, int column) const;

    db::RowSet m_rows;
};

} // namespace wx::trading
