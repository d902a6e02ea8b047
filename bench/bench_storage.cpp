// Storage and picture costs: a preference write against a bare SQLite upsert of the same shape
// and settings (with and without a checkpoint every few commits, to price the store's
// checkpoints), the checkpoint taken when the app is paused, a whole-picture pixel read against
// memcpy, and PNG encode and decode.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/texture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// One scratch folder for the whole run, removed at exit.
struct Scratch {
  fs::path path;
  Scratch() {
    std::string tmpl = (fs::temp_directory_path() / "bench-storage-XXXXXX").string();
    if (char* made = ::mkdtemp(tmpl.data())) path = made;
  }
  ~Scratch() {
    prefs::Close();
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};
Scratch& Dir() {
  static Scratch s;
  return s;
}

void BM_PrefsSetInt(benchmark::State& state) {
  prefs::Open(Dir().path / "prefs.sqlite");
  int i = 0;
  for (auto _ : state) {
    bool ok = prefs::SetInt("Coin", i++);
    benchmark::DoNotOptimize(ok);
  }
  prefs::Close();
}
BENCHMARK(BM_PrefsSetInt);

// One write and the full checkpoint that going to the background takes.
void BM_PrefsWriteThenPause(benchmark::State& state) {
  prefs::Open(Dir().path / "pause.sqlite");
  int i = 0;
  for (auto _ : state) {
    bool ok = prefs::SetInt("Coin", i++) && prefs::Checkpoint();
    benchmark::DoNotOptimize(ok);
  }
  prefs::Close();
}
BENCHMARK(BM_PrefsWriteThenPause);

// The argument: a passive checkpoint after every that many commits; 0 leaves it to SQLite's own
// rule (a checkpoint once the log holds 1000 pages).
void BM_SqliteUpsert(benchmark::State& state) {
  const int every = static_cast<int>(state.range(0));
  sqlite3* db = nullptr;
  sqlite3_open((Dir().path / ("bare-" + std::to_string(every) + ".sqlite")).c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
               "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER "
               "NOT NULL, value) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, &stmt, nullptr);
  int i = 0;
  for (auto _ : state) {
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, "Coin", 4, SQLITE_STATIC);
    sqlite3_bind_int(stmt, 2, 0);
    sqlite3_bind_int(stmt, 3, i++);
    int rc = sqlite3_step(stmt);
    if (every > 0 && i % every == 0) {
      rc |= sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    benchmark::DoNotOptimize(rc);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}
BENCHMARK(BM_SqliteUpsert)->Arg(0)->Arg(1)->Arg(4)->Arg(16)->Arg(64);

std::shared_ptr<Texture> Picture(int side) {
  auto t = Texture::Create(side, side);
  std::vector<Color32> px(static_cast<std::size_t>(side) * side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // A smooth wash with rings, about as compressible as a painted picture.
      int dx = x - side / 2, dy = y - side / 2;
      bool ring = ((dx * dx + dy * dy) / (side * 4)) % 2 == 0;
      px[static_cast<std::size_t>(y) * side + x] = {static_cast<unsigned char>(x * 255 / side),
                                                    static_cast<unsigned char>(y * 255 / side),
                                                    static_cast<unsigned char>(ring ? 220 : 40),
                                                    static_cast<unsigned char>(ring ? 255 : 128)};
    }
  }
  t->SetPixels32(px);
  return t;
}

void BM_ReadAllPixels(benchmark::State& state) {
  int side = static_cast<int>(state.range(0));
  auto t = Picture(side);
  std::vector<Color32> out;
  t->GetPixels32(out);  // the buffer is warm, as it is for memcpy
  for (auto _ : state) {
    t->GetPixels32(out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(out.size() * sizeof(Color32)));
}
BENCHMARK(BM_ReadAllPixels)->Arg(2048);

void BM_Memcpy(benchmark::State& state) {
  std::size_t n = static_cast<std::size_t>(state.range(0)) * state.range(0);
  std::vector<Color32> src(n, Color32{1, 2, 3, 4}), dst(n);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), n * sizeof(Color32));
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(n * sizeof(Color32)));
}
BENCHMARK(BM_Memcpy)->Arg(2048);

// Pixel by pixel, as the painting canvases scan their pictures.
void BM_GetPixelEach(benchmark::State& state) {
  int side = static_cast<int>(state.range(0));
  auto t = Picture(side);
  for (auto _ : state) {
    unsigned sum = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        sum += t->GetPixel32(x, y).a;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_GetPixelEach)->Arg(2048);

void BM_PngEncode(benchmark::State& state) {
  auto t = Picture(static_cast<int>(state.range(0)));
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = t->EncodeToPng();
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["png_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_PngEncode)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_PngDecode(benchmark::State& state) {
  auto bytes = Picture(static_cast<int>(state.range(0)))->EncodeToPng();
  Texture t(1, 1);
  for (auto _ : state) {
    bool ok = t.LoadPng(bytes);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_PngDecode)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
