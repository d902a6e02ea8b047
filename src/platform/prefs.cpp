#include "platform/prefs.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/folders.h"
#include "platform/log.h"

namespace engine::prefs {
namespace fs = std::filesystem;

namespace {

enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// One table; `kind` remembers the type a value was written with, so that a read with another
// type can answer the caller's default.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "value) WITHOUT ROWID";

struct DbClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

// Why an open failed: a damaged or foreign file is moved aside; anything else (no space, no
// permission, a lock) leaves the file alone.
enum class Failure { None, BadFile, Other };

struct Opened {
  Failure failure = Failure::None;
  std::string message;
};

bool IsBadFileCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

class Store {
 public:
  // Opens `path`, or an in-memory database when `path` is empty.
  Opened OpenAt(const fs::path& path) {
    path_ = path;
    sqlite3* raw = nullptr;
    std::string name = path.empty() ? ":memory:" : path.string();
    int rc =
        sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) return Fail(rc);
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), 2000);
    if (!path.empty()) {
      // Checked before anything is written, so a file that is moved aside stays as it was.
      Opened r = Pragma("PRAGMA quick_check", "ok");
      if (r.failure != Failure::None) return r;
      Stmt probe;
      if (HasTable() && !Prepare(probe, "SELECT key, kind, value FROM prefs LIMIT 0")) {
        return {Failure::BadFile,
                std::string("not a preference store (") + sqlite3_errmsg(db_.get()) + ")"};
      }
      // WAL with full syncing: each commit is flushed to the log before the call returns.
      r = Pragma("PRAGMA journal_mode=WAL", "wal");
      if (r.failure != Failure::None) return r;
      if (!Exec("PRAGMA synchronous=FULL")) return Fail(sqlite3_extended_errcode(db_.get()));
    }
    if (!Exec(kSchema)) return Fail(sqlite3_extended_errcode(db_.get()));
    bool prepared =
        Prepare(upsert_,
                "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value") &&
        Prepare(select_, "SELECT kind, value FROM prefs WHERE key = ?1") &&
        Prepare(delete_, "DELETE FROM prefs WHERE key = ?1") &&
        Prepare(deleteAll_, "DELETE FROM prefs");
    if (!prepared) {
      // A table of that name with another shape: not our store.
      return {Failure::BadFile,
              std::string("not a preference store (") + sqlite3_errmsg(db_.get()) + ")"};
    }
    return {};
  }

  const fs::path& path() const { return path_; }

  bool Write(std::string_view key, int kind, auto bindValue) {
    sqlite3_stmt* s = upsert_.get();
    sqlite3_reset(s);
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, kind);
    bindValue(s, 3);
    return Done(s, "write", &key);
  }

  // Calls `read(stmt)`, which answers an optional value, when `key` holds a value of `kind`.
  template <typename T, typename Reader>
  std::optional<T> Read(std::string_view key, int kind, Reader read) {
    sqlite3_stmt* s = select_.get();
    sqlite3_reset(s);
    BindText(s, 1, key);
    int rc = sqlite3_step(s);
    std::optional<T> out;
    if (rc == SQLITE_ROW) {
      if (sqlite3_column_int(s, 0) == kind) out = read(s);
    } else if (rc != SQLITE_DONE) {
      Report("read", &key);
    }
    sqlite3_reset(s);
    return out;
  }

  bool Has(std::string_view key) {
    sqlite3_stmt* s = select_.get();
    sqlite3_reset(s);
    BindText(s, 1, key);
    int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Report("read", &key);
    sqlite3_reset(s);
    return rc == SQLITE_ROW;
  }

  bool Delete(std::string_view key) {
    sqlite3_stmt* s = delete_.get();
    sqlite3_reset(s);
    BindText(s, 1, key);
    return Done(s, "delete", &key);
  }

  bool DeleteAll() {
    sqlite3_stmt* s = deleteAll_.get();
    sqlite3_reset(s);
    return Done(s, "delete every key", nullptr);
  }

 private:
  static void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, so empty text is bound from a literal.
    const char* data = text.empty() ? "" : text.data();
    sqlite3_bind_text64(s, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }

  bool Done(sqlite3_stmt* s, const char* verb, const std::string_view* key) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc == SQLITE_DONE) return true;
    Report(verb, key);
    return false;
  }

  // The line is only built on failure, so a write costs no string work.
  void Report(const char* verb, const std::string_view* key) {
    std::string line = std::string("prefs: cannot ") + verb;
    if (key) line += " \"" + std::string(*key) + "\"";
    log::Error(line + ": " + sqlite3_errmsg(db_.get()));
  }

  Opened Fail(int rc) {
    std::string msg = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
    return {IsBadFileCode(rc) ? Failure::BadFile : Failure::Other, msg};
  }

  bool HasTable() {
    Stmt stmt;
    if (!Prepare(stmt, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'"))
      return false;
    return sqlite3_step(stmt.get()) == SQLITE_ROW;
  }

  bool Exec(const char* sql) {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }

  // Runs a pragma whose first answer must be `expected`.
  Opened Pragma(const char* sql, std::string_view expected) {
    Stmt stmt;
    if (!Prepare(stmt, sql)) return Fail(sqlite3_extended_errcode(db_.get()));
    int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) return Fail(sqlite3_extended_errcode(db_.get()));
    const char* answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    std::string got = answer ? answer : "";
    if (got == expected) return {};
    if (expected == "ok") return {Failure::BadFile, "integrity check: " + got};
    return {Failure::Other, std::string(sql) + " answered \"" + got + "\""};
  }

  bool Prepare(Stmt& out, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK;
  }

  fs::path path_;
  // Statements are declared after the connection so they are finalized before it closes.
  Db db_;
  Stmt upsert_, select_, delete_, deleteAll_;
};

std::unique_ptr<Store>& Current() {
  static std::unique_ptr<Store> store;
  return store;
}

// Renames the damaged file and its WAL and index files to the first free "<file>.corrupt-<n>".
std::optional<fs::path> MoveAside(const fs::path& path) {
  std::error_code ec;
  fs::path aside;
  for (int n = 1;; ++n) {
    aside = path;
    aside += ".corrupt-" + std::to_string(n);
    if (!fs::exists(aside, ec)) break;
  }
  fs::rename(path, aside, ec);
  if (ec) {
    log::Error("prefs: cannot move \"" + path.string() + "\" aside: " + ec.message());
    return std::nullopt;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path from = path;
    from += suffix;
    fs::path to = aside;
    to += suffix;
    if (fs::exists(from, ec)) fs::rename(from, to, ec);
  }
  return aside;
}

std::unique_ptr<Store> OpenInMemory(const std::string& why) {
  log::Error("prefs: " + why + "; values are kept in memory for this run only");
  auto store = std::make_unique<Store>();
  store->OpenAt({});
  return store;
}

std::unique_ptr<Store> OpenStore(const fs::path& path) {
  std::error_code ec;
  if (!path.parent_path().empty()) fs::create_directories(path.parent_path(), ec);
  auto store = std::make_unique<Store>();
  Opened r = store->OpenAt(path);
  if (r.failure == Failure::None) return store;
  std::string where = "\"";  // appended, not "literal" + string: GCC 12 warns falsely on that
  where += path.string();
  where += '"';
  if (r.failure == Failure::Other) {
    store.reset();
    return OpenInMemory("cannot open " + where + " (" + r.message + ")");
  }
  store.reset();  // the file must be closed before it is renamed
  auto aside = MoveAside(path);
  if (!aside) return OpenInMemory("the database " + where + " is unusable (" + r.message + ")");
  log::Error("prefs: database " + where + " is corrupt (" + r.message + "); moved aside to \"" +
             aside->string() + "\", starting with an empty store");
  store = std::make_unique<Store>();
  r = store->OpenAt(path);
  if (r.failure == Failure::None) return store;
  store.reset();
  return OpenInMemory("cannot create a fresh " + where + " (" + r.message + ")");
}

Store& Use() {
  auto& store = Current();
  if (!store) store = OpenStore(folders::Persistent() / "prefs.sqlite");
  return *store;
}

}  // namespace

bool Open(const fs::path& path) {
  Current().reset();
  Current() = OpenStore(path);
  return !Current()->path().empty();
}

void Close() {
  Current().reset();
}

fs::path CurrentPath() {
  return Current() ? Current()->path() : fs::path{};
}

bool SetInt(std::string_view key, int value) {
  return Use().Write(key, kInt, [&](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, value); });
}

bool SetFloat(std::string_view key, float value) {
  return Use().Write(key, kFloat,
                     [&](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
}

bool SetString(std::string_view key, std::string_view value) {
  return Use().Write(key, kString, [&](sqlite3_stmt* s, int i) {
    const char* data = value.empty() ? "" : value.data();
    sqlite3_bind_text64(s, i, data, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  });
}

int GetInt(std::string_view key, int defaultValue) {
  return Use()
      .Read<int>(key, kInt,
                 [](sqlite3_stmt* s) -> std::optional<int> {
                   if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return std::nullopt;
                   sqlite3_int64 v = sqlite3_column_int64(s, 1);
                   if (v < INT_MIN || v > INT_MAX) return std::nullopt;
                   return static_cast<int>(v);
                 })
      .value_or(defaultValue);
}

float GetFloat(std::string_view key, float defaultValue) {
  return Use()
      .Read<float>(key, kFloat,
                   [](sqlite3_stmt* s) -> std::optional<float> {
                     // SQLite keeps a NaN as NULL.
                     if (sqlite3_column_type(s, 1) == SQLITE_NULL)
                       return std::numeric_limits<float>::quiet_NaN();
                     return static_cast<float>(sqlite3_column_double(s, 1));
                   })
      .value_or(defaultValue);
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
  auto v = Use().Read<std::string>(key, kString, [](sqlite3_stmt* s) -> std::optional<std::string> {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    int size = sqlite3_column_bytes(s, 1);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
  });
  return v ? *v : std::string(defaultValue);
}

bool HasKey(std::string_view key) {
  return Use().Has(key);
}
bool DeleteKey(std::string_view key) {
  return Use().Delete(key);
}
bool DeleteAll() {
  return Use().DeleteAll();
}

}  // namespace engine::prefs
