// Work split into chunks over a few threads of QtCore's global pool, the calling thread taking
// chunks as well; it returns once every chunk is done. A pool thread that starts late finds the
// chunks taken and leaves, so a busy pool only means the calling thread does more of the work.
#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

namespace Termario {

// work(begin, end) runs once for every chunk of [0, count), each chunk at least minChunk long;
// chunks run at the same time on different threads, as many as the global pool's maximum thread
// count allows (at most 8). Too little work for two chunks, or a pool of one thread, runs on the
// calling thread alone.
//
// A chunk that throws, on any thread: the chunks not yet started skip their work, the ones
// running finish, and once none is left the first exception is thrown again on the calling
// thread. So work and what it refers to are never used after RunInChunks has returned or thrown.
void RunInChunks(qsizetype count, qsizetype minChunk, const std::function<void(qsizetype, qsizetype)>& work);

struct TChunkState;

// RunInChunks in two steps, for a caller that has other work to do meanwhile: the constructor
// hands chunks to the pool's threads and returns at once; Finish takes the chunks still left on
// the calling thread, waits for the others, and throws the first failure as RunInChunks does.
// What the caller does in between overlaps with the work (on one core, or with no pool thread
// free, nothing is done before Finish). The run keeps its own copy of work; a run not finished
// is finished by the destructor, which drops a failure.
class TChunkRun {
public:
    TChunkRun(qsizetype count, qsizetype minChunk, std::function<void(qsizetype, qsizetype)> work);
    ~TChunkRun();
    TChunkRun(const TChunkRun&) = delete;
    TChunkRun& operator=(const TChunkRun&) = delete;
    void Finish();

private:
    std::function<void(qsizetype, qsizetype)> m_work;
    qsizetype m_count;
    std::shared_ptr<TChunkState> m_state; // null: too little to split, the work runs whole in Finish
    bool m_finished = false;
};

// Starts the pool threads that RunInChunks would use, ahead of its first call, and keeps every
// pool thread from then on: without this the first chunks wait for their threads to be created,
// and so do the first after every pause longer than the pool's expiry time (30 s). Returns at
// once; the threads start in the background and then wait idle for work.
void PrepareChunkThreads();

} // namespace Termario
