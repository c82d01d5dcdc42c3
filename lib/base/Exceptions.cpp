/*
 * Gives the text of a caught exception: the demangled name of its dynamic type and its what()
 * message.
 */
#include "lib/base/Exceptions.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace wx {

QString exceptionClassName(const std::exception &e)
{
    const char *mangled = typeid(e).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // When demangling fails, the mangled name is kept.
    return QString::fromUtf8(status == 0 && demangled ? demangled.get() : mangled);
}

QString exceptionMessage(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace wx
