// The save file: encoding and decoding a full board, and a complete
// crash-safe save (backup kept, temporary file flushed, renamed, directory flushed).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/store/Nrbf.h"
#include "platform/store/SaveFile.h"

namespace {

// Fills slots 1 to 16, tanks in the odd ones and helicopters in the even. The level is 1 + slot %
// 10, so slot 9 holds TankLVL10 and slot 10 HelicopterLVL1.
store::SaveData FullBoard() {
  store::SaveData d{14, 2, 54, 123456, {}};
  for (int32_t slot = 1; slot <= 16; ++slot) {
    const std::string family = slot % 2 ? "TankLVL" : "HelicopterLVL";
    d.allEntity.push_back({family + std::to_string(1 + slot % 10), slot});
  }
  return d;
}

void BM_SaveEncode(benchmark::State& state) {
  const store::SaveData d = FullBoard();
  for (auto _ : state) {
    std::vector<uint8_t> bytes = store::EncodeSave(d);
    // Keeps the compiler from dropping an encoding whose result is not used.
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_SaveEncode);

void BM_SaveDecode(benchmark::State& state) {
  // Encoded once, outside the timed loop, so only decoding is measured.
  const std::vector<uint8_t> bytes = store::EncodeSave(FullBoard());
  for (auto _ : state) {
    store::ReadResult r = store::DecodeSave(bytes);
    if (!r.ok) state.SkipWithError(r.error.c_str());
    benchmark::DoNotOptimize(r.data.allEntity.data());
  }
  // Reports throughput in encoded bytes, not in the size of the decoded data.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SaveDecode);

void BM_SaveWrite(benchmark::State& state) {
  // The process id in the name keeps benchmark processes running side by side out of each other's
  // files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("rotortread-bench-save-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const store::SaveData d = FullBoard();
  for (auto _ : state) {
    // Each iteration saves to the same directory, so later ones meet the file left by the one
    // before.
    const store::FileResult r = store::SaveFile::Write(dir.string(), d);
    if (!r.ok) state.SkipWithError(r.error.c_str());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
