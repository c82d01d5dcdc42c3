#pragma once
// The settlement's recomputations over a plain SQL helper (see
// ICashierReconsilationTools). Sums of no rows count as 0.

#include "src/cash/ICashierReconsilationTools.h"
#include "src/core/sql/ISqlDataHelper.h"

#include "lib/base/Money.h"

namespace wx::cash {

class TCashierReconsilationToolsService : public ICashierReconsilationTools {
public:
    TCashierReconsilationToolsService(core::IDatabase &database, std::unique_ptr<core::ISqlDataHelper> helper);

    void RecalculateDesk(int desk, const QDate &date) override;
    void RecalculatePln(int desk, const QDate &date) override;
    void RecalculateFrom(int desk, const QDate &date) override;
    void RecalculateCurrency(int desk, const QString &currency, const QDate &date) override;
    void CreateDeskDay(int desk, int cashier, const QDate &date) override;

private:
    Money sum(const QString &sql, const core::SqlParams &params);
    void store(int desk, const QString &currency, const QDate &date, Money zak, Money spr, Money kp, Money kw);

    core::IDatabase &m_database;
    std::unique_ptr<core::ISqlDataHelper> m_helper;
};

} // namespace wx::cash
