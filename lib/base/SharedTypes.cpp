/*
 * Month bit-set helpers of TWorkYear, and a reset of a bank operation that keeps its payment
 * source.
 */
#include "lib/base/SharedTypes.h"

namespace wx {

TWorkYear &TWorkYear::AddMonth(int month)
{
    if (month >= 0 && month <= 15)
        months |= std::uint16_t(1u << month);
    return *this;
}

bool TWorkYear::hasMonth(int month) const
{
    return month >= 0 && month <= 15 && (months & (1u << month)) != 0;
}

void InitOperacjaBankowa(TOperacjaBankowa &operation)
{
    // The payment source is saved before the default-constructed row is assigned and is put back
    // afterwards.
    const std::uint8_t paymentSource = operation.paymentSource;
    operation = TOperacjaBankowa();
    operation.paymentSource = paymentSource;
}

} // namespace wx
