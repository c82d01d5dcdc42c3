/*
 * Keeps the installed account booking in one process-wide slot, which AccountBooking reads and
 * SetAccountBooking swaps, returning the booking it displaced.
 */
#include "src/cash/AccountBooking.h"

#include "lib/base/ReplaceableGlobal.h"

namespace wx::cash {

namespace {

constinit ReplaceableGlobal<IAccountBooking> g_booking;

} // namespace

IAccountBooking *AccountBooking()
{
    return g_booking.installed();
}

IAccountBooking *SetAccountBooking(IAccountBooking *booking)
{
    return g_booking.replace(booking);
}

} // namespace wx::cash
