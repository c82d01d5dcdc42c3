#pragma once
// What the settings windows take from the running program. The references
// outlive the windows; the pointers and functions may be empty where the
// program has no such service, and the windows then offer less.

#include <QString>

#include <functional>

namespace wx::fiscal {
class IFiscalPrinter;
}

namespace wx::core {

class IStorageInterface;
class ISystemTools;
class TAppParams;

struct SettingsWindowContext {
    explicit SettingsWindowContext(TAppParams &settings) : params(settings) {}

    TAppParams &params;
    // The currencies and cashiers of the lists.
    IStorageInterface *storage = nullptr;
    // The hub's fiscal printer (none without one) and its name, which names the VAT list file.
    fiscal::IFiscalPrinter *fiscalPrinter = nullptr;
    QString fiscalPrinterName;
    QString supportFolder;
    QString clientFolder;
    // This workstation's name and the workstation that holds a desk number.
    QString computerName;
    std::function<QString(int deskNo)> deskHolder;
    // Moves this workstation to a new desk number; none (no database): the number
    // is not changed.
    ISystemTools *systemTools = nullptr;
    std::function<void()> refreshCashDisplay;
    // Runs the store behind the information window; may be empty.
    std::function<void(const QString &text, const std::function<void()> &work)> runWithInfo;
};

} // namespace wx::core
