#pragma once
// The services the settings windows talk to, as tests stand them in: a fiscal
// printer that reports its VAT rates and a system tools service that records
// the desk numbers it is given (and may refuse them).

#include "lib/fiscal/IFiscalPrinter.h"
#include "src/core/hub/Interfejsy.h"

#include <QList>

namespace wx::test {

class VatRatesPrinter : public fiscal::IFiscalPrinter {
public:
    bool answers = true;
    bool freePrintouts = true;
    QList<fiscal::TStawkaVat> rates = {{1, 23.0, QStringLiteral("A"), true},
                                       {2, 8.0, QStringLiteral("B\tobniżona"), false},
                                       {3, 5.0, QStringLiteral("C"), true}};

    void SetConnection(const fiscal::TFiscalIniOptions &) override {}
    void SyncClock() override {}
    void PrintDailyReport() override {}
    void PrintPeriodicReport(int, const QDate &, const QDate &) override {}
    QString GetPrinterName() override { return QStringLiteral("Testowa"); }
    bool VatTaxes(QList<fiscal::TStawkaVat> &list) override
    {
        list.append(rates);
        return answers;
    }
    QString GetPrinterInfo() override { return {}; }
    bool PrintReceipt(const fiscal::TReceipt &) override { return false; }
    bool PrintConfirmation(const fiscal::TReceipt &) override { return false; }
    bool SupportsFreePrintouts() override { return freePrintouts; }
    void LogBegin() override {}
    void LogEnd() override {}
};

class RecordingSystemTools : public core::ISystemTools {
public:
    void RemoveLastDay() override {}
    bool BackupDatabase(bool) override { return true; }
    bool SetTerminalNumber(int deskNo) override
    {
        numbers << deskNo;
        return !refuses;
    }
    void ClearBankSettlements() override {}
    QList<int> numbers;
    bool refuses = false;
};

} // namespace wx::test
