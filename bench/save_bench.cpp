// Save codec and save file costs, apart: encoding and decoding in memory (goal: each under
// 50 us), then the whole atomic file write (with its fsyncs) and the file read.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "save/SaveDecoder.h"
#include "save/SaveEncoder.h"
#include "save/SaveManager.h"

namespace {

// Times the save codec and the save file functions on one sample record, whose three planes have
// damage 10, 11 and 12, health 100, 200 and 300, and the first two bought. The memory benchmarks
// touch no file. The file benchmarks share one path within the process, so each creates the folder
// it needs and removes it when done.
PlayerSaveData typicalRecord() {
  PlayerSaveData record;
  auto& planes = record.planeSaveData.emplace(3);
  for (std::size_t i = 0; i < planes.size(); ++i) {
    planes[i].dmg = 10 + static_cast<int>(i);
    planes[i].hp = 100 * static_cast<int>(i + 1);
    planes[i].speed = 5.5f + static_cast<float>(i);
    planes[i].bought = i < 2;
  }
  record.money = 4200;
  record.selectedPlane = 1;
  record.highestScoreInEndlessMode = 31337;
  record.codes.redeemCode = {"moonlitHarborFog", "cloudNineWing"};
  return record;
}

std::string benchFile() {
  // The process id keeps two runs at the same time from overwriting or deleting each other's file.
  const auto dir = std::filesystem::temp_directory_path() / ("skyraid_save_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return (dir / "playersavedata.txt").string();
}

void BM_EncodeToMemory(benchmark::State& state) {
  const PlayerSaveData record = typicalRecord();
  for (auto _ : state) benchmark::DoNotOptimize(SaveEncoder::encode(record));
}
BENCHMARK(BM_EncodeToMemory);

void BM_DecodeFromMemory(benchmark::State& state) {
  // Encoded once, outside the timed loop, so only decoding is measured.
  const auto bytes = SaveEncoder::encode(typicalRecord());
  for (auto _ : state) benchmark::DoNotOptimize(SaveDecoder::decodeAs<PlayerSaveData>(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeFromMemory);

void BM_WriteFileAtomically(benchmark::State& state) {
  const PlayerSaveData record = typicalRecord();
  const std::string path = benchFile();
  // The path stays the same, so every write after the first meets an existing file.
  for (auto _ : state) SaveManager::WriteToBinaryFile(path, record);
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_WriteFileAtomically)->Unit(benchmark::kMicrosecond);

void BM_ReadFile(benchmark::State& state) {
  const std::string path = benchFile();
  // The file must be written here, as the write benchmark deletes its folder when it ends.
  SaveManager::WriteToBinaryFile(path, typicalRecord());
  for (auto _ : state) benchmark::DoNotOptimize(SaveManager::ReadFromBinaryFile<PlayerSaveData>(path));
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
