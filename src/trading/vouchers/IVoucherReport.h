#pragma once
// A voucher's report form, to be previewed or printed, and the duplicate flag
// (only the supply/withdrawal voucher prints it).

namespace wx::printing {
class BandedForm;
}

namespace wx::trading {

class IVoucherReport {
public:
    virtual ~IVoucherReport() = default;
    virtual printing::BandedForm &Report() = 0;
    virtual void SetDuplicate(bool duplicate) = 0;
};

} // namespace wx::trading
