/*
 * Measures what saving a large, well-played record costs, once through to a file and once as text
 * alone, so the gap between the two is the file system's share. Both benchmarks start from the
 * same generated record. The file one points the process-wide storage at a temporary folder, and
 * must detach it again before that folder and its local PersistentData go away.
 */
#include "persistence/Storage.h"
#include "persistence/StorageWriter.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <string>

namespace {

// A well-played record: 200 shop items and 50 entries in every list.
StorageData LargeRecord() {
    StorageData data;
    data.Level = 250;
    data.Coins = 123456;
    for (int i = 0; i < 50; ++i) {
        // Every third entry is false, starting with the first: 17 of the 50.
        data.LevelCompletes.push_back(i % 3 != 0);
        data.KeyCollectedAtLevel.push_back(i * 3);
        data.OfferShownAtLevel.push_back(i * 5);
        data.FortuneShownAtLevel.push_back(i * 7);
        data.PromotionsShown.push_back(fmt::format("promotion-{0:04}", i));
        // The numbers are zero-padded to twelve digits, so all ids are equally long and differ
        // within a list: i = 7 ends in 000000000007.
        data.ContentNotificationsList.push_back(fmt::format("00000000-0000-4000-8000-{0:012}", i));
        data.Inventory.Set(fmt::format("10000000-0000-4000-8000-{0:012}", i),
                           fmt::format("20000000-0000-4000-8000-{0:012}", i));
    }
    for (int i = 0; i < 200; ++i) {
        data.Shop.Set(fmt::format("30000000-0000-4000-8000-{0:012}", i),
                      {.Unlocked = i % 2 == 0, .Avaible = true, .Paid = static_cast<float>(i) * 0.25f});
    }
    return data;
}

void StorageSave(benchmark::State& state) {
    // TMPDIR picks the file system, so the flush's share can be told from the writer's.
    std::string pattern = (std::filesystem::temp_directory_path() / "skewer-bench-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's, so it needs the string's own writable
    // buffer.
    const std::filesystem::path folder = mkdtemp(pattern.data());
    Platform::PersistentData persistent(folder);
    Norvo::Storage::Storage::UsePersistentData(&persistent);
    Norvo::Storage::Storage::Forget();
    Norvo::Storage::Storage::Data() = LargeRecord();

    for (auto _ : state) {
        Norvo::Storage::Storage::Save();
    }
    // Taken once, after the loop: the record doesn't change between saves, so one size stands for
    // every iteration.
    const auto bytes = std::filesystem::file_size(folder / "storage.json");
    state.counters["bytes_written"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));

    Norvo::Storage::Storage::Forget();
    // The storage is static and would otherwise keep a pointer to the local `persistent` after
    // this function returns.
    Norvo::Storage::Storage::UsePersistentData(nullptr);
    std::filesystem::remove_all(folder);
}

// The text alone, without the file system: what the writer costs.
void StorageText(benchmark::State& state) {
    const StorageData data = LargeRecord();
    std::string text;
    for (auto _ : state) {
        if (!Norvo::Storage::StorageWriter::Write(data, text)) {
            state.SkipWithError("the record could not be written");
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(StorageText)->Unit(benchmark::kMicrosecond);
BENCHMARK(StorageSave)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
