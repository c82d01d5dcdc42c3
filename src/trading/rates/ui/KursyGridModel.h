#pragma once
// The rate window's grid over the rows of TKursySource: each view chooses its
// columns. The rate cells are edited (not in a read-only database); a typed rate
// is handed to the source, which posts it at once. A post that fails is shown
// and the row keeps its old rate.
//
// Display texts: rates with at least the currency's DPE decimals (at most six)
// and one blank after them, nothing for an empty rate; the units and the
// margins ("##0.00##") with one blank after them; other texts with one blank
// before them.

#include <QAbstractTableModel>
#include <QList>

namespace wx::trading {

class TKursySource;

class KursyGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Column {
        Gold,
        Waluta,
        Nazwa,
        Mnoznik,
        Kursz,
        Kurss,
        KurszHurt,
        KurssHurt,
        Kurszb,
        Kurssb,
        MarzaBan,
        MarzaBil,
        MarzaHurt,
        Datazm,
        Data,
        Nrkasy,
        Dpe,
        Kasjer,
    };
    struct ColumnLayout {
        Column column;
        QString caption;
    };

    KursyGridModel(TKursySource &source, QList<ColumnLayout> columns, QObject *parent = nullptr);

    // Shows the source's rows again (after it opened another day).
    void Reload();
    // The view position of a column; -1 when the view lacks it.
    int ColumnIndex(Column column) const;
    // The field a column shows.
    static QString FieldOf(Column column);
    static bool IsRate(Column column);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Takes the typed text of a rate (the regional or "." decimal separator); text
    // that is not a number is refused, a rate the column cannot hold is refused
    // with a message, the rate shown already is not posted again, and a rate
    // that puts the buy rate above the sell rate is stored only when the cashier
    // confirms it.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QString displayText(int row, Column column) const;

    TKursySource &m_source;
    QList<ColumnLayout> m_columns;
};

} // namespace wx::trading
