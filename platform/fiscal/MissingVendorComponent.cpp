#include "platform/fiscal/MissingVendorComponent.h"

#include "lib/base/AppLog.h"

namespace wx::fiscal {

QString MissingNovitusControl::reason()
{
    return QStringLiteral("brak sterownika OIC drukarek Novitus w tej wersji programu");
}

void MissingNovitusControl::SetActive(bool active)
{
    // Only opening logs; SetActive(false) stays silent, and Active() reports false either way.
    if (active)
        LogMsg(QStringLiteral("Drukarka fiskalna Novitus: ") + reason());
}

bool MissingNovitusControl::QueryStatus(bool &online, bool &outOfPaper, bool &error)
{
    online = false;
    outOfPaper = false;
    error = false;
    return false;
}

QString MissingPosnetLib::reason()
{
    return QStringLiteral("brak biblioteki PosnetLib w tej wersji programu");
}

int MissingPosnetLib::Connect(const QString &, int, int)
{
    LogMsg(QStringLiteral("Drukarka fiskalna Posnet: ") + reason());
    return kMissing;
}

int MissingPosnetLib::ConnectTcp(const QString &, int)
{
    LogMsg(QStringLiteral("Drukarka fiskalna Posnet: ") + reason());
    return kMissing;
}

} // namespace wx::fiscal
