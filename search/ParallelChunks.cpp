#include "ParallelChunks.h"

#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>

namespace Termario {

namespace {

// More chunks than threads, so that a thread slowed down by others leaves its share to the rest.
constexpr qsizetype kChunksPerThread = 4;
constexpr int kMaxThreads = 8;

// The threads a run of chunks uses, the calling thread included.
qsizetype ChunkThreads(const QThreadPool& pool)
{
    return std::min<qsizetype>(std::max(pool.maxThreadCount(), 1), kMaxThreads);
}

} // namespace

// The chunks of one run, shared by the threads that take them.
struct TChunkState {
    std::atomic<qsizetype> next{0};
    qsizetype count = 0;
    qsizetype chunks = 0;
    const std::function<void(qsizetype, qsizetype)>* work = nullptr;
    std::atomic<bool> failed{false};
    // Standard primitives rather than Qt's: thread checkers see the hand-over of the results.
    std::mutex mutex;
    std::condition_variable allDone;
    qsizetype done = 0;
    std::exception_ptr firstFailure;
    // Set once the fields above are, before any task starts; a task reads them only after it has
    // seen it. Qt's pool orders the two already, but by a lock that a thread checker cannot see.
    std::atomic<bool> published{false};

    // Runs one chunk not yet taken (or, once one has failed, only counts it); false when none is
    // left. After the last chunk is counted nothing here touches work again.
    bool RunOne()
    {
        const qsizetype chunk = next.fetch_add(1);
        if (chunk >= chunks)
            return false;
        std::exception_ptr failure;
        if (!failed.load()) {
            try {
                (*work)(count * chunk / chunks, count * (chunk + 1) / chunks);
            } catch (...) {
                failure = std::current_exception();
                failed.store(true);
            }
        }
        const std::lock_guard lock(mutex);
        if (failure && !firstFailure)
            firstFailure = std::move(failure);
        if (++done == chunks)
            allDone.notify_all();
        return true;
    }

    // Waits until every chunk is counted; gives the first failure, if any.
    std::exception_ptr WaitForAll()
    {
        std::unique_lock lock(mutex);
        allDone.wait(lock, [this] { return done == chunks; });
        return std::exchange(firstFailure, nullptr);
    }
};

void PrepareChunkThreads()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    // One task a helper thread, each held until all have started (or a while has passed), so
    // that they run on distinct threads rather than one after the other on the first.
    struct TStarted {
        std::mutex mutex;
        std::condition_variable allIn;
        qsizetype waiting = 0;
        // As in TChunkState: the hand-over that Qt's pool orders by a lock a thread checker
        // cannot see, made visible to it.
        std::atomic<bool> published{false};
    };
    const qsizetype helpers = ChunkThreads(*pool) - 1;
    auto started = std::make_shared<TStarted>();
    started->published.store(true, std::memory_order_release);
    try {
        for (qsizetype t = 0; t < helpers; ++t)
            pool->start([started, helpers] {
                if (!started->published.load(std::memory_order_acquire))
                    return; // (never: the task starts after the state is published)
                std::unique_lock lock(started->mutex);
                if (++started->waiting == helpers)
                    started->allIn.notify_all();
                else
                    started->allIn.wait_for(lock, std::chrono::milliseconds(100),
                                            [&] { return started->waiting >= helpers; });
            });
    } catch (...) {
        // (a thread that could not be started now is started by the first chunks)
    }
}

void RunInChunks(qsizetype count, qsizetype minChunk, const std::function<void(qsizetype, qsizetype)>& work)
{
    TChunkRun(count, minChunk, work).Finish();
}

TChunkRun::TChunkRun(qsizetype count, qsizetype minChunk, std::function<void(qsizetype, qsizetype)> work)
    : m_work(std::move(work)), m_count(count)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const qsizetype threads = ChunkThreads(*pool);
    const qsizetype chunks = std::min(threads * kChunksPerThread, count / std::max<qsizetype>(minChunk, 1));
    if (threads < 2 || chunks < 2)
        return;
    auto state = std::make_shared<TChunkState>();
    state->count = count;
    state->chunks = chunks;
    state->work = &m_work;
    state->published.store(true, std::memory_order_release);
    m_state = state;
    try {
        for (qsizetype t = 1; t < std::min(threads, chunks); ++t)
            pool->start([state] {
                if (!state->published.load(std::memory_order_acquire))
                    return; // (never: the task starts after the state is published)
                while (state->RunOne()) {}
            });
    } catch (...) {
        // (a task that could not be queued: the calling thread takes its share in Finish)
    }
}

TChunkRun::~TChunkRun()
{
    if (m_finished)
        return;
    try {
        Finish();
    } catch (...) {
        // (the failure of a run that nobody finished: every chunk is over all the same)
    }
}

void TChunkRun::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (!m_state) {
        if (m_count > 0)
            m_work(0, m_count);
        return;
    }
    while (m_state->RunOne()) {}
    // Every chunk is counted: no thread touches the failure any more. It is taken out of the
    // state, which a pool thread may be the last to release, so that the exception lives and
    // goes on this thread alone.
    const std::exception_ptr failure = m_state->WaitForAll();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Termario
