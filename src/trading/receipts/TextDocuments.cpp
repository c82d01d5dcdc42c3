/*
 * Picks the text document class for the configured width, renders a loaded transaction into
 * printer lines and sends them to the preview or the printer. PrintTransactionDocument loads the
 * model by link number. DocumentLines adds the font code, the body, the left margin and the
 * feed-and-cut lines in that order.
 */
#include "src/trading/receipts/TextDocuments.h"

#include "lib/base/OvMsgBox.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/TextPreview.h"
#include "src/trading/receipts/TTextDocument30.h"
#include "src/trading/receipts/TTextDocument40.h"
#include "src/trading/receipts/TTextDocument50.h"
#include "src/trading/receipts/TTextDocument60.h"
#include "src/trading/receipts/TTransakcjaModel.h"
#include "src/trading/receipts/TransactionPrinting.h"

namespace wx::trading {

std::unique_ptr<TTextDocumentBase> ChooseTextDocument(const TTransakcjaModel &model, const TransactionPrinting &printing)
{
    // Width up to 30 uses the 30-column document, 31–40 the 40-column one, 41–50 the 50-column
    // one, and anything wider the 60-column one with the actual width. For example, 45 selects the
    // 50-column document.
    const int width = printing.params.Param(core::param::kDocumentWidth).GetAsInteger();
    if (width <= 30)
        return std::make_unique<TTextDocument30>(model, printing);
    if (width <= 40)
        return std::make_unique<TTextDocument40>(model, printing);
    if (width > 50)
        return std::make_unique<TTextDocument60>(model, printing, width);
    return std::make_unique<TTextDocument50>(model, printing);
}

QStringList DocumentLines(const TTransakcjaModel &model, const TransactionPrinting &printing)
{
    QStringList lines;
    // A transaction with no lines produces no output at all, not even the font code.
    if (model.LineCount() == 0)
        return lines;
    printing.AddFontCode(lines);
    ChooseTextDocument(model, printing)->Print(lines);
    const int margin = printing.params.Param(core::param::kDocumentLeftMargin).GetAsInteger();
    // The margin is added before the feed-and-cut lines are appended, so those are not indented.
    // The font code line is indented along with the body.
    if (margin > 0)
        for (QString &line : lines)
            line.prepend(QString(margin, QLatin1Char(' ')));
    printing.AddFeedAndCut(lines);
    return lines;
}

void PrintDocument(const TTransakcjaModel &model, const TransactionPrinting &printing)
{
    const QStringList lines = DocumentLines(model, printing);
    if (lines.isEmpty())
        return;
    // The preview shows the same lines, margin and control lines included.
    if (printing.preview)
        printing::ShowTextPreview(lines, nullptr);
    else
        printing.output(lines);
}

void PrintTransactionDocument(qint64 linkId, const TransactionPrinting &printing, core::IDatabase *database)
{
    // A model built on a given database is used when one is passed; otherwise the printing
    // object's default is used.
    const std::unique_ptr<TTransakcjaModel> model = database ? printing.NewModel(*database) : printing.NewModel();
    if (!model->Load(linkId)) {
        ShowErrorMsg(QStringLiteral("Nie znaleziono operacji o podanym Id ") + QString::number(linkId));
        return;
    }
    PrintDocument(*model, printing);
}

} // namespace wx::trading
