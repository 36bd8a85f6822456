// The size of QtCore's global thread pool for one test, back to what it was afterwards: with one
// thread the work split over the pool runs on the calling thread alone, with more it is split
// into chunks whatever the machine's cores.
#pragma once

#include <QThreadPool>

namespace Termario::Testing {

struct TPoolSize {
    explicit TPoolSize(int threads) : before(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
    }
    ~TPoolSize() { QThreadPool::globalInstance()->setMaxThreadCount(before); }
    TPoolSize(const TPoolSize&) = delete;
    TPoolSize& operator=(const TPoolSize&) = delete;
    int before;
};

} // namespace Termario::Testing
