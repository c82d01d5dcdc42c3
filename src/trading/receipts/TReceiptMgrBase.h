#pragma once
// The common base of the text receipts: builds the receipt section by section
// into lines of a fixed width and sends them to the document printer (or, with
// the DEV switch, to the preview, whose print button finishes the output).

#include "src/core/hub/IReceiptManager.h"
#include "src/printing/TextPreview.h"
#include "src/trading/receipts/TransactionPrinting.h"
#include "src/trading/receipts/TTransakcjaModel.h"

#include <QStringList>

#include <memory>

namespace wx::trading {

class TReceiptMgrBase : public core::IReceiptManager, public printing::IPreviewedOutput {
public:
    TReceiptMgrBase(const TransactionPrinting &printing, core::IDatabase &database);
    ~TReceiptMgrBase() override;

    // Shows "Brak transakcji o LINKID = …" and aborts silently for an unknown link.
    void PrintTransaction(bool copy, qint64 linkId) override;
    // The output without the preview: feed lines, cut code, the document printer.
    void FinishOutput() override;

    const QStringList &Lines() const { return m_lines; }
    int Width() const { return m_width; }

protected:
    virtual void AddItemSeparator();
    // Sets the width; subclasses call it from their constructors.
    void InitLayout(int width) { m_width = width; }
    virtual void Build();
    virtual void Output();
    virtual void PrintHeader();
    virtual void PrintTitle() {}
    virtual void PrintCustomer() {}
    virtual void PrintColumnHeader() {}
    virtual void PrintTotals() {}
    virtual void PrintFooter();
    virtual void PrintCancelledBanner();
    // One transaction line, `row` from 0, numbered from 1.
    virtual void PrintLine(int row, int number) = 0;
    virtual void PrintLines();
    virtual void AddSeparator();
    virtual void AddStrongSeparator();

    void AddLeft(const QString &text);
    void AddCentered(const QString &text);
    void AddEmptyLines(int count);
    void AddIfNotEmpty(const QString &text, bool centered);
    void AddFilledLine(const QString &fill);
    void AddLine(const QString &line) { m_lines << line; }
    // The customer text's lines wrapped to the width.
    void AddCustomerText();
    // The amount's text centred in `width` and cut to it.
    static QString Centered(const QString &text, int width);

    TTransakcjaModel &Model() { return *m_model; }
    const TransactionPrinting &Printing() const { return m_printing; }

    QChar StrongChar = QLatin1Char('#');
    QChar LightChar = QLatin1Char('.');
    bool Flag = false;

private:
    const TransactionPrinting &m_printing;
    std::unique_ptr<TTransakcjaModel> m_model;
    QStringList m_lines;
    int m_width = 0;
};

// The words of a text split at blanks (a hyphen stays inside its word, so a post
// code like "00-950" is never torn), joined into lines of at most `width`
// characters; a longer single word makes a longer line.
QStringList WrapParts(const QString &text, int width);

} // namespace wx::trading
