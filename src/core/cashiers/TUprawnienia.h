#pragma once
// The rights service: the numbered rights of the logged-in cashier, and the stored
// rights of every cashier in KASJERZY_UPRAWNIENIA. The administrator (cashier 0)
// holds rights 5, 6 and 7 without stored rows.

#include "src/core/hub/Interfejsy.h"

namespace wx::core {

class TUprawnienia : public IAccessRights {
public:
    static constexpr int kAdministratorId = 0;

    // The numbered rights.
    static constexpr int kCancelOperation = 1;
    static constexpr int kDeleteLastOperation = 2;
    static constexpr int kFinancialResults = 3;
    static constexpr int kCorrectDeposits = 4;
    // The rights the administrator holds without their being stored.
    static constexpr int kManageCashiers = 5;
    static constexpr int kProgramOptions = 6;
    static constexpr int kSystemTools = 7;

    bool HasRight(int rightId) const override;
    QList<int> GetRights(int cashierId) override;
    void SaveRights(int cashierId, const QList<int> &rightIds) override;
    void SetCashier(int cashierId) override;
    void SetDatabase(IDatabase *database) override { m_database = database; }

    int CashierId() const { return m_cashierId; }

private:
    IDatabase &database() const;

    QList<int> m_rights;
    IDatabase *m_database = nullptr;
    int m_cashierId = -1;
};

} // namespace wx::core
