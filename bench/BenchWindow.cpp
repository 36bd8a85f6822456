// The window's own work: the full search, relisting a letter group, type-ahead, listing the
// whole dictionary in a list-everything product, and creating a window up to its first frame.
#include "BenchSupport.h"
#include "CaptionFit.h"
#include "LetterBrowsing.h"
#include "ResultsList.h"
#include "SearchEdit.h"
#include "modData.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <benchmark/benchmark.h>

#include <memory>

namespace Termario::Bench {

namespace {

// Puts text in the search box without its change handler running (no relisting, no timers).
void SetBoxText(TfMain& w, const QString& text)
{
    const QSignalBlocker block(w.EditSearch);
    w.EditSearch->setText(text);
}

struct TOptionsScope {
    TfMain& w;
    TOptionsScope(TfMain& window, bool wholeAndCase) : w(window)
    {
        w.chkWholeWordsOnly->setChecked(wholeAndCase);
        w.chkCaseSensitive->setChecked(wholeAndCase);
    }
    ~TOptionsScope()
    {
        w.chkWholeWordsOnly->setChecked(false);
        w.chkCaseSensitive->setChecked(false);
    }
};

void WindowFullSearch(benchmark::State& state)
{
    TfMain& w = SharedWindow();
    const TOptionsScope options(w, state.range(0) != 0);
    w.rbDisplayOrder1->setChecked(true);
    SetBoxText(w, QStringLiteral("gare"));
    const bool withPaint = state.range(1) != 0;
    for (auto _ : state) {
        w.FullSearch();
        if (withPaint)
            QCoreApplication::processEvents();
    }
    state.counters["rows"] = w.lvResults->RowCount();
    SetBoxText(w, QString());
    // A set count label marks full-search results: left set, the next benchmark's switch of the
    // display order would search again with the empty box and wait on the too-short message.
    w.lblResultsCount->clear();
}
// The CPU time counts every thread of the process: the work done, where the real time shows
// how long the user waits. with_paint adds the event processing after the search, where the
// window repaints with its controls enabled again.
BENCHMARK(WindowFullSearch)
    ->ArgNames({"whole_case", "with_paint"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// Only side A searched under the order A-B: the partners' side is not tested.
void WindowFullSearchSideA(benchmark::State& state)
{
    TfMain& w = SharedWindow();
    w.rbDisplayOrder1->setChecked(true);
    w.chkSearchInLang2->setChecked(false);
    SetBoxText(w, QStringLiteral("gare"));
    for (auto _ : state)
        w.FullSearch();
    state.counters["rows"] = w.lvResults->RowCount();
    w.chkSearchInLang2->setChecked(true);
    SetBoxText(w, QString());
    w.lblResultsCount->clear();
}
BENCHMARK(WindowFullSearchSideA)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// One relisting, in a function of its own so that a profiler can single it out, the pool's
// threads included: valgrind --tool=callgrind --dump-before='*RelistLetterGroup*'
// --dump-after='*RelistLetterGroup*' writes the cost of each call to a file of its own.
[[gnu::noinline]] void RelistLetterGroup(TfMain& w, bool withPaint)
{
    w.FirstLetterSearch(false);
    if (withPaint)
        QCoreApplication::processEvents();
}

// Side B's "c", the largest letter group, listed again; with_paint adds the event processing
// that repaints the list afterwards.
void FirstLetterSearchBc(benchmark::State& state)
{
    TfMain& w = SharedWindow();
    w.rbDisplayOrder2->setChecked(true);
    SetBoxText(w, QStringLiteral("c"));
    const bool withPaint = state.range(0) != 0;
    for (auto _ : state)
        RelistLetterGroup(w, withPaint);
    state.counters["rows"] = w.lvResults->RowCount();
    if (w.lvResults->RowCount() != 208)
        state.SkipWithError("side B's \"c\" group should list 208 rows");
    w.rbDisplayOrder1->setChecked(true);
    SetBoxText(w, QString());
    w.FirstLetterSearch(true);
}
BENCHMARK(FirstLetterSearchBc)
    ->ArgName("with_paint")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

// Type-ahead in that group: alternately the first row and the last one (the longest walk), or
// a text no row starts with (the whole group walked, nothing selected).
void TypeAhead(benchmark::State& state)
{
    TfMain& w = SharedWindow();
    w.rbDisplayOrder2->setChecked(true);
    SetBoxText(w, QStringLiteral("c"));
    w.FirstLetterSearch(false);
    const TResultsModel* model = w.lvResults->Model();
    const QString first = TypeAheadText(model->Caption(0));
    const QString last = TypeAheadText(model->Caption(model->Rows() - 1));
    const bool absent = state.range(0) != 0;
    const QString missing = QStringLiteral("czzzz");
    bool toLast = true;
    for (auto _ : state) {
        w.SearchListView(absent ? missing : toLast ? last : first);
        toLast = !toLast;
    }
    if (!absent && w.lvResults->SelectedRow() != (toLast ? 0 : model->Rows() - 1))
        state.SkipWithError("type-ahead selected another row");
    w.rbDisplayOrder1->setChecked(true);
    SetBoxText(w, QString());
    w.FirstLetterSearch(true);
}
BENCHMARK(TypeAhead)->ArgName("absent")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void ShowAllDataListEverything(benchmark::State& state)
{
    static const TProductValues everything = [] {
        TProductValues p = ThisProduct();
        p.strStartLetter = QStringLiteral("*");
        return p;
    }();
    TfMain w(everything, BuiltInContent());
    w.show();
    WaitForFirstFrame(w);
    w.CloseAboutPanel();
    for (auto _ : state)
        w.ShowAllData();
    state.counters["rows"] = w.lvResults->RowCount();
}
BENCHMARK(ShowAllDataListEverything)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void WindowCreationToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto w = std::make_unique<TfMain>(ThisProduct(), BuiltInContent());
        w->show();
        const bool painted = WaitForFirstFrame(*w);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (!painted) {
            state.SkipWithError("no frame within five seconds");
            break;
        }
        w.reset();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(WindowCreationToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace Termario::Bench
