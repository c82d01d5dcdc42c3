#include "src/trading/retail/TdmTrans.h"

#include "lib/base/AppLog.h"
#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"
#include "lib/fiscal/FiscalOutcomeUnknown.h"
#include "platform/db/DbError.h"
#include "src/core/hub/IReceiptManager.h"
#include "src/core/helpers/SavedDocumentPrint.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/settings/ParamValueText.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/workdays/DeskHoldingGuard.h"
#include "src/core/workdays/DeskShortage.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/sql/SaveLabel.h"
#include "src/data/SaveAmountText.h"
#include "src/data/TSrodkiDb.h"
#include "src/data/TStanyDb.h"
#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"
#include "src/trading/retail/IGiifPersonStore.h"
#include "src/trading/receipts/ITransactionFiscalizer.h"
#include "src/trading/retail/GiifPersonStore.h"
#include "src/trading/retail/ErrorContext.h"
#include "src/trading/receipts/FiscalLogRecording.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <map>
#include <optional>

namespace wx::trading {

namespace {

const QString kCurrentTransactionFile = QStringLiteral("current-transaction.txt");

// The transaction's lines as the note of a save in doubt names them.
QList<data::SavedLine> savedLines(const TransLineList &lines)
{
    QList<data::SavedLine> saved;
    for (const TransLine &line : lines)
        saved.append({int(line.kind), line.currency, line.quantity, line.Value()});
    return saved;
}
const QString kNoFiscalReceipt =
    QStringLiteral("Transakcja została zapisana ale nie udało się jej zafiskalizować.\r\n"
                   "Spróbuj zafiskalizować transakcję z listy transakcji.\r\n");
const QString kNoFiscalPrint =
    QStringLiteral("Transakcja została zapisana ale nie udało się jej wydrukować na drukarce fiskalnej.\r\n"
                   "Spróbuj to zrobić z listy transakcji.\r\n");

const QString kFiscalOutcomeUnknown =
    QStringLiteral("Transakcja została zapisana, ale drukarka fiskalna nie potwierdziła paragonu i nie wiadomo, "
                   "czy go wydrukowała.\r\n"
                   "Sprawdź wydruk, zanim zafiskalizujesz transakcję ponownie z listy transakcji.\r\n");

// Where the cashier prints it again: the last-transaction window only where
// the office shows it.
core::NotPrintedNotice notPrinted(bool lastTransactionShown)
{
    return {QStringLiteral("Transakcja została zapisana ale nie udało się jej wydrukować:"),
            lastTransactionShown
                ? QStringLiteral("Wydrukuj ją ponownie przyciskiem \"Duplikat\" w historii kupna/sprzedaży albo "
                                 "odnośnikiem \"Drukuj ponownie\" w oknie \"Ostatnia transakcja\".")
                : QStringLiteral("Wydrukuj ją ponownie przyciskiem \"Duplikat\" w historii kupna/sprzedaży.")};
}

QString errorContext(const std::exception &error)
{
    return DbErrorContext(error, QStringLiteral("Zapisz()"));
}

// A check's refusal: rolled back and logged as any error, then handed to the
// window as the save's result, so that no notice waits inside the transaction.
// A desk's shortage is told with what the desk holds once the save is rolled back.
class SaveRefused : public std::exception {
public:
    explicit SaveRefused(QString text, std::optional<core::DeskHolding> desk = std::nullopt)
        : m_text(std::move(text)), m_desk(std::move(desk))
    {
    }
    // `date`: the day of the desk's row that stopped the save, the working date when not given.
    SaveRefused(QString text, core::DeskHolding desk, QDate date)
        : m_text(std::move(text)), m_desk(std::move(desk)), m_date(date)
    {
    }
    const char *what() const noexcept override { return "SaveRefused"; }
    QString text(core::IDatabase &database, const QDate &date) const
    {
        return m_desk ? core::DeskShortageMessage(
                            m_text, core::WithUncarriedNotice(database, *m_desk, m_date.isValid() ? m_date : date))
                      : m_text;
    }

private:
    QString m_text;
    std::optional<core::DeskHolding> m_desk;
    QDate m_date;
};

// The refusal of a purchase or sale the desk cannot pay or give.
QString retailShortage(const QString &currency)
{
    if (currency == core::TAppParams::GetLocalCurrency())
        return QStringLiteral("Brak wystarczającej ilości PLN w kasie.");
    return QStringLiteral("Brak wystarczającej ilości ") + currency + QStringLiteral(".");
}

} // namespace

TdmTrans::TdmTrans(core::IDatabase &database, core::TAppParams &params, const QString &supportFolder, QObject *parent)
    : QObject(parent),
      m_database(database),
      m_params(params),
      m_supportFolder(supportFolder),
      m_saveDb(database),
      m_date(params.Login().WorkDate())
{
    setObjectName(QStringLiteral("dmTrans"));
    removeCurrentTransactionFile();
    m_natural = std::make_unique<giif::TGiifFizyczna>(giif::NewNaturalPerson());
    m_natural->DowId = QStringLiteral("DO");
    m_legal = std::make_unique<giif::TGiifPrawna>(giif::NewLegalPerson());
    m_naturalStore = std::make_unique<GiifPersonStore>(database, *m_natural);
    m_legalStore = std::make_unique<GiifPersonStore>(database, *m_legal);
    m_naturalPerson = m_naturalStore.get();
    m_legalPerson = m_legalStore.get();
}

TdmTrans::~TdmTrans()
{
    removeCurrentTransactionFile();
}

void TdmTrans::removeCurrentTransactionFile() const
{
    if (!m_supportFolder.isEmpty())
        QFile::remove(QDir(m_supportFolder).filePath(kCurrentTransactionFile));
}

int TdmTrans::AppendLine(LineKind kind, const QString &currency, double price, Money quantity, bool gold)
{
    return mtTrans.Append(kind, currency, price, quantity, gold);
}

std::vector<TransLine> TdmTrans::GetLinesOfCurrency(const QString &currency) const
{
    std::vector<TransLine> lines;
    for (const TransLine &line : mtTrans)
        if (line.currency == currency)
            lines.push_back(line);
    return lines;
}

void TdmTrans::SetGiifPerson(int kind, IGiifPersonStore *person)
{
    if (kind == kGiifNatural)
        m_naturalPerson = person;
    else if (kind == kGiifLegal)
        m_legalPerson = person;
    else
        throw AssertionFailed(QStringLiteral("TdmTrans: nieznany rodzaj osoby GIIF %1").arg(kind));
}

IGiifPersonStore *TdmTrans::attachedPerson() const
{
    IGiifPersonStore *person = m_giifKind == kGiifNatural ? m_naturalPerson
                               : m_giifKind == kGiifLegal ? m_legalPerson
                                                          : nullptr;
    if (m_giifKind != kGiifNone && !person)
        throw AssertionFailed(QStringLiteral("TdmTrans: brak danych osoby GIIF rodzaju %1").arg(m_giifKind));
    return person;
}

TdmTrans::SaveResult TdmTrans::Save(bool noPrint)
{
    m_printedDesk = 0;
    m_printedNumber = 0;
    m_printedDate = QDate();
    m_noPrint = noPrint;
    m_refusalText.clear();
    const QList<data::SavedLine> lines = savedLines(mtTrans);
    const core::SaveLabel saving(data::RetailSaveKind(lines), QStringLiteral("Historia kupna/sprzedaży"),
                                 data::SaveLinesText(lines));
    SaveResult result = SaveResult::Saved;
    core::RunWithLockRetry(true, [&](bool &retry) {
        try {
            // Another program set to this desk number numbering its transaction,
            // or another desk holding the day's stock or funds for a moment:
            // the whole save again, numbered anew.
            result = core::SaveRetryingAnotherDesksWork([this] { return SaveBody(); });
        } catch (const std::exception &e) {
            if (!core::IsAnotherDesksWork(e))
                throw;
            LogException(this, e, errorContext(e));
            result = SaveResult::LockConflict;
        }
        retry = result == SaveResult::LockConflict;
    });
    // Outside the save's error frame: the transaction is stored by now, and an
    // error here must not make the caller save it a second time.
    if (result == SaveResult::Saved)
        refreshLastTransaction();
    return result;
}

void TdmTrans::refreshLastTransaction()
{
    if (!m_lastTransactionInfo)
        return;
    try {
        m_lastTransactionInfo->Refresh();
    } catch (const std::exception &e) {
        LogException(this, e, QStringLiteral("Ostatnia transakcja"));
    }
}

TdmTrans::SaveResult TdmTrans::SaveBody()
{
    const bool deskMode = m_params.Param(core::param::kCashierSettlementEnabled).GetAsBoolean();
    const double newNumberingFrom = m_params.Param(core::param::kNewNumberingFrom).GetAsFloat();
    const bool retailNumbering = newNumberingFrom != 0 && m_date >= core::DateOfDayNumber(newNumberingFrom);
    const int desk = m_params.Login().DeskNo();

    IGiifPersonStore *person = attachedPerson();
    // What a rolled-back attempt must leave as it found it.
    const qint64 personIdBefore = person ? person->PersonId() : 0;
    const qint64 customerIdBefore = m_customerId;

    core::WriteScope trWrite(m_database, {&m_saveDb});
    try {
        int number = 0;
        // Tens of statements, waited for as one call to the database.
        trWrite.CommitAfter([&] {
            if (const auto closed = core::ClosedWorkDayGuard(m_database, m_params.Login().WorkDate())
                                        .Check(trWrite.Transaction(), m_date, {desk}))
                throw SaveRefused(core::ClosedWorkDayRefusal(*closed));
            if (m_linkId == -1)
                m_linkId = m_saveDb.GenId(QStringLiteral("GEN_TRANS_LINK"), 1);
            number = m_saveDb.NextNumber(m_date, desk, retailNumbering);

            TransHeaderRow header;
            header.date = m_date;
            header.desk = desk;
            header.number = number;
            header.linkId = m_linkId;
            header.giifKind = m_giifKind;
            if (person) {
                header.name = person->CustomerName();
                header.vatId = person->CustomerTaxId();
                header.giifId = person->SavePerson(trWrite.Transaction());
            } else {
                saveCustomer(header);
            }
            m_saveDb.InsertHeader(header);

            CheckPlnCash(trWrite, deskMode);
            CheckCurrencyStock(trWrite, deskMode);
            // The desk's later days carried on from this one follow it too.
            core::DeskHoldingGuard till(m_database, deskMode);
            till.Remember(trWrite.Transaction(), {{desk, m_date, {}}});
            int lineNo = 0;
            for (const TransLine &line : mtTrans)
                StoreLine(line, ++lineNo, number);
            if (!till.Holds(trWrite.Transaction()))
                throw SaveRefused(retailShortage(till.Shortage()->currency), *till.Shortage(), till.ShortageDay());

            if (person)
                person->InsertRegisterRow(trWrite.Transaction(), m_linkId, QDateTime::currentDateTime());
        });
        m_printedDate = m_date;
        m_printedDesk = desk;
        m_printedNumber = number;
        return SaveResult::Saved;
    } catch (const std::exception &e) {
        trWrite.Rollback();
        if (person)
            person->RestorePersonId(personIdBefore);
        m_customerId = customerIdBefore;
        // A number taken meanwhile or rows another desk holds: Save runs the
        // whole save again and, past its tries, tells the cashier.
        if (core::IsAnotherDesksWork(e))
            throw;
        LogException(this, e, errorContext(e));
        if (const auto *refusal = dynamic_cast<const SaveRefused *>(&e)) {
            m_refusalText = refusal->text(m_database, m_params.Login().WorkDate());
            return SaveResult::Refused;
        }
        throw;
    }
}

void TdmTrans::saveCustomer(TransHeaderRow &header)
{
    std::optional<std::pair<QString, QString>> found;
    if (m_customerId != kNewCustomerId)
        found = m_saveDb.FindCustomer(m_customerId);
    if (found) {
        m_customerName = found->first;
        m_vatId = found->second;
    } else {
        m_customerId = m_saveDb.InsertCustomer(m_customerName, m_vatId);
    }
    header.name = m_customerName;
    header.vatId = m_vatId;
    header.customerId = m_customerId;
}

void TdmTrans::CheckPlnCash(core::WriteScope &trWrite, bool deskMode)
{
    // The customer pays for the sales at the same desk, so only the net outflow
    // has to be there.
    Money outflow;
    for (const TransLine &line : mtTrans) {
        if (line.kind == LineKind::Purchase)
            outflow += line.Value();
        else if (line.kind == LineKind::Sale)
            outflow -= line.Value();
    }
    if (outflow <= Money())
        return;
    data::TSrodkiDb srodki(m_database, m_params);
    // Bound for this block only: the helper goes before the scope does.
    core::TransactionBinding binding(trWrite.Transaction(), {&srodki});
    const Money cash = deskMode ? srodki.GetDeskCashBalance(m_params.Login().WorkDate())
                                : srodki.GetCashBalance(m_params.Login().WorkDate());
    if (outflow > cash) {
        std::optional<core::DeskHolding> desk;
        if (deskMode)
            desk = core::DeskHolding{m_params.Login().DeskNo(), core::TAppParams::GetLocalCurrency(), cash, {}};
        throw SaveRefused(retailShortage(core::TAppParams::GetLocalCurrency()), desk);
    }
}

void TdmTrans::CheckCurrencyStock(core::WriteScope &trWrite, bool deskMode)
{
    std::map<QString, Money> sales;
    QStringList order; // currencies in the order of their first sale line
    for (const TransLine &line : mtTrans) {
        if (line.kind != LineKind::Sale)
            continue;
        if (!sales.contains(line.currency))
            order << line.currency;
        sales[line.currency] += line.quantity;
    }
    if (order.isEmpty())
        return;
    data::TStanyDb stany(m_database, m_params);
    core::TransactionBinding binding(trWrite.Transaction(), {&stany}); // for this block only
    for (const QString &currency : order) {
        const Money quantity = sales[currency];
        const QString refusal = retailShortage(currency);
        if (deskMode) {
            const int desk = m_params.Login().DeskNo();
            const Money held = stany.GetDeskBalance(currency, desk, m_params.Login().WorkDate());
            if (quantity > held)
                throw SaveRefused(refusal, core::DeskHolding{desk, currency, held, {}});
        }
        if (quantity > stany.GetBalance(currency, m_date))
            throw SaveRefused(refusal);
    }
}

void TdmTrans::StoreLine(const TransLine &source, int lineNo, int number)
{
    TransLineRow line;
    line.date = m_date;
    line.desk = m_params.Login().DeskNo();
    line.number = number;
    line.lineNo = lineNo;
    line.kind = source.kind;
    line.currency = source.currency;
    line.price = source.price;
    line.quantity = source.quantity;
    line.value = source.Value();
    line.cashier = m_params.Login().CashierId();
    line.linkId = m_linkId;
    m_saveDb.StoreAndBookLine(line);
}

void TdmTrans::PrintAfterSave()
{
    const core::NotPrintedNotice notice = notPrinted(m_params.Param(core::param::kShowLastTransaction).GetAsBoolean());
    const bool fiscalise = m_fiscalizer && m_fiscalizer->ShouldFiscalize(m_lastKind == LineKind::Sale);
    const bool onFiscalPrinter =
        !fiscalise && m_fiscalizer && m_fiscalizer->ShouldPrintOnFiscalPrinter(m_lastKind == LineKind::Purchase);
    if (!fiscalise && !onFiscalPrinter) {
        if (!m_noPrint && m_receiptManagerFactory)
            core::PrintSavedDocument(
                notice,
                [this] {
                    if (std::unique_ptr<core::IReceiptManager> manager = m_receiptManagerFactory())
                        manager->PrintTransaction(false, m_linkId);
                },
                this, QStringLiteral("Drukowanie dowodu"));
        return;
    }
    // What the cashier is told when the fiscal printer gave nothing.
    const QString &notPrinted = fiscalise ? kNoFiscalReceipt : kNoFiscalPrint;
    try {
        const FiscalDocument printed = fiscalise ? m_fiscalizer->FiscalizeTransaction(m_linkId)
                                                 : m_fiscalizer->PrintTransactionOnFiscalPrinter(false, m_linkId);
        if (printed != FiscalDocument::None)
            LogFiscal(m_printedDesk, m_printedNumber, printed == FiscalDocument::Receipt ? 1 : 0, m_printedDate);
        else
            MsgDlg(notPrinted, MsgDlgType::Warning, MsgDlgBtn::OK, 0);
    } catch (const SilentAbort &) {
        // The printer's question was cancelled or it did not answer: the driver
        // told why, but the sale is saved and still waits for its receipt.
        MsgDlg(notPrinted, MsgDlgType::Warning, MsgDlgBtn::OK, 0);
    } catch (const fiscal::FiscalOutcomeUnknown &e) {
        // Printed or not, nobody can tell: fiscalising again on a guess could
        // register the sale twice.
        LogException(this, e, QStringLiteral("Drukowanie dowodu"));
        MsgDlg(kFiscalOutcomeUnknown, MsgDlgType::Warning, MsgDlgBtn::OK, 0);
    } catch (const std::exception &e) {
        // A printer or queue that failed must not pass unnoticed: nothing came out.
        LogException(this, e, QStringLiteral("Drukowanie dowodu"));
        MsgDlg(core::NotPrintedText(notice, exceptionMessage(e)), MsgDlgType::Warning, MsgDlgBtn::OK, 0);
    }
}

void TdmTrans::LogFiscal(int desk, int number, int status, const QDate &date)
{
    RecordFiscalPrint(m_database, m_supportFolder, {date, desk, number, status == 1}, this);
}

} // namespace wx::trading
