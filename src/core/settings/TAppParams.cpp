/*
 * Builds the settings registry from AppParamTable and reads it from the database through TParamDb,
 * each load inside one read transaction. It stores the settings a save names in one write
 * transaction through store, which Save and SaveOnce call with different row writes. paramDb needs
 * LoadAll first, because only LoadAll sets the database. After a failed save the settings are
 * restored; after a successful one they count as stored. ApplySettings pushes values out as
 * signals, and a desk number change from LoginState marks the local settings as not yet stored.
 */
#include "src/core/settings/TAppParams.h"

#include "lib/base/AppLog.h"
#include "lib/base/Exceptions.h"
#include "lib/base/MessagePresenter.h"
#include "src/core/settings/AppParamTable.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/settings/RateTolerance.h"
#include "src/core/settings/TParamDb.h"
#include "src/core/sql/WriteScope.h"

#include <algorithm>
#include <span>
#include <utility>
#include <stdexcept>

namespace wx::core {

namespace {

// The smallest edit font size that is applied.
constexpr int kMinEditFontSize = 8;

// The error notice with the single button OK.
void showError(const QString &text)
{
    // Errors go through the shared message presenter as a MessageRequest rather than through
    // MsgDlg.
    MessageRequest request;
    request.text = text;
    request.type = MsgDlgType::Error;
    request.buttons = MsgDlgBtn::OK;
    messagePresenter().present(request);
}

// Hands the reads of a load one transaction and takes it back whatever happens.
class ReadingTransaction {
public:
    // Members are built in declaration order, so the transaction exists before the binding takes
    // it.
    ReadingTransaction(TParamDb &paramDb, IDatabase &database)
        : m_transaction(database.NewTransaction(true)), m_binding(m_transaction, {&paramDb})
    {
    }
    ~ReadingTransaction()
    {
        try {
            // A destructor must not throw, and it may run while another exception unwinds, so a
            // failed commit is swallowed.
            if (m_transaction.isActive())
                m_transaction.commit();
        } catch (const std::exception &) {
            // Nothing was written; the transaction ends with the connection.
        }
    }
    ReadingTransaction(const ReadingTransaction &) = delete;
    ReadingTransaction &operator=(const ReadingTransaction &) = delete;

private:
    db::Transaction m_transaction;
    TransactionBinding m_binding;
};

// Writes the setting's value under the key; errors pass on.
void writeParam(TParamDb &writer, int local, const TAppParam &param)
{
    // A pending missing row is only inserted; otherwise the row is written over.
    if (param.FillsMissingRow())
        writer.InsertMissing(local, param.Code(), param.ValueText());
    else
        writer.WriteString(local, param.Code(), param.ValueText());
}

QString saveFailureText(int code, const std::exception &e)
{
    // The setting's code, then the exception's message on a new line.
    return QStringLiteral("Błąd zapisu parametru %1\r\n%2").arg(code).arg(exceptionMessage(e));
}

} // namespace

TAppParams::TAppParams(const QString &appFolder, QObject *parent)
    : QObject(parent), m_folders(appFolder)
{
    const std::span<const AppParamDefinition> table = AppParamTable();
    m_params.reserve(table.size());
    for (const AppParamDefinition &definition : table) {
        const ParamKind kind = definition.kind;
        QString defaultText = QString::fromUtf8(definition.defaultText);
        // These two defaults depend on where the executable lies, so the table's text is replaced
        // by the computed path.
        if (definition.code == param::kLocalDataFolder)
            defaultText = m_folders.LocalFolder();
        else if (definition.code == param::kReportOutputFolder)
            defaultText = m_folders.ReportFolder();
        // The kind's null value is the fallback, so a number or boolean default that does not
        // parse gives 0 or false; string defaults are taken as written.
        const QVariant defaultValue = ParseParamText(kind, defaultText, QVariant(ParamMetaType(kind)));
        auto param = std::make_unique<TAppParam>(definition.code, QString::fromLatin1(definition.name), kind,
                                                 definition.scope == AppParamScope::Local, defaultValue);
        // A duplicate code in the table stops construction; the setting just made is freed with
        // its unique_ptr.
        if (m_byCode.contains(definition.code))
            throw std::logic_error(QStringLiteral("Parametr o kodzie %1 już istnieje").arg(definition.code).toStdString());
        m_byCode.insert(definition.code, param.get());
        m_params.push_back(std::move(param));
    }
    // Comparing decimal text puts 100 before 99 and 10 before 2; loads and Params() follow this
    // order, while saves follow the order of the codes given.
    std::sort(m_params.begin(), m_params.end(), [](const auto &a, const auto &b) {
        return QString::number(a->Code()) < QString::number(b->Code());
    });

    // Until the first load the buy-rate tolerance is 20; the load replaces it by the
    // stored value or the default.
    SetBuyRateTolerance(20);

    // m_login is a member, so this connection lasts exactly as long as the registry.
    connect(&m_login, &LoginState::DeskNoChanged, this, &TAppParams::moveLocalSettingsToNewDesk);
}

TAppParams::~TAppParams() = default;

const TAppParam *TAppParams::ParamByCode(int code) const
{
    // value() returns nullptr for an unknown code without adding an entry, unlike operator[].
    return m_byCode.value(code, nullptr);
}

TAppParam *TAppParams::ParamByCode(int code)
{
    return m_byCode.value(code, nullptr);
}

const TAppParam &TAppParams::Param(int code) const
{
    const TAppParam *param = ParamByCode(code);
    if (!param)
        throw std::out_of_range(QStringLiteral("No setting has the code %1").arg(code).toStdString());
    return *param;
}

TAppParam &TAppParams::Param(int code)
{
    // The cast only removes the const that std::as_const added, since *this is non-const here;
    // both overloads share one lookup and one error.
    return const_cast<TAppParam &>(std::as_const(*this).Param(code));
}

QVariant TAppParams::GetValue(int code) const
{
    const TAppParam *param = ParamByCode(code);
    return param ? param->Value() : QVariant();
}

TParamDb &TAppParams::paramDb()
{
    // m_database is set only by LoadAll, so any read or save before it throws logic_error.
    if (!m_database)
        throw std::logic_error("The settings are saved only after they have been loaded from a database");
    // TParamDb is made on first use and reused until LoadAll is given a different database.
    if (!m_paramDb)
        m_paramDb = std::make_unique<TParamDb>(*m_database);
    return *m_paramDb;
}

void TAppParams::LoadAll(IDatabase &database)
{
    // Only a different database drops the TParamDb bound to the old one.
    if (m_database != &database) {
        m_paramDb.reset();
        m_database = &database;
    }
    read([](const TAppParam &) { return true; },
         // What the row holds is unknown: it must not be overwritten with the
         // value kept here.
         [](TAppParam &param) { param.AssumeStored(); });
    // Set even when some reads failed; it enables ReadSharedAgain and the move of local settings
    // to a new desk.
    m_loaded = true;
    // Needs the values just read, so it runs after the whole read.
    deriveReceiptFactoryIdOnce();
}

std::vector<int> TAppParams::ReadSharedAgain()
{
    std::vector<int> changed;
    // Without a load there is no database to read from, so the list is empty.
    if (!m_loaded)
        return changed;
    // Values are compared as stored text, so a float change below six decimals does not count as
    // changed.
    QHash<int, QString> before;
    for (const auto &param : m_params)
        if (!param->IsLocal())
            before.insert(param->Code(), param->ValueText());
    // Unlike LoadAll, a failed read keeps both the value and its changed state.
    read([](const TAppParam &param) { return !param.IsLocal(); }, [](TAppParam &) {});
    for (const auto &param : m_params)
        if (!param->IsLocal() && before.value(param->Code()) != param->ValueText())
            changed.push_back(param->Code());
    return changed;
}

void TAppParams::read(const std::function<bool(const TAppParam &)> &take,
                      const std::function<void(TAppParam &)> &onFailure)
{
    TParamDb &reader = paramDb();
    // All reads share this transaction; its destructor commits after the loop.
    ReadingTransaction reading(reader, *m_database);
    for (const auto &param : m_params) {
        if (!take(*param))
            continue;
        // A setting that fails is logged and passed over, and the rest still load.
        try {
            param->Load(reader.ReadValue(localKey(*param), param->Code()));
        } catch (const std::exception &e) {
            LogException(this, e, QStringLiteral("Parameter %1").arg(param->Code()));
            onFailure(*param);
        }
    }
}

// Flag 90 decides first (5 with 115, else 4), then document kind 2 or 1 gives 3 or 2, then the
// width: (false, false, 0, 60) gives 1, and width 59 gives 0.
int TAppParams::DeriveReceiptFactoryId(bool legacyReceipt90, bool legacyReceipt115, int documentKind,
                                       int documentWidth)
{
    if (legacyReceipt90)
        return legacyReceipt115 ? 5 : 4;
    if (documentKind == 2)
        return 3;
    if (documentKind == 1)
        return 2;
    return documentWidth >= 60 ? 1 : 0;
}

void TAppParams::deriveReceiptFactoryIdOnce()
{
    // Setting 159 is shared and 158 local: the first workstation to load after the
    // receipt choice moved to 158 derives its own; the others keep theirs.
    if (boolean(param::kReceiptFactoryDerived))
        return;
    // SetAsInteger marks 158 changed only when the derived number differs from the one loaded.
    Param(param::kReceiptFactoryId)
        .SetAsInteger(DeriveReceiptFactoryId(boolean(param::kLegacyReceiptFlag90), boolean(param::kLegacyReceiptFlag115),
                                             DocumentKind(), integer(param::kDocumentWidth)));
    // Once stored, the shared flag stops later loads from deriving again.
    setBoolean(param::kReceiptFactoryDerived, true);
    // Stored at once: no later save stores settings it does not own.
    if (!m_database->IsReadOnly())
        SaveOnce({param::kReceiptFactoryId, param::kReceiptFactoryDerived});
}

bool TAppParams::SaveParam(TAppParam *param)
{
    // A null setting is nothing to save and counts as success.
    return param ? Save({param->Code()}) : true;
}

bool TAppParams::SaveByCode(int code)
{
    return Save({code});
}

std::vector<TAppParam *> TAppParams::changedOf(std::span<const int> codes)
{
    std::vector<TAppParam *> changed;
    for (const int code : codes) {
        TAppParam *param = ParamByCode(code);
        // Unknown and unchanged codes are passed over, and a code given twice is saved once.
        if (param && param->Changed() && std::find(changed.begin(), changed.end(), param) == changed.end())
            changed.push_back(param);
    }
    return changed;
}

bool TAppParams::Save(std::span<const int> codes, const QString &whatNow)
{
    const std::vector<TAppParam *> changed = changedOf(codes);
    if (changed.empty())
        return true;
    // Only the settings being saved are taken back; unchanged ones named in codes are left alone.
    const auto restore = [&changed] {
        for (TAppParam *param : changed)
            param->Restore();
    };
    bool stored = false;
    try {
        // store shows its own errors and returns false; anything it lets through is rethrown after
        // the values are taken back.
        stored = store(changed, whatNow, writeParam);
    } catch (...) {
        restore();
        throw;
    }
    if (!stored) {
        restore();
        return false;
    }
    // A value counts as stored only after the commit.
    for (TAppParam *param : changed)
        param->ClearChanged();
    return true;
}

bool TAppParams::SaveOnce(std::initializer_list<int> codes)
{
    const std::vector<TAppParam *> changed = changedOf(std::span<const int>(codes.begin(), codes.size()));
    if (changed.empty())
        return true;
    // What stands in the rows another program wrote first, read in the saving
    // transaction (a save run again starts afresh).
    QHash<const TAppParam *, std::optional<QString>> writtenMeanwhile;
    const auto write = [&writtenMeanwhile](TParamDb &writer, int local, const TAppParam &param) {
        // When the row no longer matches StoredText, its current content is read in the same
        // transaction and kept; a success on a later run removes an entry an earlier run left.
        if (writer.WriteUnlessWrittenMeanwhile(local, param.Code(), param.StoredText(), param.ValueText()))
            writtenMeanwhile.remove(&param);
        else
            writtenMeanwhile.insert(&param, writer.ReadValue(local, param.Code()));
    };
    bool stored = false;
    try {
        stored = store(changed, {}, write);
    } catch (...) {
        for (TAppParam *param : changed)
            param->Restore();
        throw;
    }
    for (TAppParam *param : changed) {
        // If nothing was stored, every value is taken back, as Save does.
        if (!stored) {
            param->Restore();
        } else if (const auto found = writtenMeanwhile.constFind(param); found != writtenMeanwhile.cend()) {
            LogMsg(QStringLiteral("Parametr %1 zapisał w międzyczasie inny program: %2")
                       .arg(param->Code())
                       .arg(found->value_or(QStringLiteral("(pusty)"))));
            // Loading the other program's text makes it current and stored, so this workstation
            // does not overwrite it afterwards.
            param->Load(*found);
        } else {
            param->ClearChanged();
        }
    }
    return stored;
}

bool TAppParams::store(const std::vector<TAppParam *> &changed, const QString &whatNow, const ParamWrite &write)
{
    // One transaction for all of them: a window's settings are stored whole or
    // not at all, never half old and half new. Another desk saving the same
    // settings holds their rows for a moment: the whole save runs again.
    TParamDb &writer = paramDb();
    // Names the setting whose write failed; it is cleared before the commit, so a commit failure
    // is reported without a code.
    const TAppParam *writing = nullptr;
    // An empty whatNow adds nothing; otherwise a blank line sets it apart from the error.
    const QString after = whatNow.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + whatNow;
    try {
        // The lambda may run several times; each run opens its own WriteScope and writes every
        // setting again.
        SaveRetryingAnotherDesksWork([&] {
            WriteScope scope(*m_database, {&writer});
            for (const TAppParam *param : changed) {
                writing = param;
                write(writer, localKey(*param), *param);
            }
            writing = nullptr;
            scope.Commit();
        });
    } catch (const std::exception &e) {
        // Another desk holding the rows through every retry gets the fixed notice rather than the
        // raw error.
        if (IsAnotherDesksWork(e)) {
            LogException(this, e, QStringLiteral("Parameters"));
            showError(kSettingsMetAnotherDesk + after);
        } else if (writing) {
            showError(saveFailureText(writing->Code(), e) + after);
        } else {
            LogException(this, e, QStringLiteral("Parameters"));
            showError(QStringLiteral("Błąd zapisu parametrów\r\n") + exceptionMessage(e) + after);
        }
        // Each failure has already shown its message, so callers need not report it again.
        return false;
    }
    return true;
}

void TAppParams::ApplySettings()
{
    // The hint comes from LoginState, not from a setting.
    emit POSHintApplied(QStringLiteral("Wersja: ") + m_login.ServerVersion() + QStringLiteral("\r\n")
                        + QStringLiteral("Baza: ") + m_login.DatabaseName());
    emit CashierSettlementApplied(boolean(param::kCashierSettlementEnabled));
    emit PrinterCodesReloadRequested();
    emit LastTransactionViewApplied(boolean(param::kShowLastTransaction));
    // The lock waiting time is applied directly rather than through a signal.
    SetLockWaitTime(integer(param::kLockWaitTime));
    // A font size that is too small is raised in the setting itself, so it counts as changed, and
    // a later save that names it stores 8.
    if (EditFontSize() < kMinEditFontSize)
        Param(param::kEditFontSize).SetAsInteger(kMinEditFontSize);
    emit EditFontSizeApplied(EditFontSize());
    // Writing back the current value is no change, but it still emits CashWindowApplied.
    SetShowCashValue(ShowCashValue());
    emit ListenerApplied(integer(param::kNotifyListenerPort), boolean(param::kNotifyListenerEnabled));
    emit OnApply();
}

bool TAppParams::ShowDeskNumbers() const
{
    return boolean(param::kShowPerDeskFigures);
}

bool TAppParams::ShowCashValue() const
{
    return boolean(param::kShowCashValueWindow);
}

int TAppParams::DocumentKind() const
{
    const int kind = integer(param::kLegacyDocumentKind);
    // Any number other than 1 or 2, such as 3 or -1, gives 0.
    return kind == 1 || kind == 2 ? kind : 0;
}

bool TAppParams::IsSellRateInTolerance(double tableRate, double enteredRate) const
{
    // One percentage bounds both sides: with 2 and a table rate of 4.00, rates from 3.92 through
    // 4.08 pass.
    return IsRateInTolerance(tableRate, enteredRate, SellRateTolerance());
}

bool TAppParams::IsBuyRateInTolerance(double tableRate, double enteredRate) const
{
    return IsRateInTolerance(tableRate, enteredRate, BuyRateTolerance());
}

double TAppParams::SellRateTolerance() const
{
    return Param(param::kSellRateTolerance).GetAsFloat();
}

void TAppParams::SetSellRateTolerance(double percent)
{
    // Changes the value in memory only; it is stored once a save names this setting.
    Param(param::kSellRateTolerance).SetAsFloat(percent);
}

double TAppParams::BuyRateTolerance() const
{
    return Param(param::kBuyRateTolerance).GetAsFloat();
}

void TAppParams::SetBuyRateTolerance(double percent)
{
    Param(param::kBuyRateTolerance).SetAsFloat(percent);
}

bool TAppParams::AllowBuyRateChange() const
{
    return boolean(param::kAllowBuyRateChange);
}

void TAppParams::SetAllowBuyRateChange(bool on)
{
    setBoolean(param::kAllowBuyRateChange, on);
}

bool TAppParams::AllowSellRateChange() const
{
    return boolean(param::kAllowSellRateChange);
}

void TAppParams::SetAllowSellRateChange(bool on)
{
    setBoolean(param::kAllowSellRateChange, on);
}

bool TAppParams::AutoStartDay() const
{
    return boolean(param::kAutoCreateNewDay);
}

void TAppParams::SetAutoStartDay(bool on)
{
    setBoolean(param::kAutoCreateNewDay, on);
}

bool TAppParams::TransferPaymentAllowed() const
{
    return boolean(param::kTransferPaymentAllowed);
}

void TAppParams::SetTransferPaymentAllowed(bool on)
{
    setBoolean(param::kTransferPaymentAllowed, on);
}

QString TAppParams::BackupFolder() const
{
    return Param(param::kBackupTargetFolder).GetAsString();
}

void TAppParams::SetBackupFolder(const QString &folder)
{
    Param(param::kBackupTargetFolder).SetAsString(folder);
}

int TAppParams::ArchiveOption() const
{
    return integer(param::kArchiveOption);
}

void TAppParams::SetArchiveOption(int option)
{
    // No range is checked here; the option is stored as any integer.
    Param(param::kArchiveOption).SetAsInteger(option);
}

QString TAppParams::PrinterPort() const
{
    return Param(param::kTextPrinterPort).GetAsString();
}

void TAppParams::SetPrinterPort(const QString &port)
{
    Param(param::kTextPrinterPort).SetAsString(port);
}

int TAppParams::EditFontSize() const
{
    return integer(param::kEditFontSize);
}

void TAppParams::SetShowCashValue(bool on)
{
    // The signal goes out even when the value is unchanged, so applying again shows or hides the
    // window again.
    setBoolean(param::kShowCashValueWindow, on);
    emit CashWindowApplied(on);
}

void TAppParams::moveLocalSettingsToNewDesk()
{
    // Local rows are keyed by the desk number: under a new number this
    // workstation's local settings are yet to be stored.
    if (!m_loaded)
        return;
    // Shared settings keep their stored state, because their key is 0 whatever the desk number.
    for (const auto &param : m_params)
        if (param->IsLocal())
            param->ForgetStored();
}

} // namespace wx::core
