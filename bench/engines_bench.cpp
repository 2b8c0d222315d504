// The teach and test engines over whole sessions: a built-in theme holds up
// to 99 items, a mixed theme a few hundred or more.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "base/Random.h"
#include "workspace/engine/Teacher.h"
#include "workspace/engine/Tester.h"

namespace {

std::vector<std::int32_t> MakeOrder(std::uint32_t n, std::uint32_t g, bool pad) {
    std::vector<std::int32_t> order(n);
    for (std::uint32_t i = 0; i < n; ++i) order[i] = static_cast<std::int32_t>(i);
    std::shuffle(order.begin(), order.end(), std::mt19937(n));
    for (std::uint32_t i = 0; pad && n % g && i < g - n % g; ++i) order.push_back(order[i]);
    return order;
}

// One whole test: Init, every item answered (a quarter wrong, with a text),
// Finish. The choose variant pads its order, the type variant does not.
void BM_TestSession(benchmark::State& state) {
    const auto n = static_cast<std::uint32_t>(state.range(0));
    const auto g = static_cast<std::uint32_t>(state.range(1));
    const bool pad = state.range(2) != 0;
    const auto order = MakeOrder(n, g, pad);
    CRandom random(1);
    CTWETester tester(CTWEEducation::PickFrom(random));
    CTWEEducation::CParams p;
    p.count = n;
    p.pageSize = g;
    p.order = order;
    p.pad = pad;
    std::uint32_t k = 0;
    for (auto _ : state) {
        if (!tester.Init(p)) state.SkipWithError("Init failed");
        while (tester.IsRunning()) {
            benchmark::DoNotOptimize(tester.Next());
            tester.Answer({(++k & 3) != 0, "falsch"});
        }
        tester.Finish();
        benchmark::DoNotOptimize(tester.GetMistakeCount());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
}
BENCHMARK(BM_TestSession)
    ->ArgNames({"items", "tiles", "pad"})
    ->Args({99, 10, 0})
    ->Args({99, 20, 1})
    ->Args({300, 20, 1})
    ->Args({1000, 20, 0});

// A test that runs out of time at once: Finish turns every item into a mistake.
void BM_TestTimeOut(benchmark::State& state) {
    const auto n = static_cast<std::uint32_t>(state.range(0));
    const auto order = MakeOrder(n, 20, false);
    CRandom random(1);
    CTWETester tester(CTWEEducation::PickFrom(random));
    CTWEEducation::CParams p;
    p.count = n;
    p.pageSize = 20;
    p.order = order;
    for (auto _ : state) {
        tester.Init(p);
        tester.Finish();
        benchmark::DoNotOptimize(tester.GetMistakeCount());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
}
BENCHMARK(BM_TestTimeOut)->ArgName("items")->Arg(99)->Arg(1000);

// One whole teach session with a learner right nine times in ten, and the
// final ranking; items processed counts answers.
void BM_TeachSession(benchmark::State& state) {
    const auto n = static_cast<std::uint32_t>(state.range(0));
    const auto g = static_cast<std::uint32_t>(state.range(1));
    const auto order = MakeOrder(n, g, false);
    CRandom random(1);
    CTWETeacher teacher(CTWEEducation::PickFrom(random));
    CTWEEducation::CParams p;
    p.count = n;
    p.pageSize = g;
    p.order = order;
    p.levels = 5;
    std::int64_t answers = 0;
    for (auto _ : state) {
        std::mt19937 learner(7);
        if (!teacher.Init(p)) state.SkipWithError("Init failed");
        while (teacher.IsRunning()) {
            benchmark::DoNotOptimize(teacher.Next());
            teacher.Answer({learner() % 10 != 0, nullptr});
            ++answers;
        }
        teacher.Finish();
        benchmark::DoNotOptimize(teacher.GetStatistics().data());
    }
    state.SetItemsProcessed(answers);
}
BENCHMARK(BM_TeachSession)->ArgNames({"items", "tiles"})->Args({99, 10})->Args({99, 20})->Args({300, 20});

}  // namespace
