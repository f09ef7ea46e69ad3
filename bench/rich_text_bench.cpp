// Parsing rich text made of nothing but '<' (the worst case for finding tags), and a text
// of sprites, sizes and unknown tags, at growing lengths: the time per character should
// stay flat as the length grows.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/rich_text.hpp"

namespace {

void BM_RichTextOnlyOpens(benchmark::State& state) {
    const std::string text(static_cast<std::size_t>(state.range(0)), '<');
    for (auto _ : state) benchmark::DoNotOptimize(engine::ParseRichText(text, 36));
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RichTextOnlyOpens)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN);

// Every '<' sees the one '>' at the end; each used to search the whole rest of the text.
void BM_RichTextOpensBeforeOneClose(benchmark::State& state) {
    const std::string text = std::string(static_cast<std::size_t>(state.range(0)), '<') + ">";
    for (auto _ : state) benchmark::DoNotOptimize(engine::ParseRichText(text, 36));
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RichTextOpensBeforeOneClose)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN);

void BM_RichTextMixedTags(benchmark::State& state) {
    const std::string piece = "x3 <sprite=2> <size=40>Big</size> <b>bold</b> < a <br>";
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0))) text += piece;
    for (auto _ : state) benchmark::DoNotOptimize(engine::ParseRichText(text, 36));
    state.SetComplexityN(static_cast<benchmark::IterationCount>(text.size()));
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(text.size()));
}
BENCHMARK(BM_RichTextMixedTags)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN);

}  // namespace
