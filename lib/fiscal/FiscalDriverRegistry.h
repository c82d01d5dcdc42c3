#pragma once
// The fiscal-printer drivers the program knows, by vendor name ("Novitus",
// "Posnet"). Each driver registers a maker here before the service hub is created;
// the hub asks for the vendor that "fiskalna.ini" names. A vendor nobody
// registered means no fiscal printer.

#include "lib/fiscal/IFiscalPrinter.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace wx::fiscal {

class FiscalDriverRegistry {
public:
    using Maker = std::function<std::unique_ptr<IFiscalPrinter>()>;

    // Vendor names compare without regard to letter case; a second maker for the
    // same vendor replaces the first.
    void Register(const QString &vendor, Maker maker);
    bool Knows(const QString &vendor) const;
    // A new driver for the vendor; nullptr for an unknown vendor.
    std::unique_ptr<IFiscalPrinter> Create(const QString &vendor) const;

    // The program's registry, which the drivers fill at start.
    static FiscalDriverRegistry &instance();

private:
    const Maker *find(const QString &vendor) const;

    std::vector<std::pair<QString, Maker>> m_makers;
};

} // namespace wx::fiscal
