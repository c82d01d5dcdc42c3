#pragma once
// The cashier list's grid: "Id", "Identyfikator logowania", "Imie i nazwisko" and
// "Aktywny", a check box ticked for an active cashier (USUNIETY 0).

#include "platform/db/RowSetModel.h"

namespace wx::core {

class TKasjerzyGridModel : public db::RowSetModel {
    Q_OBJECT
public:
    enum Column { colId, colLogin, colNazwa, colAktywny };

    explicit TKasjerzyGridModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

} // namespace wx::core
