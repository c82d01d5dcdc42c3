#pragma once
// Internal to platform/db: a prepared statement with its parameter values and
// message buffers, and the one cursor Firebird lets it have open at a time.
// Statement and the ResultSet of its open cursor share it.

#include "platform/db/FieldList.h"
#include "platform/db/MessageCodec.h"
#include "platform/db/ParameterRewriter.h"

#include <exception>
#include <memory>
#include <vector>

namespace wx::db::fb {

class AttachmentCore;
class TransactionCore;

class StatementCore {
public:
    StatementCore(std::shared_ptr<AttachmentCore> attachment, const QString &sql, TransactionCore &transaction);
    ~StatementCore();
    StatementCore(const StatementCore &) = delete;
    StatementCore &operator=(const StatementCore &) = delete;

    const QString &sql() const { return m_sql; }
    AttachmentCore &attachment() const { return *m_attachment; }
    const RewrittenSql &rewritten() const { return m_rewritten; }
    bool returnsRows() const;
    const std::shared_ptr<const FieldList> &fields() const { return m_fields; }

    // Parameter values by position, kept until changed; Null until set.
    QList<QVariant> &values() { return m_values; }

    // Runs a statement that returns no cursor; returns the rows affected and
    // keeps the output values (EXECUTE PROCEDURE, RETURNING).
    qint64 execute(const std::shared_ptr<TransactionCore> &transaction);
    const QList<QVariant> &output() const { return m_output; }

    // Opens the cursor, closing one still open; returns its generation, which
    // tells a ResultSet whether the cursor is still its own.
    quint64 openCursor(const std::shared_ptr<TransactionCore> &transaction);
    // True when the cursor delivered a row into the output buffer.
    bool fetch(quint64 generation);
    void closeCursor(quint64 generation) noexcept;
    bool isCursorOpen(quint64 generation) const { return m_cursor && generation == m_generation; }
    QVariant cursorValue(int index) const;
    QList<QVariant> cursorRow() const;
    // The current row's values appended in field order.
    void appendCursorRow(QList<QVariant> &values) const;

private:
    // The fields and buffers of the prepared statement's messages.
    void describe(const QString &sql);
    BlobContext cursorBlobs() const;
    void encodeParameters(TransactionCore &transaction);
    QList<QVariant> decodeRow(TransactionCore &transaction) const;
    void checkTransaction(const TransactionCore &transaction) const;
    void closeCursorQuietly() noexcept;
    // True when the cursor's rows are read ahead in blocks (ServerWait.h).
    bool readsAhead() const;
    // Inside a call: reads the next block of rows ahead.
    void readAheadInCall();

    std::shared_ptr<AttachmentCore> m_attachment;
    // One status for all calls: creating one costs a call into the client library.
    Status m_status;
    QString m_sql;
    RewrittenSql m_rewritten;
    Ref<Firebird::IStatement> m_statement;
    unsigned m_type = 0;
    Ref<Firebird::IMessageMetadata> m_inMetadata;
    Ref<Firebird::IMessageMetadata> m_outMetadata;
    std::vector<FieldLayout> m_inFields;
    QList<QVariant> m_values;
    QStringList m_labels;   // "parameter NAME" for messages, made once
    std::vector<FieldLayout> m_outFields;
    MessageBuffer m_inBuffer;
    MessageBuffer m_outBuffer;
    std::shared_ptr<const FieldList> m_fields;
    QList<QVariant> m_output;

    Ref<Firebird::IResultSet> m_cursor;
    std::shared_ptr<TransactionCore> m_cursorTransaction;
    // Rows read ahead while calls to the server run aside (ServerWait.h), so
    // that a long cursor does not pay the passing between threads per row: one
    // after another in one buffer, m_aheadRows of them, the next to deliver at
    // m_aheadNext; then what ended the reading: the last row, or an error for
    // the row after them.
    std::vector<qint64> m_ahead;
    // The cursor's current row: in m_ahead or, fetched alone, in m_outBuffer.
    const unsigned char *m_cursorRow = nullptr;
    std::size_t m_aheadRows = 0;
    std::size_t m_aheadNext = 0;
    bool m_aheadEnded = false;
    std::exception_ptr m_aheadError;
    quint64 m_generation = 0;
};

} // namespace wx::db::fb
