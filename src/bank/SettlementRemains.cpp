#include "src/bank/SettlementRemains.h"

#include <QStringList>

namespace wx::bank {

QString SettlementRemainsMessage(const SettlementRemains &remains)
{
    if (remains.empty())
        return {};
    QStringList lines{QStringLiteral("Rozliczenie zostało usunięte, ale jego dokumenty pozostały zaksięgowane:")};
    for (const SettlementRemains::CashDocument &document : remains.documents)
        lines << QStringLiteral("- KP nr %1 z dnia %2").arg(document.number).arg(document.date.toString(Qt::ISODate));
    for (const SettlementRemains::Operation &operation : remains.operations)
        lines << QStringLiteral("- operacja bankowa nr %1 na koncie %2").arg(operation.id).arg(operation.account);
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
    return lines.join(QLatin1Char('\n'));
}

} // namespace wx::bank
