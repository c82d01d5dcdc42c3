#pragma once
// The settlement's grid of the desk's states per currency: read-only but for
// the opening state (BO) and the counted state (STAN_FAKT), which the cashier
// edits and then posts or cancels. The difference shows only once a count
// exists: before that it would show the whole state as a shortage.

#include "platform/db/RowSetModel.h"

#include <QSet>

#include <optional>

namespace wx::cash {

class DeskStockModel : public db::RowSetModel {
    Q_OBJECT
public:
    explicit DeskStockModel(QObject *parent = nullptr);

    static constexpr int kBoColumn = 1;
    static constexpr int kCountedColumn = 9;
    static constexpr int kDifferenceColumn = 10;

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Takes an amount typed into BO or STAN_FAKT (an empty STAN_FAKT is Null);
    // anything else that is no amount is refused.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void SetEditable(bool editable) { m_editable = editable; }
    // The row changed and not yet posted, and the columns the cashier changed in it.
    std::optional<int> EditedRow() const { return m_editedRow; }
    bool Edited(int column) const { return m_editedColumns.contains(column); }
    void ClearEdit()
    {
        m_editedRow.reset();
        m_editedColumns.clear();
    }

signals:
    void EditingChanged(bool editing);

private:
    bool m_editable = true;
    std::optional<int> m_editedRow;
    QSet<int> m_editedColumns;
};

} // namespace wx::cash
