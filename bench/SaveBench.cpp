// Saved-document write: serialising the document and replacing the stored one durably
// (temporary file, fsync, rename), for houses of a few hundred slots, the largest documents
// the game makes.  The serialise-only figure shows how much of the write is the disk; the
// frame-cost figure what a frame pays when the writer thread takes the disk off it (documents
// handed over faster than the disk takes them are coalesced: disk_writes <= documents).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/save/SaveLoadData.h"
#include "game/save/SaveLoadSystem.h"
#include "host/prefs/Prefs.h"

namespace {

SaveLoadData DocumentWithHouse(int slots) {
    SaveLoadData document;
    document.Game.Level = StoredValue<int>(123);
    document.Game.Coins = StoredValue<int>(45678);
    auto house = std::make_shared<std::vector<bool>>();
    for (int i = 0; i < slots; ++i) house->push_back(i % 3 != 0);
    document.Game.House = StoredValue<BoolList>(house);
    return document;
}

void BM_SaveDocumentSerialise(benchmark::State& state) {
    SaveLoadData document = DocumentWithHouse(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(document.ToJson());
    state.counters["bytes"] = static_cast<double>(document.ToJson().size());
}

/// One document per iteration, each different (the coin count numbers them).  `wait`: the
/// write is durable before the next iteration (the level load's case); otherwise only the
/// frame's part is timed (the set and the hand-over to the writer thread).
void SaveDocuments(benchmark::State& state, bool wait) {
    auto dir = std::filesystem::temp_directory_path() /
               ("brickrun-save-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        host::Prefs prefs(dir / "prefs.json");
        SaveLoadData document = DocumentWithHouse(static_cast<int>(state.range(0)));
        int number = 0;
        for (auto _ : state) {
            document.Game.Coins = StoredValue<int>(++number);
            prefs.SetString(SaveLoadSystem::DataKey, document.ToJson());
            prefs.Commit();
            if (wait) prefs.WaitForWrites();
        }
        prefs.WaitForWrites();
        state.counters["bytes"] = static_cast<double>(document.ToJson().size());
        state.counters["disk_writes"] = prefs.CompletedWrites();
        state.counters["documents"] = number;
    }
    std::filesystem::remove_all(dir);
}

void BM_SaveDocumentWrite(benchmark::State& state) {
    SaveDocuments(state, true);
}
void BM_SaveDocumentFrameCost(benchmark::State& state) {
    SaveDocuments(state, false);
}

}  // namespace

BENCHMARK(BM_SaveDocumentSerialise)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveDocumentWrite)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveDocumentFrameCost)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);
