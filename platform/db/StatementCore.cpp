#include "platform/db/StatementCore.h"

#include "platform/db/AttachmentCore.h"
#include "platform/db/ServerCall.h"
#include "platform/db/TransactionCore.h"

#include <QElapsedTimer>

#include <algorithm>

namespace wx::db::fb {

namespace {

constexpr unsigned kSqlDialect = 3;

// How far a cursor reads ahead in one call: rows and room, so that a long
// report pays for few hand-overs and a wide row takes no more memory than
// this, and time, so that rows the server makes slowly reach the caller as
// they come.
constexpr std::size_t kReadAheadRows = 4096;
constexpr std::size_t kReadAheadBytes = std::size_t(4) << 20;
constexpr qint64 kReadAheadMs = 20;

QString parameterLabel(const RewrittenSql &sql, qsizetype index)
{
    const QString &name = sql.names.at(index);
    return QStringLiteral("parameter %1").arg(name.isEmpty() ? QString::number(index + 1) : name);
}

} // namespace

StatementCore::StatementCore(std::shared_ptr<AttachmentCore> attachment, const QString &sql, TransactionCore &transaction)
    : m_attachment(std::move(attachment))
    , m_sql(sql)
    , m_rewritten(ParameterRewriter::rewrite(sql))
{
    checkTransaction(transaction);
    const QByteArray text = m_rewritten.sql.toUtf8();
    Status &status = m_status;
    try {
        onServer(*m_attachment, [&] {
            m_statement = Ref<Firebird::IStatement>(m_attachment->handle()->prepare(
                &status, transaction.handle(), unsigned(text.size()), text.constData(), kSqlDialect,
                Firebird::IStatement::PREPARE_PREFETCH_METADATA));
            m_type = m_statement->getType(&status);
            m_inMetadata = Ref<Firebird::IMessageMetadata>(m_statement->getInputMetadata(&status));
            m_outMetadata = Ref<Firebird::IMessageMetadata>(m_statement->getOutputMetadata(&status));
        });
        describe(sql);
    } catch (...) {
        releaseOnServer(*m_attachment, m_statement);
        throw;
    }
}

void StatementCore::describe(const QString &sql)
{
    Status &status = m_status;
    m_inFields = describeMessage(m_inMetadata.get());
    if (m_inFields.size() != size_t(m_rewritten.names.size()))
        throw DbError(QStringLiteral("The statement has %1 parameters but its text marks %2: %3")
                          .arg(m_inFields.size()).arg(m_rewritten.names.size()).arg(sql));
    m_inBuffer.resize(m_inMetadata->getMessageLength(&status));
    m_values.resize(qsizetype(m_inFields.size()));
    for (qsizetype i = 0; i < m_values.size(); ++i)
        m_labels << parameterLabel(m_rewritten, i);

    m_outFields = describeMessage(m_outMetadata.get());
    m_outBuffer.resize(m_outMetadata->getMessageLength(&status));
    FieldList fields;
    for (const FieldLayout &f : m_outFields)
        fields.append(fieldInfoOf(f));
    m_fields = std::make_shared<const FieldList>(std::move(fields));
}

StatementCore::~StatementCore()
{
    closeCursorQuietly();
    if (m_statement && runsAside(*m_attachment)) {
        // Freed first thing in the next call: no hand-over of its own.
        m_attachment->releaseInNextCall(std::move(m_statement));
    } else if (m_statement) {
        try {
            onServer(*m_attachment, [this] {
                m_statement->free(&m_status);
                m_statement.release(); // free() released the interface
            });
        } catch (const DbError &) {
            // The attachment is gone; letting go of the handle is all there is to do.
            releaseOnServer(*m_attachment, m_statement);
        }
    }
}

bool StatementCore::returnsRows() const
{
    return m_type == isc_info_sql_stmt_select || m_type == isc_info_sql_stmt_select_for_upd;
}

void StatementCore::checkTransaction(const TransactionCore &transaction) const
{
    if (&transaction.attachment() != m_attachment.get())
        throw DbError(QStringLiteral("The transaction belongs to another attachment"));
}

void StatementCore::encodeParameters(TransactionCore &transaction)
{
    const BlobContext blobs{m_attachment.get(), transaction.handle()};
    for (size_t i = 0; i < m_inFields.size(); ++i)
        writeValue(m_inFields[i], m_inBuffer.data(), m_values[qsizetype(i)], m_labels[qsizetype(i)], blobs);
}

QList<QVariant> StatementCore::decodeRow(TransactionCore &transaction) const
{
    const BlobContext blobs{m_attachment.get(), transaction.isActive() ? transaction.handle() : nullptr};
    QList<QVariant> row;
    row.reserve(qsizetype(m_outFields.size()));
    for (const FieldLayout &f : m_outFields)
        row << readValue(f, m_outBuffer.data(), blobs);
    return row;
}

qint64 StatementCore::execute(const std::shared_ptr<TransactionCore> &transaction)
{
    if (returnsRows())
        throw DbError(QStringLiteral("The statement returns rows; open it as a cursor: %1").arg(m_sql));
    checkTransaction(*transaction);
    encodeParameters(*transaction);
    const bool hasOutput = !m_outFields.empty();
    // Marked before the call: a statement given up may still have written.
    transaction->markWritten();
    qint64 affected = 0;
    onServer(*m_attachment, [&] {
        m_statement->execute(&m_status, transaction->handle(), m_inFields.empty() ? nullptr : m_inMetadata.get(),
                             m_inBuffer.data(), hasOutput ? m_outMetadata.get() : nullptr,
                             hasOutput ? m_outBuffer.data() : nullptr);
        // The count is one more question to the server.
        affected = qint64(m_statement->getAffectedRecords(&m_status));
    });
    m_output = hasOutput ? decodeRow(*transaction) : QList<QVariant>();
    return affected;
}

quint64 StatementCore::openCursor(const std::shared_ptr<TransactionCore> &transaction)
{
    checkTransaction(*transaction);
    closeCursorQuietly();
    encodeParameters(*transaction);
    // The first rows come with the open, in the same hand-over.
    const bool readAhead = readsAhead();
    onServer(*m_attachment, [&] {
        m_cursor = Ref<Firebird::IResultSet>(m_statement->openCursor(
            &m_status, transaction->handle(), m_inFields.empty() ? nullptr : m_inMetadata.get(), m_inBuffer.data(),
            m_outMetadata.get(), 0));
        if (readAhead)
            readAheadInCall();
    });
    m_cursorTransaction = transaction;
    return ++m_generation;
}

bool StatementCore::readsAhead() const
{
    // Only a plain select: a cursor for update stands on its row.
    return m_type == isc_info_sql_stmt_select && runsAside(*m_attachment);
}

void StatementCore::readAheadInCall()
{
    const std::size_t rowWords = m_outBuffer.words();
    const std::size_t mostRows =
        std::clamp(kReadAheadBytes / std::max<std::size_t>(rowWords * sizeof(qint64), 1), std::size_t(1), kReadAheadRows);
    m_aheadRows = 0;
    m_aheadNext = 0;
    QElapsedTimer reading;
    reading.start();
    while (m_aheadRows < mostRows && (m_aheadRows == 0 || reading.elapsed() < kReadAheadMs)) {
        // Grown as rows come: most cursors give one row.
        if (m_ahead.size() < (m_aheadRows + 1) * rowWords)
            m_ahead.resize(std::max(m_ahead.size() * 2, 4 * rowWords));
        auto *row = reinterpret_cast<unsigned char *>(m_ahead.data() + m_aheadRows * rowWords);
        try {
            if (m_cursor->fetchNext(&m_status, row) != Firebird::IStatus::RESULT_OK) {
                m_aheadEnded = true;
                return;
            }
        } catch (...) {
            // Told at the row it stands for, after the rows read before it.
            m_aheadError = std::current_exception();
            return;
        }
        ++m_aheadRows;
    }
}

bool StatementCore::fetch(quint64 generation)
{
    if (!isCursorOpen(generation))
        throw DbError(QStringLiteral("The cursor is closed"));
    if (m_aheadNext == m_aheadRows && !m_aheadError && !m_aheadEnded) {
        if (readsAhead()) {
            onServer(*m_attachment, [this] { readAheadInCall(); });
        } else {
            int result = 0;
            onServer(*m_attachment, [&] { result = m_cursor->fetchNext(&m_status, m_outBuffer.data()); });
            if (result == Firebird::IStatus::RESULT_OK) {
                m_cursorRow = m_outBuffer.data();
                return true;
            }
            m_aheadEnded = true;
        }
    }
    if (m_aheadNext < m_aheadRows) {
        // Read where it came: a row's message is as wide as its widest values.
        m_cursorRow = reinterpret_cast<const unsigned char *>(m_ahead.data() + m_aheadNext * m_outBuffer.words());
        ++m_aheadNext;
        return true;
    }
    if (m_aheadError)
        std::rethrow_exception(std::exchange(m_aheadError, nullptr));
    closeCursorQuietly();
    return false;
}

void StatementCore::closeCursor(quint64 generation) noexcept
{
    if (isCursorOpen(generation))
        closeCursorQuietly();
}

void StatementCore::closeCursorQuietly() noexcept
{
    m_aheadRows = 0;
    m_aheadNext = 0;
    m_aheadEnded = false;
    m_aheadError = nullptr;
    if (m_cursor) {
        if (runsAside(*m_attachment)) {
            // Closed first thing in the next call: no hand-over of its own.
            m_attachment->releaseInNextCall(std::move(m_cursor));
        } else {
            try {
                onServer(*m_attachment, [this] {
                    m_cursor->close(&m_status);
                    m_cursor.release(); // close() released the interface
                });
            } catch (const DbError &) {
                releaseOnServer(*m_attachment, m_cursor); // the transaction ended under the cursor
            }
        }
    }
    m_cursorTransaction.reset();
}

BlobContext StatementCore::cursorBlobs() const
{
    return {m_attachment.get(),
            m_cursorTransaction && m_cursorTransaction->isActive() ? m_cursorTransaction->handle() : nullptr};
}

QVariant StatementCore::cursorValue(int index) const
{
    return readValue(m_outFields.at(size_t(index)), m_cursorRow, cursorBlobs());
}

QList<QVariant> StatementCore::cursorRow() const
{
    QList<QVariant> row;
    row.reserve(qsizetype(m_outFields.size()));
    appendCursorRow(row);
    return row;
}

void StatementCore::appendCursorRow(QList<QVariant> &values) const
{
    const BlobContext blobs = cursorBlobs();
    for (const auto &field : m_outFields)
        values.append(readValue(field, m_cursorRow, blobs));
}

} // namespace wx::db::fb
