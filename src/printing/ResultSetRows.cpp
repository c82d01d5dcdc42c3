#include "src/printing/ResultSetRows.h"

#include "lib/base/AppLog.h"
#include "platform/db/DbError.h"
#include "platform/db/ServerWait.h"

#include <stdexcept>

namespace wx::core {

namespace {

constexpr int kRowsPerBlock = 256;
// How far the reading may run ahead of the report.
constexpr std::size_t kBlocksAhead = 8;

} // namespace

ResultSetRows::ResultSetRows(db::ResultSet rows, QString name)
    : m_rows(std::move(rows)), m_fields(m_rows.fields()), m_fieldCount(m_fields.count()), m_name(std::move(name))
{
    m_reader = std::thread([this] { readAhead(); });
    try {
        readRow();
    } catch (...) {
        stopReading();
        throw;
    }
}

ResultSetRows::~ResultSetRows()
{
    stopReading();
}

void ResultSetRows::stopReading()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (!m_reader.joinable())
        return;
    // The reader may be inside a call to a server that does not answer.
    try {
        waitForReader([this] { return m_readerEnded; });
    } catch (const db::DbError &e) {
        LogMsg(e.message());
    }
    m_reader.join();
}

void ResultSetRows::waitForReader(const std::function<bool()> &ready)
{
    db::WaitForServerWork(m_rows, [&](int ms) {
        std::unique_lock lock(m_mutex);
        if (ms < 0) {
            m_changed.wait(lock, ready);
            return true;
        }
        return m_changed.wait_for(lock, std::chrono::milliseconds(ms), ready);
    });
}

void ResultSetRows::readAhead()
{
    struct Ended {
        ResultSetRows &rows;
        ~Ended()
        {
            {
                const std::lock_guard lock(rows.m_mutex);
                rows.m_readerEnded = true;
            }
            rows.m_changed.notify_all();
        }
    } ended{*this};
    try {
        Block block;
        for (;;) {
            block.values.reserve(qsizetype(kRowsPerBlock) * m_fieldCount);
            while (block.rows < kRowsPerBlock && m_rows.next()) {
                m_rows.appendValues(block.values);
                ++block.rows;
            }
            block.last = block.rows < kRowsPerBlock;
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stop || m_ready.size() < kBlocksAhead; });
            if (m_stop)
                return;
            const bool last = block.last;
            m_ready.push_back(std::move(block));
            block = Block();
            if (!m_spent.empty()) {
                block = std::move(m_spent.back());
                m_spent.pop_back();
            }
            lock.unlock();
            m_changed.notify_all();
            if (last)
                return;
            block.values.clear(); // keeps the room
            block.rows = 0;
        }
    } catch (...) {
        Block failed;
        failed.last = true;
        failed.error = std::current_exception();
        {
            const std::lock_guard lock(m_mutex);
            m_ready.push_back(std::move(failed));
        }
        m_changed.notify_all();
    }
}

void ResultSetRows::first()
{
    if (m_moved)
        throw std::logic_error("the rows of an open cursor are read once");
}

void ResultSetRows::next()
{
    if (m_atEnd)
        return;
    m_moved = true;
    readRow();
}

void ResultSetRows::readRow()
{
    if (++m_row < m_block.rows)
        return;
    if (m_block.last) {
        m_atEnd = true;
        return;
    }
    waitForReader([this] { return !m_ready.empty(); });
    {
        const std::lock_guard lock(m_mutex);
        if (m_block.values.capacity() > 0)
            m_spent.push_back(std::move(m_block));
        m_block = std::move(m_ready.front());
        m_ready.pop_front();
    }
    m_changed.notify_all();
    m_row = 0;
    if (m_block.error) {
        m_atEnd = true;
        std::rethrow_exception(m_block.error);
    }
    if (m_block.rows == 0)
        m_atEnd = true;
}

int ResultSetRows::indexOf(const QString &field) const
{
    return m_lookup.indexOf(m_fields, field);
}

QVariant ResultSetRows::value(const QString &field) const
{
    return valueRef(field);
}

const QVariant &ResultSetRows::valueRef(const QString &field) const
{
    return valueAt(indexOf(field));
}

const QVariant &ResultSetRows::valueAt(int index) const
{
    static const QVariant null;
    if (index < 0 || m_atEnd)
        return null;
    return m_block.values.at(qsizetype(m_row) * m_fieldCount + index);
}

ReportFieldLayout ResultSetRows::layout(const QString &field) const
{
    const int index = indexOf(field);
    return index < 0 ? ReportFieldLayout{} : DefaultFieldLayout(m_fields.at(index));
}

} // namespace wx::core
