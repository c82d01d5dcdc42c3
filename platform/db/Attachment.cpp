/*
 * Wraps a shared attachment core in a move-only handle that opens the connection, hands out
 * transactions, statements and procedure calls, and reads server information. Each operation first
 * passes core(), which throws DbError when this object holds no core. Transactions and statements
 * share the same core, but destroying or move-assigning this handle closes it and ignores a
 * DbError from closing. Procedure parameter lists are read from the system tables in a reading
 * transaction and cached in the core under the checked name.
 */
#include "platform/db/Attachment.h"

#include "platform/db/AttachmentCore.h"
#include "platform/db/OpenAside.h"
#include "platform/db/ProcedureInfo.h"
#include "platform/db/ServerCall.h"
#include "platform/db/ServerConnect.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/db/StatementCore.h"
#include "platform/db/TransactionCore.h"

namespace wx::db {

namespace {

// The left join yields one row with a null parameter name for a procedure without parameters, so
// loadProcedure can tell it from a missing procedure. Ordering by type puts inputs before outputs,
// each in declared order, and packaged procedures are left out.
constexpr const char *kProcedureParametersSql =
    "select pr.rdb$procedure_name, p.rdb$parameter_name, p.rdb$parameter_type,"
    " p.rdb$default_value is not null, p.rdb$default_source"
    " from rdb$procedures pr"
    " left join rdb$procedure_parameters p on p.rdb$procedure_name = pr.rdb$procedure_name"
    "  and p.rdb$package_name is null"
    " where pr.rdb$procedure_name = :NAME and pr.rdb$package_name is null"
    " order by p.rdb$parameter_type, p.rdb$parameter_number";

// Any other parameter type is taken as an output.
constexpr int kInputParameter = 0;

// RDB$DEFAULT_SOURCE holds the default as written: "= 'PLN'" or "DEFAULT 'PLN'".
QString defaultExpressionOf(const QString &source)
{
    // Example: "= 'PLN'" gives "'PLN'", and " DEFAULT 'PLN' " gives "'PLN'".
    QString text = source.trimmed();
    if (text.startsWith(QLatin1Char('=')))
        return text.mid(1).trimmed();
    static const QLatin1StringView kDefault("DEFAULT");
    // Whitespace must follow the keyword, so a bare expression that only begins with those letters
    // is returned whole.
    if (text.startsWith(kDefault, Qt::CaseInsensitive) && text.size() > kDefault.size() && text[kDefault.size()].isSpace())
        return text.mid(kDefault.size()).trimmed();
    return text;
}

// Reads the value of one item of an info answer: 2-byte little-endian length, then the data.
int infoInteger(const unsigned char *data, int length)
{
    // Bytes are folded from the last to the first, so data[0] is the least significant: bytes 0x02
    // 0x01 with length 2 give 0x0102 = 258, and length 0 gives 0.
    int value = 0;
    for (int i = length - 1; i >= 0; --i)
        value = (value << 8) | data[i];
    return value;
}

} // namespace

Attachment::Attachment() = default;
Attachment::Attachment(Attachment &&) noexcept = default;

Attachment &Attachment::operator=(Attachment &&other) noexcept
{
    // The self-assignment check keeps the core this object holds from being closed under it.
    if (this != &other) {
        if (m_core) {
            try {
                m_core->close();
            } catch (const DbError &) {
                // The old attachment is given up either way.
            }
        }
        // The moved-from object is left without a core, so its own destructor closes nothing.
        m_core = std::move(other.m_core);
    }
    return *this;
}

Attachment::~Attachment()
{
    if (m_core) {
        try {
            m_core->close();
        } catch (const DbError &) {
            // A destructor cannot report; the handle is released in any case.
        }
    }
}

Attachment Attachment::open(const ConnectionParams &params)
{
    fb::Status status;
    // Every insert reports through the same status, and the builder is disposed when this scope
    // ends.
    fb::Disposable<Firebird::IXpbBuilder> dpb(fb::util()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0));
    dpb->insertString(&status, isc_dpb_user_name, params.user.toUtf8().constData());
    if (!params.password.isEmpty())
        dpb->insertString(&status, isc_dpb_password, params.password.toUtf8().constData());
    if (!params.role.isEmpty())
        dpb->insertString(&status, isc_dpb_sql_role_name, params.role.toUtf8().constData());
    dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
    dpb->insertTag(&status, isc_dpb_utf8_filename);
    dpb->insertInt(&status, isc_dpb_connect_timeout, kConnectTimeoutSeconds);
    // The DPB bytes are copied out because the builder owning the buffer is disposed on return.
    const QByteArray parameters(reinterpret_cast<const char *>(dpb->getBuffer(&status)),
                                qsizetype(dpb->getBufferLength(&status)));

    Attachment attachment;
    // When attaching fails, no core is built and no Attachment is returned.
    attachment.m_core = std::make_shared<fb::AttachmentCore>(params, fb::attachWithinLimit(params, parameters));
    return attachment;
}

fb::AttachmentCore &Attachment::core() const
{
    // A closed core still passes this check; its handle() is what throws then.
    if (!m_core)
        throw DbError(QStringLiteral("The database attachment is closed"));
    return *m_core;
}

bool Attachment::isOpen() const
{
    return m_core && m_core->isOpen();
}

void Attachment::close()
{
    if (m_core)
        m_core->close();
}

bool Attachment::fileFailed() const
{
    return m_core && m_core->fileFailed();
}

void Attachment::leave()
{
    if (m_core)
        m_core->leave();
}

const ConnectionParams &Attachment::params() const
{
    return core().params();
}

Transaction Attachment::transaction(const TransactionOptions &options) const
{
    // The weak tracking in the core lets close() roll back this transaction if it is still alive.
    core().handle(); // refuses a closed attachment now rather than at start()
    auto transaction = std::make_shared<fb::TransactionCore>(m_core, options);
    m_core->track(transaction);
    return Transaction(std::move(transaction));
}

Transaction Attachment::startTransaction(const TransactionOptions &options) const
{
    Transaction t = transaction(options);
    t.start();
    return t;
}

Statement Attachment::prepare(Transaction &transaction, const QString &sql) const
{
    // This only checks that a core is held; preparing on a closed core fails inside the statement
    // core.
    core();
    if (!transaction.m_core)
        throw DbError(QStringLiteral("No transaction"));
    return Statement(std::make_shared<fb::StatementCore>(m_core, sql, *transaction.m_core));
}

Statement Attachment::prepare(const QString &sql) const
{
    Transaction transaction = startTransaction(TransactionOptions::forReading());
    Statement statement = prepare(transaction, sql);
    // The commit is reached only if preparing succeeded.
    transaction.commit();
    return statement;
}

std::shared_ptr<const ProcedureInfo> Attachment::loadProcedure(const QString &name) const
{
    Transaction transaction = startTransaction(TransactionOptions::forReading());
    Statement query = prepare(transaction, QString::fromLatin1(kProcedureParametersSql));
    query.set(QStringLiteral("NAME"), name);
    ResultSet rows = query.open(transaction);
    auto info = std::make_shared<ProcedureInfo>();
    info->name = name;
    bool found = false;
    // Any row sets found, including the lone null-parameter row, so no rows at all means no such
    // procedure. Example: inputs A and B (B defaulted) and output C give rows (0, A), (0, B,
    // default), (1, C), so inputs become [A, B] and outputs [C].
    while (rows.next()) {
        found = true;
        const QVariant parameter = rows.value(1);
        if (!parameter.isValid())
            continue; // a procedure without parameters
        if (rows.value(2).toInt() == kInputParameter) {
            ProcedureInfo::Input input;
            input.name = parameter.toString();
            input.hasDefault = rows.value(3).toBool();
            if (input.hasDefault)
                input.defaultExpression = defaultExpressionOf(rows.value(4).toString());
            info->inputs << input;
        } else {
            info->outputs << parameter.toString();
        }
    }
    // The cursor is closed and the transaction committed before the not-found throw, so neither is
    // left open by it.
    rows.close();
    transaction.commit();
    if (!found)
        throw DbError(QStringLiteral("The stored procedure %1 does not exist").arg(name));
    return info;
}

ProcedureCall Attachment::procedure(const QString &name) const
{
    // The checked name is used for both the lookup and the load, and becomes info->name, which
    // cacheProcedure uses as the key.
    const QString key = checkedIdentifier(name, QStringLiteral("procedure"));
    std::shared_ptr<const ProcedureInfo> info = core().cachedProcedure(key);
    if (!info) {
        info = loadProcedure(key);
        m_core->cacheProcedure(info);
    }
    return ProcedureCall(m_core, std::move(info));
}

void Attachment::clearMetadataCache()
{
    core().clearProcedureCache();
}

qint64 Attachment::genId(Transaction &transaction, const QString &generator, qint64 step) const
{
    const QString name = checkedIdentifier(generator, QStringLiteral("generator"));
    // The name is spliced into the SQL only after checkedIdentifier accepts it, and arg formats
    // step as a decimal integer. Example: a generator at 41 gives 42 with step 1, or 41 with step
    // 0.
    Statement query = prepare(transaction, QStringLiteral("select gen_id(%1, %2) from rdb$database").arg(name).arg(step));
    ResultSet rows = query.open(transaction);
    rows.next();
    return rows.value(0).toLongLong();
}

ServerInfo Attachment::serverInfo() const
{
    // All three items are requested in one getInfo call inside onServer.
    const unsigned char items[] = {isc_info_firebird_version, isc_info_ods_version, isc_info_ods_minor_version, isc_info_end};
    unsigned char buffer[1024] = {};
    fb::AttachmentCore &attachment = core();
    fb::onServer(attachment, [&] {
        fb::Status status;
        attachment.handle()->getInfo(&status, sizeof items, items, sizeof buffer, buffer);
    });

    ServerInfo info;
    // The answer is walked as item byte, two-byte length, then data, until isc_info_end, a
    // truncation mark or the end of the buffer.
    for (const unsigned char *p = buffer; p < buffer + sizeof buffer && *p != isc_info_end;) {
        const unsigned char item = *p++;
        if (item == isc_info_truncated)
            break;
        // p is moved past the length here and past the data at the end of the loop, whatever the
        // item, so items not handled are skipped.
        const int length = infoInteger(p, 2);
        p += 2;
        switch (item) {
        case isc_info_firebird_version:
            // A count, then length-prefixed texts: the first is the server's.
            if (length > 2 && p[0] > 0)
                info.version = QString::fromLatin1(reinterpret_cast<const char *>(p + 2), p[1]);
            break;
        // The ODS numbers use the item's own length: bytes 0x0D 0x00 give 13.
        case isc_info_ods_version: info.odsMajor = infoInteger(p, length); break;
        case isc_info_ods_minor_version: info.odsMinor = infoInteger(p, length); break;
        default: break;
        }
        p += length;
    }
    return info;
}

} // namespace wx::db
