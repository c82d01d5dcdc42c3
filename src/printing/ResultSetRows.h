#pragma once
// A query's rows straight from its open cursor, read once in order: a long
// text report walks them as they come instead of keeping them all. The first
// row is there when the object is made; first() stays on it until the rows
// move on, and going back after that is a std::logic_error.
//
// The cursor is read on a thread of its own, a few blocks of rows ahead of the
// report, so that the engine's reading and the report's formatting overlap.
// The blocks the report has passed go back to that thread, which empties and
// fills them again: the values are freed where they were made.
// Nothing else may use the cursor meanwhile; its transaction must stay open
// until the walk is done or the object goes. An error of the reading comes out
// of the move that reaches it. The report's wait for the reader is a wait on
// the server (ServerWait.h): a server that stops answering shows the waiting
// window, whose giving up ends the move with DbError.

#include "platform/db/ResultSet.h"
#include "src/printing/ReportFieldLookup.h"
#include "src/printing/ReportRows.h"

#include <QList>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace wx::core {

class ResultSetRows : public ReportRows {
public:
    explicit ResultSetRows(db::ResultSet rows, QString name = {});
    ~ResultSetRows() override;
    ResultSetRows(const ResultSetRows &) = delete;
    ResultSetRows &operator=(const ResultSetRows &) = delete;

    QString name() const override { return m_name; }
    bool isOpen() const override { return true; }
    void first() override;
    bool canRewind() const override { return !m_moved; }
    void next() override;
    bool atEnd() const override { return m_atEnd; }
    bool hasField(const QString &field) const override { return indexOf(field) >= 0; }
    // Null past the last row and for an unknown field.
    QVariant value(const QString &field) const override;
    const QVariant &valueRef(const QString &field) const override;
    int fieldIndex(const QString &field) const override { return indexOf(field); }
    const QVariant &valueAt(int index) const override;
    ReportFieldLayout layout(const QString &field) const override;

private:
    // Rows in field order, as the reading thread hands them over.
    struct Block {
        QList<QVariant> values;
        int rows = 0;
        bool last = false;
        std::exception_ptr error;
    };

    int indexOf(const QString &field) const;
    void readRow();
    void readAhead();
    void stopReading();
    // Waits, as on the server, until `ready` holds (under the mutex).
    void waitForReader(const std::function<bool()> &ready);

    db::ResultSet m_rows; // the reading thread's while it runs
    const db::FieldList m_fields;
    const int m_fieldCount;
    QString m_name;
    bool m_moved = false;
    bool m_atEnd = false;
    ReportFieldLookup m_lookup;

    Block m_block; // the block of the current row
    int m_row = -1;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Block> m_ready;
    std::vector<Block> m_spent; // passed by the report, for the reader to fill again
    bool m_stop = false;
    bool m_readerEnded = false;
    std::thread m_reader;
};

} // namespace wx::core
