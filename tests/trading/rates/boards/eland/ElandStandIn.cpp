// A stand-in for the ELAND board library: it records every call as a line of
// text, which the tests read through ElandStandInCalls. Built without the
// rate entry when ELAND_STAND_IN_WITHOUT_SEND is defined.

#include "platform/boards/ElandBoardApi.h"

#include <string>

namespace {

std::string &calls()
{
    static std::string text;
    return text;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) const char *ElandStandInCalls()
{
    return calls().c_str();
}

__attribute__((visibility("default"))) void ElandStandInReset()
{
    calls().clear();
}

__attribute__((visibility("default"))) int ELANDInit(const char *port, int argument2, int argument3, int argument4,
                                                     int argument5, int argument6)
{
    calls() += "ELANDInit(" + std::string(port) + "," + std::to_string(argument2) + "," + std::to_string(argument3)
               + "," + std::to_string(argument4) + "," + std::to_string(argument5) + "," + std::to_string(argument6)
               + ")\n";
    return 1;
}

__attribute__((visibility("default"))) int ELANDStart()
{
    calls() += "ELANDStart()\n";
    return 1;
}

__attribute__((visibility("default"))) int ELANDStop()
{
    calls() += "ELANDStop()\n";
    return 1;
}

#ifndef ELAND_STAND_IN_WITHOUT_SEND
__attribute__((visibility("default"))) int ELANDWysylanieKursow(const ElandRateRow *row)
{
    calls() += "ELANDWysylanieKursow(" + std::string(row->currency) + "," + std::to_string(row->boardPosition) + ","
               + std::to_string(row->units) + "," + row->buy + "," + row->sell + ","
               + std::to_string(row->decimals) + ")\n";
    return 1;
}
#endif
}
