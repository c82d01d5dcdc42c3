/*
 * Builds a transaction's text document for a text printer as a list of lines, one section after
 * another. Print binds the caller's list, runs the section methods in a fixed order and unbinds
 * it. Subclasses supply the document header, customer details and per-line output, and may
 * override the other sections. All Add helpers append to the bound list and pad or wrap text to
 * the width passed to the constructor. The free Document* functions give the number formats the
 * documents print.
 */
#include "src/trading/receipts/TTextDocumentBase.h"

#include "lib/base/AmountInWords.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/StrPadding.h"
#include "src/core/office/OfficeHeaderLines.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/TextWrap.h"
#include "src/trading/receipts/TTransakcjaModel.h"
#include "src/trading/receipts/TransactionPrinting.h"


namespace wx::trading {

// At most two decimals, with thousands grouping in the integer part.
QString DocumentQuantity(const Money &quantity)
{
    return FormatFloatDot(QStringLiteral("###,###,##0.##"), quantity);
}

// Up to six decimals and no grouping, so exchange rates keep their precision.
QString DocumentPrice(double price)
{
    return FormatFloatDot(QStringLiteral("#####0.######"), price);
}

// Always two decimals, with grouping, for money amounts.
QString DocumentValue(const Money &value)
{
    return FormatFloatDot(QStringLiteral("###,###,##0.00"), value);
}

TTextDocumentBase::TTextDocumentBase(const TTransakcjaModel &model, const TransactionPrinting &printing, int width)
    : Model(model), Printing(printing), m_width(width)
{
}

void TTextDocumentBase::Print(QStringList &lines)
{
    // AddLine writes through this pointer, so the Add helpers only work while Print is running;
    // outside it the pointer is null.
    m_lines = &lines;
    PrintOfficeHeader();
    PrintDocumentHeader();
    PrintCustomer();
    PrintCustomerDetails();
    PrintLines();
    PrintPayment();
    PrintIfCanceled();
    PrintCashierInfo();
    PrintRodo();
    PrintMessages();
    m_lines = nullptr;
}

// Any alignment other than Right or Centre, including Left, pads on the right so the text starts
// at column 0.
QString TTextDocumentBase::aligned(const QString &text, Alignment alignment) const
{
    const QChar blank(' ');
    switch (alignment) {
    case Right: return StrPadLeft(text, m_width, blank);
    case Centre: return StrCenter(text, m_width, blank);
    default: return StrPadRight(text, m_width, blank);
    }
}

void TTextDocumentBase::AddCentered(const QString &text)
{
    AddLine(aligned(text.trimmed(), Centre));
}

void TTextDocumentBase::AddRight(const QString &text)
{
    AddLine(aligned(text.trimmed(), Right));
}

// Each ';'-separated part is wrapped on its own, so "A;B" always gives at least two pieces even
// when both would fit on one line.
void TTextDocumentBase::AddWrappedLines(const QString &text, Alignment alignment)
{
    QStringList pieces;
    for (const QString &part : text.trimmed().split(QLatin1Char(';')))
        core::WrapTextToList(part, pieces, m_width);
    // Empty or all-blank text still yields one padded blank line, so the section keeps its line.
    if (pieces.isEmpty())
        pieces << QString();
    for (const QString &piece : pieces)
        AddLine(aligned(piece.trimmed(), alignment));
}

void TTextDocumentBase::AddEmptyLine()
{
    AddLine(QString());
}

void TTextDocumentBase::AddSeparator(bool strong)
{
    // A full-width rule: '=' when strong, '-' otherwise.
    AddLine(QString(m_width, strong ? QLatin1Char('=') : QLatin1Char('-')));
}

void TTextDocumentBase::AddRow(const QList<printing::RowColumn> &layout, const QStringList &values)
{
    AddLine(printing::FormatRow(layout, values));
}

QString TTextDocumentBase::Title() const
{
    // The two flags are exclusive, so the combined title covers a mixed transaction and also one
    // with no lines.
    if (Model.PurchasesOnly)
        return QStringLiteral("DOWÓD KUPNA WALUT");
    if (Model.SalesOnly)
        return QStringLiteral("DOWÓD SPRZEDAŻY WALUT");
    return QStringLiteral("DOWÓD KUPNA/SPRZEDAŻY");
}

QString TTextDocumentBase::KindText(int row) const
{
    // Any kind other than 1 is printed as a sale.
    return Model.LineKind(row) == 1 ? QStringLiteral("ZAKUP ") : QStringLiteral("SPRZEDAŻ ");
}

void TTextDocumentBase::PrintOfficeHeader()
{
    for (const QString &line : core::OfficeIdentification().HeaderLines())
        AddCenteredLines(line);
    // Header settings 1 to 4 are read in order; empty ones are skipped and leave no blank line.
    for (int code = core::param::kDocumentHeaderLine1; code <= core::param::kDocumentHeaderLine4; ++code) {
        const QString line = Printing.params.Param(code).GetAsString();
        if (!line.isEmpty())
            AddCenteredLines(line);
    }
    AddSeparator(false);
}

void TTextDocumentBase::PrintCustomer()
{
    AddEmptyLine();
    AddLine(QStringLiteral("KLIENT: "));
    QStringList wrapped;
    // Customer lines are wrapped to the width but appended without padding or alignment.
    core::WrapLinesToList(Model.CustomerLines(), wrapped, m_width);
    *m_lines << wrapped;
}

void TTextDocumentBase::PrintLines()
{
    for (int row = 0; row < Model.LineCount(); ++row) {
        PrintLine(row);
        AddSeparator(false);
    }
}

void TTextDocumentBase::PrintPayment()
{
    const Money balance = Model.Balance;
    // A negative balance means purchases outweigh sales. For example, purchases of 400 and a sale
    // of 150 give -250, so the cashier pays out 250.00.
    if (balance.isNegative())
        AddLine(QStringLiteral("Do wypłaty dla klienta "));
    else if (!balance.isZero())
        AddLine(QStringLiteral("Klient wpłaci do kasy"));
    else
        AddLine(QStringLiteral("Nie ma nic do zapłaty"));
    AddRight(DocumentValue(balance.abs()));
    AddEmptyLine();
    AddLeftLines(QStringLiteral("Słownie: ") + AmountInWords(balance.abs()));
}

void TTextDocumentBase::PrintIfCanceled()
{
    if (!Model.HasCancelled)
        return;
    AddEmptyLine();
    AddCentered(QStringLiteral("!!! OPERACJA ANULOWANA !!!"));
    AddEmptyLine();
}

void TTextDocumentBase::PrintCashierInfo()
{
    AddEmptyLine();
    const QString desk = QStringLiteral("Kasa: #") + QString::number(Model.Desk);
    // The label is padded into the space after the desk text so the line is exactly m_width wide.
    // For example, width 40 and "Kasa: #3" (8 characters) pad the label to 32.
    AddLine(desk + StrPadLeft(QStringLiteral("Kasjer walutowy"), m_width - int(desk.size()), QLatin1Char(' ')));
    AddRight(Printing.CashierName(Model.CashierId));
    AddEmptyLine();
    AddSeparator(false);
}

void TTextDocumentBase::PrintRodo()
{
    // The data-protection text is printed only for a named customer, not for a bearer.
    if (!Model.NotBearer)
        return;
    QStringList wrapped;
    core::WrapTextToList(Printing.RodoText(), wrapped, m_width);
    *m_lines << wrapped;
}

void TTextDocumentBase::PrintMessages()
{
    // A footer of blanks alone counts as absent, so no footer lines are printed.
    if (!HasDocumentFooter(Printing.params))
        return;
    for (const QString &line : DocumentFooterLines(Printing.params))
        AddCenteredLines(line);
}

} // namespace wx::trading
