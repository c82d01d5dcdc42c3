#pragma once
// The currency list as its grid shows it: the rows grouped by kind, currencies
// first, each group under a group row; the columns in the bands "Dane
// podstawowe", "Kolejność", "Wykorzystanie" and "Miejsca dziesiętne"; a row
// flagged as deleted in the deleted style. Only the two numbers of decimals can
// be edited, from 0 to 6, and each edit is posted at once.

#include "lib/widgets/BandedHeaderView.h"
#include "platform/db/RowSet.h"
#include "src/trading/currencies/TWalutyDb.h"

#include <QAbstractTableModel>

#include <functional>

namespace wx::trading {

class WalutyGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { colWaluta, colNazwa, colKraj, colMnoznik, colTablica, colEkran, colOdDnia, colDoDnia, colDpt, colDpe };
    static constexpr int kColumnCount = colDpe + 1;

    // Stores an edited number of decimals; throws when it cannot.
    using DecimalsPoster = std::function<void(const QString &currency, TWalutyDb::Decimals which, int value)>;

    explicit WalutyGridModel(QObject *parent = nullptr);

    static QList<BandedHeaderView::Band> Bands();

    void setDecimalsPoster(DecimalsPoster poster) { m_poster = std::move(poster); }
    // Shows these rows (every column of WALUTY), grouped anew.
    void setRowSet(db::RowSet rows);
    const db::RowSet &rowSet() const { return m_rows; }

    bool isGroupRow(int gridRow) const;
    // The symbol of a currency row; empty for a group row.
    QString currencyAt(int gridRow) const;
    // The grid row of the currency; -1 when it is not shown.
    int gridRowOf(const QString &currency) const;
    // The grid rows that head a group.
    QList<int> groupRows() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Posts the number first and keeps it only when it was stored.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    struct Line {
        bool group = false;
        bool gold = false;
        int source = -1; // row of m_rows; -1 for a group row
    };

    QVariant cellData(int source, int column, int role) const;
    QVariant groupData(bool gold, int column, int role) const;
    bool isDecimalsColumn(int column) const { return column == colDpt || column == colDpe; }
    bool isDeleted(int source) const;

    db::RowSet m_rows;
    QList<Line> m_lines;
    DecimalsPoster m_poster;
};

} // namespace wx::trading
