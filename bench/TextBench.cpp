// Laying out and rasterising 200 different short Chinese interface labels: with empty caches
// (every glyph rendered, every picture made) and again with warm caches (what an unchanged
// interface costs per frame).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/text/RichText.h"
#include "platform/text/TextRenderer.h"
#include "platform/text/Utf8.h"

namespace {

constexpr int kLabels = 200;

// Builds the same labels on each call, so the cold and the warm run work on equal input. Label 7,
// for example, has 4 + 7 % 6 = 5 characters, taken from pool positions 7, 44, 81, 118 and 155; the
// modulo wraps positions past the pool's end.
std::vector<std::vector<tx::TextRun>> MakeLabels() {
    const std::u32string pool =
        U"的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过子说产种面而方后多定行学法所"
        U"民得经十三之进着等部度家电力里如水化高自二理起小物现实加量都两体制机当使点从业本去把性好应开它合还因由其些然前外天政四日那"
        U"社义事平形相全表间样与关各重新线内数正心反你明看原又么利比或但质气第向道命此变条只没结解问意建月公无系军很情者最立代想已通"
        U"并提直题党程展五果料象员革位入常文总次品式活设及管特件长求老头基资边流路级少图山统接知较将组见计别她手角期根论运农指";
    std::vector<std::vector<tx::TextRun>> labels;
    for (int i = 0; i < kLabels; ++i) {
        std::u32string text;
        const int length = 4 + i % 6;
        // The first character differs from label to label (the pool holds more than 200).
        for (int k = 0; k < length; ++k) text.push_back(pool[(i + k * 37) % pool.size()]);
        if (i % 5 == 0) text.push_back(U'！');
        const std::string utf8 = tx::Utf8::Encode(text);
        // Every fourth label goes through the markup parser, 50 of the 200, so both ways of making
        // runs are covered.
        labels.push_back(i % 4 == 0 ? tx::ParseRich("<color=yellow>" + utf8 + "</color>") : tx::PlainRuns(utf8));
    }
    return labels;
}

tx::TextSettings LabelSettings() {
    tx::TextSettings settings;
    settings.fontSize = 36;
    settings.width = 320;
    settings.height = 120;
    settings.horizontalAlign = tx::HorizontalAlign::Center;
    settings.verticalAlign = tx::VerticalAlign::Middle;
    return settings;
}

void BM_TextTwoHundredLabelsColdCache(benchmark::State& state) {
    tx::Engine engine;
    tx::TextRenderer& renderer = engine.Service<tx::TextRenderer>();
    const auto labels = MakeLabels();
    const auto settings = LabelSettings();
    renderer.Render(labels[0], settings);  // opens the font outside the measurement
    // Read after the warm-up render, so that the glyphs of that render stay out of the count.
    const auto rendersBefore = renderer.GetStats().glyphRenders;
    for (auto _ : state) {
        // Clearing is part of the timed loop, so its cost is in the result. It also drops what the
        // warm-up render left behind.
        renderer.Clear();
        for (const auto& label : labels) benchmark::DoNotOptimize(renderer.Render(label, settings).get());
    }
    state.counters["entries"] = static_cast<double>(renderer.GetStats().entries);
    // Divided by the iterations, this is the number of glyphs rendered for one pass over the
    // labels.
    state.counters["glyphs"] = static_cast<double>(renderer.GetStats().glyphRenders - rendersBefore) /
                               static_cast<double>(state.iterations());
}
BENCHMARK(BM_TextTwoHundredLabelsColdCache)->Unit(benchmark::kMillisecond);

void BM_TextTwoHundredLabelsWarmCache(benchmark::State& state) {
    tx::Engine engine;
    tx::TextRenderer& renderer = engine.Service<tx::TextRenderer>();
    const auto labels = MakeLabels();
    const auto settings = LabelSettings();
    // One untimed pass fills the caches. The miss count is read only after it, so the counter
    // below shows just the misses of the timed loop, as a total over all iterations.
    for (const auto& label : labels) renderer.Render(label, settings);
    const auto missesBefore = renderer.GetStats().misses;
    for (auto _ : state) {
        for (const auto& label : labels) benchmark::DoNotOptimize(renderer.Render(label, settings).get());
    }
    state.counters["entries"] = static_cast<double>(renderer.GetStats().entries);
    state.counters["misses"] = static_cast<double>(renderer.GetStats().misses - missesBefore);
}
BENCHMARK(BM_TextTwoHundredLabelsWarmCache)->Unit(benchmark::kMicrosecond);

}  // namespace
