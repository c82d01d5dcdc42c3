// A prepared insert followed by a prepared select of the same row, through the
// data-access layer and through Firebird's OO API directly, on the embedded
// engine. The layer should cost at most a fifth more than the raw API: the
// program prints the ratio of the two after the runs. Under the program's
// waiting window every call of its main thread runs on the layer's own
// thread, local database included; that should cost at most half as much
// again as the plain calls: a round trip this short (two calls aside, the
// insert and the select with its row) is where the hand-over between the two
// threads weighs most. On a computer shared with other work, run it with
// `--benchmark_repetitions=7 --benchmark_enable_random_interleaving=true`.

#include "BenchmarkRatios.h"
#include "ProgramWaitWindow.h"
#include "lib/base/Money.h"
#include "platform/db/Attachment.h"
#include "platform/db/DbError.h"
#include "platform/db/ServerWait.h"
#include "support/TestDatabase.h"

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <cstring>
#include <iostream>
#include <vector>

namespace {

using wx::Money;
namespace db = wx::db;

constexpr int kRowsPerCommit = 1000;
const char *const kLayerBenchmark = "LayerRoundTrip";
const char *const kRawBenchmark = "RawApiRoundTrip";
const char *const kAsideBenchmark = "LayerRoundTripAside";
const QString kName = QStringLiteral("Kasa główna");

// One fresh database for the whole run, with a table for each side.
wx::test::TestDatabase &database()
{
    static wx::test::TestDatabase instance;
    static const bool tablesCreated = [] {
        db::Attachment attachment = instance.attach();
        for (const char *table : {"BENCH_LAYER", "BENCH_RAW"}) {
            db::Transaction tx = attachment.startTransaction();
            attachment
                .prepare(tx, QStringLiteral("create table %1 (ID integer not null primary key,"
                                            " KWOTA numeric(18,4), NAZWA varchar(40))")
                                 .arg(QLatin1StringView(table)))
                .execute(tx);
            tx.commit();
        }
        return true;
    }();
    (void)tablesCreated;
    return instance;
}

// Row ids go on from run to run: Google Benchmark calls each function several times.
int nextLayerId = 0;
int nextRawId = 0;

void runThroughLayer(benchmark::State &state)
{
    db::Attachment attachment = database().attach();
    db::Transaction tx = attachment.startTransaction();
    db::Statement insert =
        attachment.prepare(tx, QStringLiteral("insert into BENCH_LAYER (ID, KWOTA, NAZWA) values (:ID, :KWOTA, :NAZWA)"));
    db::Statement select = attachment.prepare(tx, QStringLiteral("select KWOTA, NAZWA from BENCH_LAYER where ID = :ID"));
    for (auto _ : state) {
        const int id = ++nextLayerId;
        insert.set("ID", id).set("KWOTA", Money::fromScaled(id * 12345LL)).set("NAZWA", kName).execute(tx);
        db::ResultSet rows = select.set("ID", id).open(tx);
        rows.next();
        const Money amount = rows.value(0).value<Money>();
        const QString text = rows.value(1).toString();
        benchmark::DoNotOptimize(amount);
        benchmark::DoNotOptimize(text.size());
        if (id % kRowsPerCommit == 0)
            tx.commitRetaining();
    }
    tx.commit();
}

void LayerRoundTrip(benchmark::State &state)
{
    try {
        runThroughLayer(state);
    } catch (const db::DbError &e) {
        state.SkipWithError(e.what());
    }
}

// The layer's calls under the program's waiting window: each runs on the
// layer's thread while the main thread waits for it.
void LayerRoundTripAside(benchmark::State &state)
{
    const wx::bench::ProgramWaitWindow waitWindow;
    try {
        runThroughLayer(state);
    } catch (const db::DbError &e) {
        state.SkipWithError(e.what());
    }
}

// The same work written against the OO API by hand: the message layouts read
// once, values copied straight into and out of the buffers.
void runThroughRawApi(benchmark::State &state, Firebird::ThrowStatusWrapper &status)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    IUtil *util = master->getUtilInterface();

    IXpbBuilder *dpb = util->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
    IProvider *provider = master->getDispatcher();
    const QByteArray path = database().path().toUtf8();
    IAttachment *attachment =
        provider->attachDatabase(&status, path.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
    dpb->dispose();
    provider->release();

    ITransaction *tx = attachment->startTransaction(&status, 0, nullptr);
    IStatement *insert = attachment->prepare(&status, tx, 0, "insert into BENCH_RAW (ID, KWOTA, NAZWA) values (?, ?, ?)",
                                             3, IStatement::PREPARE_PREFETCH_METADATA);
    IStatement *select = attachment->prepare(&status, tx, 0, "select KWOTA, NAZWA from BENCH_RAW where ID = ?", 3,
                                             IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *insertIn = insert->getInputMetadata(&status);
    IMessageMetadata *selectIn = select->getInputMetadata(&status);
    IMessageMetadata *selectOut = select->getOutputMetadata(&status);
    std::vector<qint64> insertBuffer((insertIn->getMessageLength(&status) + 7) / 8);
    std::vector<qint64> keyBuffer((selectIn->getMessageLength(&status) + 7) / 8);
    std::vector<qint64> rowBuffer((selectOut->getMessageLength(&status) + 7) / 8);
    auto *in = reinterpret_cast<unsigned char *>(insertBuffer.data());
    auto *key = reinterpret_cast<unsigned char *>(keyBuffer.data());
    auto *out = reinterpret_cast<unsigned char *>(rowBuffer.data());
    const unsigned idOffset = insertIn->getOffset(&status, 0);
    const unsigned amountOffset = insertIn->getOffset(&status, 1);
    const unsigned nameOffset = insertIn->getOffset(&status, 2);
    const unsigned keyOffset = selectIn->getOffset(&status, 0);
    const unsigned outAmountOffset = selectOut->getOffset(&status, 0);
    const unsigned outNameOffset = selectOut->getOffset(&status, 1);

    for (auto _ : state) {
        const int id = ++nextRawId;
        const qint64 amount = Money::fromScaled(id * 12345LL).scaled();
        const QByteArray name = kName.toUtf8();
        const auto nameLength = static_cast<unsigned short>(name.size());
        std::memcpy(in + idOffset, &id, sizeof id);
        std::memcpy(in + amountOffset, &amount, sizeof amount);
        std::memcpy(in + nameOffset, &nameLength, sizeof nameLength);
        std::memcpy(in + nameOffset + sizeof nameLength, name.constData(), nameLength);
        insert->execute(&status, tx, insertIn, in, nullptr, nullptr);

        std::memcpy(key + keyOffset, &id, sizeof id);
        IResultSet *cursor = select->openCursor(&status, tx, selectIn, key, selectOut, 0);
        cursor->fetchNext(&status, out);
        qint64 readAmount;
        unsigned short textLength;
        std::memcpy(&readAmount, out + outAmountOffset, sizeof readAmount);
        std::memcpy(&textLength, out + outNameOffset, sizeof textLength);
        const Money money = Money::fromScaled(readAmount);
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(out + outNameOffset + 2), textLength);
        benchmark::DoNotOptimize(money);
        benchmark::DoNotOptimize(text.size());
        cursor->close(&status);
        if (id % kRowsPerCommit == 0)
            tx->commitRetaining(&status);
    }
    tx->commit(&status);
    insertIn->release();
    selectIn->release();
    selectOut->release();
    insert->free(&status);
    select->free(&status);
    attachment->detach(&status);
}

void RawApiRoundTrip(benchmark::State &state)
{
    Firebird::IMaster *master = Firebird::fb_get_master_interface();
    Firebird::ThrowStatusWrapper status(master->getStatus());
    try {
        runThroughRawApi(state, status);
    } catch (const Firebird::FbException &e) {
        char text[1024];
        master->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        state.SkipWithError(text);
    }
    status.dispose();
}

} // namespace

BENCHMARK(RawApiRoundTrip)->Name(kRawBenchmark);
BENCHMARK(LayerRoundTrip)->Name(kLayerBenchmark);
BENCHMARK(LayerRoundTripAside)->Name(kAsideBenchmark);

int main(int argc, char **argv)
{
    return wx::bench::runProgramBenchmarks(argc, argv, [](const wx::bench::RatioReporter &times) {
        if (const auto ratio = times.ratio(kLayerBenchmark, kRawBenchmark))
            std::cout << "Layer / raw API time per round trip: " << ratio->wall << " (target <= 1.2)\n";
        if (const auto ratio = times.ratio(kAsideBenchmark, kLayerBenchmark))
            std::cout << "Calls aside / plain layer calls per round trip: " << ratio->wall << " (target <= 1.5)\n";
    });
}
