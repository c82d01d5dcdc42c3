#pragma once
// The sectioned text document of a transaction for a text printer: the
// sections in a fixed order into a list of lines; the subclasses lay out the
// title, the column captions and the lines for their width.

#include "lib/base/Money.h"
#include "src/printing/TextRowFormat.h"

#include <QStringList>

namespace wx::trading {

class TTextDocumentBase;
class TTransakcjaModel;
struct TransactionPrinting;

class TTextDocumentBase {
public:
    TTextDocumentBase(const TTransakcjaModel &model, const TransactionPrinting &printing, int width);
    virtual ~TTextDocumentBase() = default;

    // Fills `lines` with the whole document.
    void Print(QStringList &lines);
    int Width() const { return m_width; }

protected:
    virtual void PrintLines();
    virtual void PrintIfCanceled();
    virtual void PrintOfficeHeader();
    virtual void PrintDocumentHeader() = 0;
    virtual void PrintCustomer();
    virtual void PrintCustomerDetails() = 0;
    virtual void PrintLine(int row) = 0;
    virtual void PrintPayment();
    virtual void PrintCashierInfo();
    virtual void PrintRodo();
    virtual void PrintMessages();

    enum Alignment { Left = 0, Right = 1, Centre = 2 };
    void AddCentered(const QString &text);
    void AddRight(const QString &text);
    // Broken after the last blank, "," or "." that fits and at every ";", each
    // piece trimmed and aligned.
    void AddWrappedLines(const QString &text, Alignment alignment);
    void AddCenteredLines(const QString &text) { AddWrappedLines(text, Centre); }
    void AddLeftLines(const QString &text) { AddWrappedLines(text, Left); }
    void AddEmptyLine();
    void AddSeparator(bool strong);
    void AddRow(const QList<printing::RowColumn> &layout, const QStringList &values);
    void AddLine(const QString &line) { m_lines->append(line); }
    // The title by the kind of transaction.
    QString Title() const;
    // "ZAKUP " or "SPRZEDAŻ ".
    QString KindText(int row) const;

    const TTransakcjaModel &Model;
    const TransactionPrinting &Printing;

private:
    QString aligned(const QString &text, Alignment alignment) const;

    QStringList *m_lines = nullptr;
    int m_width;
};

// Quantities, prices and values as the documents print them, with "." and ",".
QString DocumentQuantity(const Money &quantity);
QString DocumentPrice(double price);
QString DocumentValue(const Money &value);

} // namespace wx::trading
