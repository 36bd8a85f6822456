// termario-bench: Google Benchmark over the sealed texts, the search and the window.
// Runs on the offscreen platform whatever the session offers, so figures compare across
// machines with and without a display. Before the benchmarks it measures the start-up the way
// the program does it (application, skin, window, first frame) and the peak memory after it and
// after one full search; those figures are reported as counters of the "StartUp" entry.
#include "Artwork.h"
#include "BenchSupport.h"
#include "SealedText.h"
#include "SearchEdit.h"
#include "Skin.h"
#include "modData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <vector>

namespace Termario::Bench {

const TKey& ProductKey()
{
    static const TKey key = [] {
        const TProductValues& p = ThisProduct();
        TKey k;
        k.prefix = p.strKeyPrefix;
        k.part = HexToStr(p.strKeyHex);
        k.passphrase = k.prefix + k.part;
        return k;
    }();
    return key;
}

const TDictionaryStore& BuiltInStore()
{
    static const TDictionaryStore store = [] {
        TDictionaryStore s;
        s.Build(BuiltInContent());
        return s;
    }();
    return store;
}

namespace {

class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(QWidget& window) : m_window(window) {}
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == &m_window)
            painted = true;
        return false;
    }

private:
    QWidget& m_window;
};

std::unique_ptr<TfMain> g_window;

} // namespace

bool WaitForFirstFrame(QWidget& window)
{
    // The whole frame is painted and flushed within the one event that paints its first widget.
    TPaintWatch watch(window);
    qApp->installEventFilter(&watch);
    QElapsedTimer limit;
    limit.start();
    while (!watch.painted && limit.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    qApp->removeEventFilter(&watch);
    return watch.painted;
}

TfMain& SharedWindow()
{
    if (!g_window) {
        g_window = std::make_unique<TfMain>(ThisProduct(), BuiltInContent());
        g_window->show();
        WaitForFirstFrame(*g_window);
        g_window->CloseAboutPanel();
    }
    return *g_window;
}

double PeakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void ReleaseSharedWindow()
{
    g_window.reset();
}

} // namespace Termario::Bench

int main(int argc, char** argv)
{
    using namespace Termario;
    QElapsedTimer clock;
    clock.start();

    // The platform is fixed here; the rest of the arguments belong to Google Benchmark.
    std::vector<char*> qtArgs{argv[0], const_cast<char*>("-platform"), const_cast<char*>("offscreen")};
    int qtArgc = static_cast<int>(qtArgs.size());
    QApplication application(qtArgc, qtArgs.data());
    ApplySkin(application);
    QApplication::setWindowIcon(QIcon(Artwork::ApplicationIcon(256)));
    const double applicationMs = clock.nsecsElapsed() / 1e6;

    clock.restart();
    TfMain& window = Bench::SharedWindow(); // created, shown, first frame
    const double firstFrameMs = clock.nsecsElapsed() / 1e6;
    const double rssStartUp = Bench::PeakRssMiB();

    window.EditSearch->setText(QStringLiteral("gare"));
    window.FullSearch();
    const double rssAfterSearch = Bench::PeakRssMiB();
    window.EditSearch->clear();

    benchmark::RegisterBenchmark("StartUp",
                                 [=](benchmark::State& state) {
                                     for (auto _ : state) {}
                                     state.counters["application_ms"] = applicationMs;
                                     state.counters["window_to_first_frame_ms"] = firstFrameMs;
                                     state.counters["peak_rss_startup_MiB"] = rssStartUp;
                                     state.counters["peak_rss_after_search_MiB"] = rssAfterSearch;
                                 })
        ->Iterations(1)
        ->Repetitions(1);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bench::ReleaseSharedWindow();
    return 0;
}
