/*
 * Builds the Polish notices about the documents a deleted settlement leaves booked. listed renders
 * each KP and each bank operation as a dash line. SettlementRemainsMessage adds where to remove
 * them, DeletedSettlementsMessage only lists them, and SettleAgainQuestion appends a question to
 * that list.
 */
#include "src/bank/SettlementRemains.h"

#include "src/data/CashDocumentLabel.h"
#include "src/data/TOperacjaKasowa.h"

#include <QStringList>

namespace wx::bank {

namespace {

QStringList listed(const SettlementRemains &remains)
{
    QStringList lines;
    for (const SettlementRemains::CashDocument &document : remains.documents)
        lines << QStringLiteral("- ")
                + data::CashDocumentLabel(data::kKpKind, document.number, document.desk, document.date, document.amount);
    for (const SettlementRemains::Operation &operation : remains.operations)
        lines << QStringLiteral("- operacja bankowa nr %1 na koncie %2").arg(operation.id).arg(operation.account);
    return lines;
}

} // namespace

QString SettlementRemainsMessage(const SettlementRemains &remains)
{
    // When nothing is left the result is an empty string, so the caller can skip the notice.
    if (remains.empty())
        return {};
    QStringList lines{QStringLiteral("Rozliczenie zostało usunięte, ale jego dokumenty pozostały zaksięgowane:")};
    lines << listed(remains);
    // Singular wording is used only when exactly one item is listed across both lists.
    const bool one = remains.documents.size() + remains.operations.size() == 1;
    // A KP is withdrawn only once the operations written with it are gone.
    if (!remains.operations.isEmpty() && !remains.documents.isEmpty())
        lines << QStringLiteral("Jeśli nie są potrzebne, usuń najpierw operacje bankowe w oknie \"Operacje bankowe\" "
                                "(\"Usuń operację\"), a potem KP w oknie \"Stan kasy\" (\"Wycofaj operację [PLN]\").");
    else if (!remains.operations.isEmpty())
        lines << (one ? QStringLiteral("Jeśli nie jest potrzebna, usuń ją") : QStringLiteral("Jeśli nie są potrzebne, usuń je"))
                + QStringLiteral(" w oknie \"Operacje bankowe\" (\"Usuń operację\").");
    else
        lines << (one ? QStringLiteral("Jeśli nie jest potrzebny, usuń go") : QStringLiteral("Jeśli nie są potrzebne, usuń je"))
                + QStringLiteral(" w oknie \"Stan kasy\" (\"Wycofaj operację [PLN]\").");
    // Lines are joined with a bare newline and no trailing one.
    return lines.join(QLatin1Char('\n'));
}

QString DeletedSettlementsMessage(const SettlementRemains &remains)
{
    if (remains.empty())
        return {};
    QStringList lines{
        QStringLiteral("Ta wypłata była już rozliczona; rozliczenie usunięto, ale jego dokumenty pozostały zaksięgowane:")};
    lines << listed(remains);
    return lines.join(QLatin1Char('\n'));
}

QString SettleAgainQuestion(const SettlementRemains &remains)
{
    // With no remains the list part is empty, so the question then starts with its own leading
    // newline.
    return DeletedSettlementsMessage(remains)
        + QStringLiteral("\nTo rozliczenie zaksięguje obok nich nowe dokumenty. Jeśli te pieniądze dotyczą tego "
                         "rozliczenia, zaznacz \"Tylko rozliczenie\".\nCzy zapisać rozliczenie z nowymi dokumentami?");
}

} // namespace wx::bank
