#pragma once
// The customer chooser's grid: "Nazwa klienta", "NIP" and "Aktywny", the last
// one a tick for customers whose AKTYWNY is "A".

#include "platform/db/RowSetModel.h"

class QTableView;

namespace wx::trading {

class KlienciGridModel : public db::RowSetModel {
    Q_OBJECT
public:
    enum ColumnIndex { colNazwa, colVatId, colAktywny };

    explicit KlienciGridModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Shows this model in the view: the common grid options, whole rows selected one at a time.
    void SetUpView(QTableView &view);

    // AKTYWNY "A"; any other value, Null included, is inactive.
    static bool IsActive(const QVariant &aktywny);
};

} // namespace wx::trading
