#pragma once
// A printer list of the test's own, installed as printerList() for its lifetime.

#include "src/printing/IPrinterList.h"
#include "src/printing/PrintErrors.h"

#include <utility>

class ScopedPrinterList : public wx::core::IPrinterList {
public:
    ScopedPrinterList(QStringList printers, QString defaultPrinter)
        : printers(std::move(printers)), defaultPrinter(std::move(defaultPrinter)),
          m_previous(wx::core::setPrinterList(this))
    {
    }
    ~ScopedPrinterList() override { wx::core::setPrinterList(m_previous); }
    ScopedPrinterList(const ScopedPrinterList &) = delete;
    ScopedPrinterList &operator=(const ScopedPrinterList &) = delete;

    QStringList Printers() const override { return printers; }
    QString DefaultPrinter() const override { return defaultPrinter; }
    QStringList ReadPrinters() const override
    {
        if (!serviceDown.isEmpty())
            throw wx::core::PrintServiceError(serviceDown);
        return printers;
    }

    QStringList printers;
    QString defaultPrinter;
    // Set: the print service cannot be asked, for this reason.
    QString serviceDown;

private:
    wx::core::IPrinterList *m_previous;
};
