// Copying a 500-object template into the live scene.
#include <benchmark/benchmark.h>

#include <string>

#include "boot/GameTypes.h"
#include "platform/content/ContentHolder.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/TemplateLoader.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

using namespace tx;

// Generates a grid template as JSON text, loads it once, and then times repeated copies of the
// loaded object under one parent.
std::string FiveHundredObjects() {
    // A root with 25 rows of 19 cells, each cell with a label child: 1 + 25 + 475 = 501 objects.
    std::string cells;
    // The index decides the comma, so none precedes the first cell, and also serves as the cell's
    // x position, 0 to 18.
    for (int c = 0; c < 19; ++c)
        cells += std::string(c ? "," : "") + R"({"name": "Cell", "transform": {"position": [)" + std::to_string(c) +
                 R"(, 0]}, "children": [{"name": "Label"}]})";
    std::string rows;
    for (int r = 0; r < 25; ++r)
        rows += std::string(r ? "," : "") + R"({"name": "Row", "children": [)" + cells.substr(0, cells.size()) + "]}";
    return R"({"name": "Grid", "components": [{"$type": "TemplateAsset", "RootType": "GameUi"}], "children": [)" +
           rows + "]}";
}

void BM_InstantiateFiveHundredObjectTemplate(benchmark::State& state) {
    Engine engine;
    RegisterGameTypes();
    // Loaded outside the loop, so parsing the text is not part of the measured time.
    GameObject* original = TemplateLoader::Load(FiveHundredObjects(), "bench");
    GameObject* parent = GameObject::Create("parent");
    for (auto _ : state) {
        GameObject* copy = Instantiate(*original, parent->GetTransform());
        benchmark::DoNotOptimize(copy);
        // Only Instantiate is timed. Destroying the copy and stepping a frame happen with the
        // clock stopped, so that copies do not pile up between iterations.
        state.PauseTiming();
        Object::Destroy(copy);
        engine.Step(1.0 / 60);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_InstantiateFiveHundredObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
