#include "grading/course_grade.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ScoreTexts = std::array<std::string, 5>;

constexpr std::int64_t shortestRun = 1 << 10;
constexpr std::int64_t longestRun = 1 << 20;
constexpr int runGrowth = 32;

const ScoreTexts shortScores = { "9.5", "8", "7.25", "10", "6" };

// "8.000…" with as many zeros as it takes to fill the given length.
ScoreTexts digitRuns(std::size_t length)
{
    const std::string run = "8." + std::string(length - 2, '0');
    return { run, run, run, run, run };
}

std::array<std::string_view, 5> viewsOf(const ScoreTexts &texts)
{
    return { texts[0], texts[1], texts[2], texts[3], texts[4] };
}

std::int64_t totalLength(const ScoreTexts &texts)
{
    std::size_t length = 0;
    for (const std::string &text : texts)
        length += text.size();
    return static_cast<std::int64_t>(length);
}

void gradeScores(benchmark::State &state, const ScoreTexts &texts)
{
    const std::array<std::string_view, 5> scores = viewsOf(texts);
    for (auto _ : state)
        benchmark::DoNotOptimize(grading::computeCourseGrade(scores));
    state.SetBytesProcessed(state.iterations() * totalLength(texts));
}

// What the conversions alone cost when handed exactly the number, the floor for grading.
void convertWithFromChars(benchmark::State &state, const ScoreTexts &texts)
{
    const std::array<std::string_view, 5> scores = viewsOf(texts);
    for (auto _ : state) {
        for (const std::string_view score : scores) {
            double value = 0.0;
            std::from_chars(score.data(), score.data() + score.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetBytesProcessed(state.iterations() * totalLength(texts));
}

void BM_GradeShortScores(benchmark::State &state)
{
    gradeScores(state, shortScores);
}

void BM_FromCharsShortScores(benchmark::State &state)
{
    convertWithFromChars(state, shortScores);
}

void BM_GradeDigitRuns(benchmark::State &state)
{
    gradeScores(state, digitRuns(static_cast<std::size_t>(state.range(0))));
    state.SetComplexityN(state.range(0));
}

void BM_FromCharsDigitRuns(benchmark::State &state)
{
    convertWithFromChars(state, digitRuns(static_cast<std::size_t>(state.range(0))));
    state.SetComplexityN(state.range(0));
}

// On a shared machine other work only ever adds time, so with --benchmark_repetitions the fastest
// repetition is the figure closest to the code's own cost.
double fastest(const std::vector<double> &times)
{
    return *std::min_element(times.begin(), times.end());
}

} // namespace

BENCHMARK(BM_GradeShortScores)->ComputeStatistics("min", fastest);
BENCHMARK(BM_FromCharsShortScores)->ComputeStatistics("min", fastest);
// Grading and its baseline run over the same growing texts, so their costs and complexities compare.
void overGrowingDigitRuns(benchmark::internal::Benchmark *series)
{
    series->ComputeStatistics("min", fastest)
        ->RangeMultiplier(runGrowth)
        ->Range(shortestRun, longestRun)
        ->Unit(benchmark::kMicrosecond)
        ->Complexity(benchmark::oN);
}

BENCHMARK(BM_GradeDigitRuns)->Apply(overGrowingDigitRuns);
BENCHMARK(BM_FromCharsDigitRuns)->Apply(overGrowingDigitRuns);
