// The work split over the thread pool: every index done once, in chunks of the asked size, and a
// chunk that throws (on the calling thread or on a pool thread) brought back to the caller once
// no chunk runs any more. The pool threads made ready ahead: the chunks find them started. A run
// begun ahead: the pool works before the caller finishes it, or the run's end finishes it.
#include "ParallelChunks.h"
#include "PoolSize.h"

#include <QDir>
#include <QTest>
#include <QThreadPool>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>
#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

using namespace Termario;
using Termario::Testing::TPoolSize;

namespace {

enum class TThrow { Nowhere, OnCaller, OnPool };

struct TChunkFailure {
    int code;
};

#ifdef Q_OS_LINUX
// The process's threads, as the system lists them.
std::set<long> ProcessThreads()
{
    std::set<long> ids;
    for (const QString& name : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ids.insert(name.toLong());
    return ids;
}

// The threads of the process now that are not in earlier. A thread that was in earlier may be
// gone: a thread that QThread::wait() has seen finish can still be leaving the system.
std::set<long> ThreadsSince(const std::set<long>& earlier)
{
    std::set<long> since;
    for (long id : ProcessThreads())
        if (earlier.count(id) == 0)
            since.insert(id);
    return since;
}
#endif

} // namespace

class TestParallelChunks : public QObject {
    Q_OBJECT

private slots:
    void chunks_data();
    void chunks();
    void threadsReadyAhead();
    void runBegunAhead_data();
    void runBegunAhead();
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

// Prepared threads are there before the first chunks, and the chunks run on them: no thread is
// created for the work any more.
void TestParallelChunks::threadsReadyAhead()
{
#ifndef Q_OS_LINUX
    QSKIP("the process's threads are read from /proc");
#else
    const TPoolSize poolSize(4);
    QThreadPool* pool = QThreadPool::globalInstance();
    const int expiry = pool->expiryTimeout();
    pool->waitForDone(); // the pool without a thread of its own
    const std::set<long> before = ProcessThreads();

    PrepareChunkThreads();
    QTRY_COMPARE(ThreadsSince(before).size(), size_t(3));
    QTRY_COMPARE(pool->activeThreadCount(), 0); // started, and waiting for work
    const std::set<long> ready = ThreadsSince(before);

    std::mutex mutex;
    std::set<long> ran;
    RunInChunks(4096, 1, [&](qsizetype, qsizetype) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        const std::lock_guard lock(mutex);
        ran.insert(static_cast<long>(gettid()));
    });
    const long caller = static_cast<long>(gettid());
    QVERIFY2(ran.size() > 1, "no pool thread took a chunk");
    for (long id : ran)
        QVERIFY2(id == caller || ready.count(id) == 1, "a chunk ran on a thread started after the preparation");
    QCOMPARE(ThreadsSince(before), ready);

    pool->waitForDone();
    pool->setExpiryTimeout(expiry);
#endif
}

void TestParallelChunks::runBegunAhead_data()
{
    QTest::addColumn<bool>("finished"); // by Finish, else only by the end of the run
    QTest::addColumn<bool>("throws");   // one chunk on a pool thread
    QTest::newRow("finished") << true << false;
    QTest::newRow("finished, a chunk throws") << true << true;
    QTest::newRow("left to its end") << false << false;
    QTest::newRow("left to its end, a chunk throws") << false << true;
}

void TestParallelChunks::runBegunAhead()
{
    QFETCH(bool, finished);
    QFETCH(bool, throws);
    const TPoolSize poolSize(2);
    const std::thread::id caller = std::this_thread::get_id();
    constexpr int count = 1024;
    std::vector<std::atomic<int>> visits(count);
    std::atomic<int> done{0};
    std::atomic<bool> thrown{false};
    bool caught = false;
    {
        TChunkRun run(count, 16, [&](qsizetype begin, qsizetype end) {
            if (throws && std::this_thread::get_id() != caller && !thrown.exchange(true))
                throw TChunkFailure{3};
            for (qsizetype i = begin; i < end; ++i)
                ++visits[size_t(i)];
            done += int(end - begin);
        });
        // The pool takes chunks before anything is asked of the calling thread.
        QTRY_VERIFY2(done > 0 || thrown, "no chunk was done before Finish");
        if (finished) {
            try {
                run.Finish();
            } catch (const TChunkFailure& failure) {
                caught = failure.code == 3;
            }
            QCOMPARE(caught, throws);
        }
    }
    // Once the run is over (finished, or ended) nothing runs and every chunk was taken.
    const int doneWhenOver = done.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    QCOMPARE(done.load(), doneWhenOver);
    for (int i = 0; i < count; ++i)
        QVERIFY(visits[size_t(i)] <= 1);
    if (!throws)
        QCOMPARE(doneWhenOver, count);
}

QTEST_GUILESS_MAIN(TestParallelChunks)
#include "tst_parallelchunks.moc"
