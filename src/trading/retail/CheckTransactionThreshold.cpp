#include "src/trading/retail/CheckTransactionThreshold.h"

#include "lib/base/OvMsgBox.h"
#include "lib/base/RegionalSettings.h"
#include "src/core/sql/ISqlDataHelper.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/rates/nbp/INbpDownloads.h"

#include <cmath>
#include <optional>

namespace wx::trading {

namespace {

struct Fixing {
    double rate = 0;
    int priceDiv = 0;
};

// The threshold currency's fixing of the newest fixing date of the whole table;
// nothing when it has none, or no usable rate (no rate, or no number of units).
std::optional<Fixing> readFixing(core::ISqlDataHelper &sql, const QString &currency)
{
    const std::optional<db::Row> row = sql.SelectRow(
        QStringLiteral("select fixingdate, ratea, pricediv from CURRENCYFIXING where currency=:waluta and fixingdate ="
                       " (select max(fixingdate) from CURRENCYFIXING)"),
        {{"waluta", currency}});
    if (!row || row->value(1).isNull() || row->value(2).isNull() || row->value(2).toInt() == 0)
        return std::nullopt;
    return Fixing{row->value(1).toDouble(), row->value(2).toInt()};
}

// The shortest decimal text of the amount with the regional decimal separator.
QString floatText(Money amount)
{
    QString text = QString::number(amount.toDouble(), 'f', QLocale::FloatingPointShortest);
    return text.replace(QLatin1Char('.'), RegionalSettings::current().decimalSeparator);
}

// The rule could not be applied although the cashier asked for the table: said,
// so that nobody takes the line for checked.
void tellThresholdNotChecked(const NbpTableFetch &fetch, const QString &currency)
{
    QString reason;
    if (!fetch.fetched)
        reason = fetch.error.trimmed().isEmpty()
                     ? QStringLiteral("Nie pobrano tabeli kursów NBP.")
                     : QStringLiteral("Nie pobrano tabeli kursów NBP:\r\n") + fetch.error.trimmed();
    else
        reason = QStringLiteral("Pobrana tabela NBP nie zawiera kursu %1.").arg(currency);
    MsgDlg(reason
               + QStringLiteral("\r\n\r\nPróg wartości transakcji nie został sprawdzony. Jeśli transakcja go osiąga, "
                                "zaznacz „Rejestracja dla Giif” i wprowadź dane klienta."),
           MsgDlgType::Warning, MsgDlgBtn::OK, 0);
}

} // namespace

NbpTableFetch NoNbpTableDownload()
{
    return false;
}

NbpTableDownload CurrentNbpTableFetch(INbpDownloads *downloads)
{
    if (!downloads)
        return NoNbpTableDownload;
    return [downloads]() -> NbpTableFetch {
        downloads->DownloadCurrentNbpTable();
        const TNBPDownloadResult &result = downloads->LastNbpDownloadResult();
        return {result.Success, result.ErrorMessage};
    };
}

void RunWithoutNotice(const QString &, const std::function<void()> &work)
{
    work();
}

quint8 CheckTransactionThreshold(Money value, core::ISqlDataHelper &sql, const core::TAppParams &params,
                                 const NbpTableDownload &download, const DownloadNotice &notice)
{
    const int mode = params.Param(core::param::kValueAlertMode).GetAsInteger();
    if (mode == 0)
        return kThresholdPassed;

    const QString currency = params.Param(core::param::kValueAlertCurrency).GetAsString();
    std::optional<Fixing> fixing = readFixing(sql, currency);
    if (!fixing) {
        if (MsgDlg(QStringLiteral("Brak tabeli kursów NBP. Czy pobrać ją teraz ?"), MsgDlgType::Confirmation,
                   MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
            != kMrYes)
            return kThresholdNoRate;
        NbpTableFetch fetch = false;
        notice(QStringLiteral("Pobieram tabelę NBP"), [&] { fetch = download(); });
        fixing = readFixing(sql, currency);
        if (!fixing) {
            tellThresholdNotChecked(fetch, currency);
            return kThresholdNoRate;
        }
    }

    // Rates are doubles by nature; the threshold becomes money by rounding its
    // ten-thousandths to the nearest, ties to even.
    const double amount = params.Param(core::param::kValueAlertThreshold).GetAsFloat() * fixing->rate / fixing->priceDiv;
    const Money threshold = Money::fromScaled(std::llrint(amount * Money::kUnit));
    if (value < threshold)
        return kThresholdPassed;

    if (mode == 1) {
        MsgDlg(QStringLiteral("Limit wartości transakcji został przekroczony o ") + floatText(value - threshold),
               MsgDlgType::Error, MsgDlgBtn::Cancel, 0);
        return kThresholdRefused;
    }
    const int answer = MsgDlg(QStringLiteral("Transakcja ponad progowa - wymagana rejestracja dla GIIF !\r\n")
                                  + QStringLiteral("Czy kontynuować ?"),
                              MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No, 0);
    return answer == kMrYes ? kThresholdRegister : kThresholdRefused;
}

} // namespace wx::trading
