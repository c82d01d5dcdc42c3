/*
 * Builds a text receipt as a list of fixed-width lines and prints it. PrintTransaction loads the
 * model, stores the copy flag and calls Build. Build clears the lines and runs the section hooks
 * in a fixed order, and subclasses fill those hooks with the Add helpers. Output then either shows
 * the preview or adds feed and cut and sends the lines. The width stays 0 until a subclass calls
 * InitLayout.
 */
#include "src/trading/receipts/TReceiptMgrBase.h"

#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/office/OfficeHeaderLines.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/TextWrap.h"


#include <stdexcept>

namespace wx::trading {

QStringList WrapParts(const QString &text, int width)
{
    const QStringList words = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < words.size(); ++i) {
        current += current.isEmpty() ? words.at(i) : QLatin1Char(' ') + words.at(i);
        const qsizetype next = i + 1 < words.size() ? words.at(i + 1).size() : 0;
        // Example at width 10 with "ul. Długa 5": after "ul." the next word still fits (3+5+1 <
        // 10). After "ul. Długa", 9+1+1 reaches 11, so the line closes and "5" starts the next
        // one.
        if (current.size() == width || current.size() + next + 1 >= width) {
            lines << current;
            current.clear();
        }
    }
    if (!current.isEmpty())
        lines << current;
    return lines;
}

TReceiptMgrBase::TReceiptMgrBase(const TransactionPrinting &printing, core::IDatabase &database)
    : m_printing(printing), m_model(printing.NewModel(database))
{
}

TReceiptMgrBase::~TReceiptMgrBase() = default;

void TReceiptMgrBase::PrintTransaction(bool copy, qint64 linkId)
{
    if (!m_model->Load(linkId)) {
        ErrorBox(QStringLiteral("Brak transakcji o LINKID = %1").arg(linkId));
        throw SilentAbort();
    }
    // Flag is set before Build so the section hooks can tell whether this is a copy.
    Flag = copy;
    Build();
    Output();
}

void TReceiptMgrBase::Build()
{
    // Clearing first lets one manager print several transactions without mixing their lines.
    m_lines.clear();
    PrintHeader();
    PrintTitle();
    PrintCancelledBanner();
    PrintColumnHeader();
    PrintLines();
    PrintTotals();
    PrintFooter();
}

void TReceiptMgrBase::Output()
{
    if (m_printing.preview) {
        printing::ShowTextPreview(m_lines, this);
        return;
    }
    FinishOutput();
}

void TReceiptMgrBase::FinishOutput()
{
    // The feed and cut codes are added to a copy, so m_lines keeps only the receipt text.
    QStringList lines = m_lines;
    m_printing.AddFeedAndCut(lines);
    m_printing.output(lines);
}

void TReceiptMgrBase::PrintHeader()
{
    // The first three office lines are centred even when blank. The fourth, and the four document
    // header settings, appear only when not blank.
    const auto &office = core::OfficeIdentification().HeaderLines();
    for (int i = 0; i < 3; ++i)
        AddCentered(office.at(std::size_t(i)));
    AddIfNotEmpty(office.at(3), true);
    for (int code = core::param::kDocumentHeaderLine1; code <= core::param::kDocumentHeaderLine4; ++code)
        AddIfNotEmpty(m_printing.params.Param(code).GetAsString(), true);
    AddItemSeparator();
}

void TReceiptMgrBase::PrintCancelledBanner()
{
    if (!m_model->HasCancelled)
        return;
    AddEmptyLines(1);
    AddCentered(QStringLiteral("!!! OPERACJA ANULOWANA !!!"));
    AddEmptyLines(1);
}

void TReceiptMgrBase::PrintLines()
{
    for (int row = 0; row < m_model->LineCount(); ++row) {
        // A line whose currency is unknown throws before Output runs, so no part of the receipt is
        // printed.
        if (m_model->CurrencyRow(row) < 0)
            throw std::runtime_error(
                QStringLiteral("Brak informacji o walucie %1").arg(m_model->LineCurrency(row)).toStdString());
        PrintLine(row, row + 1);
        AddItemSeparator();
    }
}

void TReceiptMgrBase::PrintFooter()
{
    // The RODO text is added only for named customers, wrapped to the width.
    if (m_model->NotBearer) {
        QStringList rodo;
        core::WrapTextToList(m_printing.RodoText(), rodo, m_width);
        m_lines << rodo;
    }
    for (const QString &line : DocumentFooterLines(m_printing.params))
        if (m_printing.params.Param(core::param::kCenterFooter).GetAsBoolean())
            AddCentered(line);
        else
            AddLeft(line);
}

void TReceiptMgrBase::AddItemSeparator()
{
    AddFilledLine(LightChar);
}

void TReceiptMgrBase::AddSeparator()
{
    AddFilledLine(LightChar);
}

void TReceiptMgrBase::AddStrongSeparator()
{
    AddFilledLine(StrongChar);
}

void TReceiptMgrBase::AddLeft(const QString &text)
{
    // Text that fits is added unpadded. Wrapped lines are padded to the width, and a single word
    // longer than the width stays whole.
    if (text.size() <= m_width) {
        m_lines << text;
        return;
    }
    for (const QString &line : WrapParts(text, m_width))
        m_lines << line.leftJustified(m_width);
}

QString TReceiptMgrBase::Centered(const QString &text, int width)
{
    if (text.size() >= width)
        return text;
    // At width 32, a 5-character text gets 13 spaces in front and the padding puts the other 14
    // behind it. Longer text comes back unchanged.
    const qsizetype front = (width - text.size()) / 2;
    return (QString(front, QLatin1Char(' ')) + text).leftJustified(width);
}

void TReceiptMgrBase::AddCentered(const QString &text)
{
    if (text.size() <= m_width) {
        m_lines << Centered(text, m_width);
        return;
    }
    for (const QString &line : WrapParts(text, m_width))
        m_lines << Centered(line, m_width);
}

void TReceiptMgrBase::AddEmptyLines(int count)
{
    for (int i = 0; i < count; ++i)
        m_lines << QStringLiteral(" ");
}

void TReceiptMgrBase::AddIfNotEmpty(const QString &text, bool centered)
{
    if (text.trimmed().isEmpty())
        return;
    if (centered)
        AddCentered(text);
    else
        AddLeft(text);
}

void TReceiptMgrBase::AddFilledLine(const QString &fill)
{
    if (fill.isEmpty())
        return;
    // The fill is repeated and then cut, so a fill of "-=" at width 5 gives "-=-=-". An empty fill
    // adds no line.
    m_lines << fill.repeated(m_width).left(m_width);
}

void TReceiptMgrBase::AddCustomerText()
{
    QStringList wrapped;
    core::WrapLinesToList(m_model->CustomerLines(), wrapped, m_width);
    m_lines << wrapped;
}

} // namespace wx::trading
