#pragma once
// The cashier list's grid: "Id", "Identyfikator logowania", "Imie i nazwisko" and
// "Aktywny", a check box ticked for an active cashier (USUNIETY 0).

#include "platform/db/RowSetModel.h"

namespace wx::core {

class KasjerzyGridModel : public db::RowSetModel {
    Q_OBJECT
public:
    enum Column { colId, colLogin, colNazwa, colAktywny };

    explicit KasjerzyGridModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

} // namespace wx::core
