// The work split over the thread pool: every index done once, in chunks of the asked size, and a
// chunk that throws (on the calling thread or on a pool thread) brought back to the caller once
// no chunk runs any more.
#include "ParallelChunks.h"
#include "PoolSize.h"

#include <QTest>
#include <QThreadPool>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace Termario;
using Termario::Testing::TPoolSize;

namespace {

enum class TThrow { Nowhere, OnCaller, OnPool };

struct TChunkFailure {
    int code;
};

} // namespace

class TestParallelChunks : public QObject {
    Q_OBJECT

private slots:
    void chunks_data();
    void chunks();
};

void TestParallelChunks::chunks_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("minChunk");
    QTest::addColumn<int>("thrownAt"); // a TThrow
    for (int threads : {1, 4})
        for (int count : {0, 1, 2, 63, 64, 65, 128, 129, 1000, 4097})
            for (int minChunk : {1, 7, 64, 1000})
                for (TThrow thrown : {TThrow::Nowhere, TThrow::OnCaller, TThrow::OnPool}) {
                    const bool chunked = threads > 1 && count / minChunk >= 2;
                    if (thrown == TThrow::OnPool && !chunked)
                        continue; // no pool thread takes part
                    if (thrown != TThrow::Nowhere && count == 0)
                        continue; // no chunk runs at all
                    static const char* const where[] = {"nowhere", "on the caller", "on a pool thread"};
                    QTest::addRow("%d threads, %d, chunks of %d, throws %s", threads, count, minChunk,
                                  where[int(thrown)])
                        << threads << count << minChunk << int(thrown);
                }
}

void TestParallelChunks::chunks()
{
    QFETCH(int, threads);
    QFETCH(int, count);
    QFETCH(int, minChunk);
    QFETCH(int, thrownAt);
    const auto thrown = static_cast<TThrow>(thrownAt);
    const TPoolSize poolSize(threads);
    const std::thread::id caller = std::this_thread::get_id();

    std::vector<std::atomic<int>> visits(static_cast<size_t>(count));
    std::atomic<int> running{0};
    std::atomic<int> started{0};
    std::atomic<bool> poolEntered{false};
    std::atomic<bool> callerThrew{false};
    std::mutex sizesMutex;
    std::vector<qsizetype> sizes;
    bool caught = false;
    try {
        RunInChunks(count, minChunk, [&](qsizetype begin, qsizetype end) {
            ++started;
            ++running;
            struct TLeave {
                std::atomic<int>& running;
                ~TLeave() { --running; }
            } leave{running};
            {
                const std::lock_guard lock(sizesMutex);
                sizes.push_back(end - begin);
            }
            const bool onCaller = std::this_thread::get_id() == caller;
            if (thrown == TThrow::OnPool) {
                if (!onCaller) {
                    poolEntered = true;
                    throw TChunkFailure{2};
                }
                // The caller's chunk waits for a pool thread to throw (a loaded machine may start
                // it late), so that the failure surely comes from there.
                for (int waited = 0; !poolEntered && waited < 60000; ++waited)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (thrown == TThrow::OnCaller && onCaller && !callerThrew.exchange(true))
                throw TChunkFailure{1};
            // A pool thread's chunk is still running when the caller throws, and leaves the
            // caller a chunk to take.
            if (thrown == TThrow::OnCaller && !onCaller)
                for (int waited = 0; !callerThrew && waited < 60000; ++waited)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (qsizetype i = begin; i < end; ++i)
                ++visits[static_cast<size_t>(i)];
        });
    } catch (const TChunkFailure& failure) {
        caught = true;
        QCOMPARE(failure.code, thrown == TThrow::OnCaller ? 1 : 2);
    }
    // Nothing runs any more once the call is over, and nothing starts later.
    QCOMPARE(running.load(), 0);
    const int startedWhenOver = started.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    QCOMPARE(started.load(), startedWhenOver);

    QCOMPARE(caught, thrown != TThrow::Nowhere);
    if (thrown == TThrow::OnPool)
        QVERIFY2(poolEntered, "no pool thread took a chunk within a minute");
    if (thrown == TThrow::Nowhere) {
        for (int i = 0; i < count; ++i)
            QVERIFY2(visits[size_t(i)] == 1,
                     qPrintable(QStringLiteral("index %1 done %2 times").arg(i).arg(visits[size_t(i)].load())));
        const bool chunked = threads > 1 && count / minChunk >= 2;
        QCOMPARE(sizes.size() > 1, chunked);
        if (chunked)
            for (qsizetype size : sizes)
                QVERIFY2(size >= minChunk, qPrintable(QStringLiteral("a chunk of %1").arg(size)));
    } else {
        for (int i = 0; i < count; ++i)
            QVERIFY(visits[size_t(i)] <= 1);
    }
}

QTEST_GUILESS_MAIN(TestParallelChunks)
#include "tst_parallelchunks.moc"
