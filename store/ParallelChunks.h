// Work split into chunks over a few threads of QtCore's global pool, the calling thread taking
// chunks as well; it returns once every chunk is done. A pool thread that starts late finds the
// chunks taken and leaves, so a busy pool only means the calling thread does more of the work.
#pragma once

#include <QtGlobal>
#include <functional>

namespace Termario {

// work(begin, end) runs once for every chunk of [0, count), each chunk at least minChunk long
// (but the last); chunks run at the same time on different threads. Too little work for two
// chunks runs on the calling thread alone.
void RunInChunks(qsizetype count, qsizetype minChunk, const std::function<void(qsizetype, qsizetype)>& work);

} // namespace Termario
