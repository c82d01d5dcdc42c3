#pragma once
// What the print-by-id routines hand a transaction voucher: the loaded
// transaction it prints (kept, not owned; it must outlive the print).

namespace wx::trading {

class TTransakcjaModel;

class IVoucherModel {
public:
    virtual ~IVoucherModel() = default;
    virtual void SetModel(const TTransakcjaModel &model) = 0;
};

} // namespace wx::trading
