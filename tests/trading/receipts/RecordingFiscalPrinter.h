#pragma once
// A fiscal printer that records what it is asked to print. It can fail at a
// line (the lines before it recorded) or at the end (all lines recorded, the
// closing refused), as a printer does when its paper runs out or it stops answering.

#include "lib/fiscal/IFiscalPrinter.h"

#include <QStringList>

#include <memory>

struct FiscalPrintouts {
    struct Printout {
        bool fiscal = false; // a receipt; false: a confirmation
        QStringList lines;   // the lines' names, as far as the printer got
        quint8 kind = 0;
        bool copy = false;
        bool completed = false;
    };
    std::vector<Printout> printouts;
    int failAtLine = -1; // index of the line the printer refuses; -1 none
    bool failAtEnd = false;
};

class RecordingFiscalPrinter : public wx::fiscal::IFiscalPrinter {
public:
    explicit RecordingFiscalPrinter(std::shared_ptr<FiscalPrintouts> record) : m_record(std::move(record)) {}

    void SetConnection(const wx::fiscal::TFiscalIniOptions &) override {}
    void SyncClock() override {}
    void PrintDailyReport() override {}
    void PrintPeriodicReport(int, const QDate &, const QDate &) override {}
    QString GetPrinterName() override { return QStringLiteral("REC-1"); }
    bool VatTaxes(QList<wx::fiscal::TStawkaVat> &) override { return false; }
    QString GetPrinterInfo() override { return QStringLiteral("Rejestrator"); }
    bool PrintReceipt(const wx::fiscal::TReceipt &receipt) override { return print(receipt, true); }
    bool PrintConfirmation(const wx::fiscal::TReceipt &receipt) override { return print(receipt, false); }
    bool SupportsFreePrintouts() override { return true; }
    void LogBegin() override {}
    void LogEnd() override {}

private:
    bool print(const wx::fiscal::TReceipt &receipt, bool fiscal)
    {
        FiscalPrintouts::Printout printout;
        printout.fiscal = fiscal;
        printout.kind = receipt.Header().Kind;
        printout.copy = receipt.Header().Copy;
        for (std::size_t i = 0; i < receipt.Lines().size(); ++i) {
            if (int(i) == m_record->failAtLine) {
                m_record->printouts.push_back(printout);
                return false;
            }
            printout.lines << receipt.Lines()[i]->Name();
        }
        printout.completed = !m_record->failAtEnd;
        m_record->printouts.push_back(printout);
        return printout.completed;
    }

    std::shared_ptr<FiscalPrintouts> m_record;
};
