#include "platform/prefs.h"
#include "platform/text.h"

#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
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

// Why an open failed: a file whose contents are refused (damaged, foreign, of an unknown format) is
// moved aside; a failure of the device (no space, no permission, a lock, an I/O error) leaves the
// file alone, and the store lives in memory until the file can be used.
enum class Failure { None, BadFile, Other };

struct Opened {
  Failure failure = Failure::None;
  std::string message;
};

// Appended, not "literal" + string: GCC 12 warns falsely on that.
std::string Quoted(const fs::path& p) {
  std::string out = "\"";
  out += p.string();
  out += '"';
  return out;
}

fs::path WithSuffix(const fs::path& p, const char* suffix) {
  fs::path out = p;
  out += suffix;
  return out;
}

// A location the process may write to: refusing writes there comes from the file itself.
bool Writable(const fs::path& path) {
  fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  return ::access(path.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
}

Failure Classify(int rc, const fs::path& path) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
    // Our statements are fixed, so a plain error comes from the file's header or schema
    // ("unsupported file format", a schema it cannot read).
    case SQLITE_ERROR:
      return Failure::BadFile;
    case SQLITE_READONLY:
      // A file of a newer format opens for reading only.
      return !path.empty() && Writable(path) ? Failure::BadFile : Failure::Other;
    default:
      return Failure::Other;
  }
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
      if (sqlite3_db_readonly(db_.get(), "main") == 1) {
        return {Classify(SQLITE_READONLY, path), "the file opens for reading only"};
      }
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

  // What `key` holds, whatever its kind; none when it is absent or cannot be read.
  struct Peeked {
    int kind = kInt;
    bool isInteger = false;  // the value's storage: an integer (else a real, a text or NULL)
    sqlite3_int64 i = 0;
    double d = 0;
    std::string text;
  };
  std::optional<Peeked> Peek(std::string_view key) {
    sqlite3_stmt* s = select_.get();
    sqlite3_reset(s);
    BindText(s, 1, key);
    int rc = sqlite3_step(s);
    std::optional<Peeked> out;
    if (rc == SQLITE_ROW) {
      Peeked p;
      p.kind = sqlite3_column_int(s, 0);
      const int type = sqlite3_column_type(s, 1);
      p.isInteger = type == SQLITE_INTEGER;
      p.i = sqlite3_column_int64(s, 1);
      // SQLite keeps a NaN as NULL.
      p.d = type == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                : sqlite3_column_double(s, 1);
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
      if (text) p.text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
      out = std::move(p);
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

  // Copies the write-ahead log into the main file, so that a damaged or lost log costs nothing
  // written so far.
  bool Checkpoint(int mode) {
    if (path_.empty()) return true;
    commits_ = 0;
    int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, mode, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    log::Error("prefs: cannot copy the write-ahead log into " + Quoted(path_) + ": " +
               sqlite3_errmsg(db_.get()));
    return false;
  }

  // Adds every value of `from` whose key this store does not hold, in one transaction. Answers
  // the number added, or -1 when nothing could be written.
  int AddMissing(Store& from) {
    Stmt read, insert;
    if (!from.Prepare(read, "SELECT key, kind, value FROM prefs") ||
        !Prepare(insert,
                 "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(key) DO NOTHING") ||
        !Exec("BEGIN IMMEDIATE")) {
      return -1;
    }
    int added = 0, rc = SQLITE_ROW;
    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
      sqlite3_reset(insert.get());
      for (int i = 0; i < 3; ++i)
        sqlite3_bind_value(insert.get(), i + 1, sqlite3_column_value(read.get(), i));
      if (sqlite3_step(insert.get()) != SQLITE_DONE) break;
      added += sqlite3_changes(db_.get());
    }
    if (rc != SQLITE_DONE || !Exec("COMMIT")) {
      Exec("ROLLBACK");
      return -1;
    }
    return added;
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
    if (rc != SQLITE_DONE) {
      Report(verb, key);
      return false;
    }
    // The write is durable in the log already; a failed checkpoint is reported on its own.
    if (!path_.empty() && ++commits_ >= kCommitsPerCheckpoint)
      Checkpoint(SQLITE_CHECKPOINT_PASSIVE);
    return true;
  }

  // The line is only built on failure, so a write costs no string work.
  void Report(const char* verb, const std::string_view* key) {
    std::string line = std::string("prefs: cannot ") + verb;
    if (key) line += " \"" + std::string(*key) + "\"";
    log::Error(line + ": " + sqlite3_errmsg(db_.get()));
  }

  Opened Fail(int rc) {
    std::string msg = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
    return {Classify(rc, path_), msg};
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
  int commits_ = 0;  // since the last checkpoint
  // Statements are declared after the connection so they are finalized before it closes.
  Db db_;
  Stmt upsert_, select_, delete_, deleteAll_;
};

struct Session {
  std::unique_ptr<Store> store;
  // The bad values warned about, by key, so that a value read again and again is logged once;
  // writing or deleting the key forgets it.
  std::map<std::string, std::string, std::less<>> warned;
  // The file the store belongs in, also while it lives in memory.
  fs::path target;
  bool unsavedReported = false;
};

Session& Current() {
  // Never destroyed, so that a use from another static object's destructor finds a live session;
  // the closer shuts the database when the program ends.
  static Session* const session = new Session;
  static const struct Closer {
    ~Closer() { session->store.reset(); }
  } closer;
  return *session;
}

std::uintmax_t SizeOf(const fs::path& p) {
  std::error_code ec;
  auto size = fs::file_size(p, ec);
  return ec ? 0 : size;
}

// Renames the damaged file and its WAL and index files to the first free "<file>.corrupt-<n>".
// A missing main file leaves the other two to move. On failure `why` says what could not move.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& why) {
  std::error_code ec;
  fs::path aside;
  for (int n = 1;; ++n) {
    aside = WithSuffix(path, (".corrupt-" + std::to_string(n)).c_str());
    if (!fs::exists(aside, ec) && !fs::exists(WithSuffix(aside, "-wal"), ec)) break;
  }
  if (fs::exists(fs::symlink_status(path, ec))) {
    fs::rename(path, aside, ec);
    if (ec) {
      why = "cannot move " + Quoted(path) + " aside: " + ec.message();
      return std::nullopt;
    }
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path from = WithSuffix(path, suffix);
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, WithSuffix(aside, suffix), ec);
    // Without its log the moved file would lose the log's writes, so that must move too.
    if (ec && std::string_view(suffix) == "-wal") {
      why = "cannot move " + Quoted(from) + " aside: " + ec.message();
      return std::nullopt;
    }
  }
  return aside;
}

struct FileOpen {
  std::unique_ptr<Store> store;
  std::string why;  // when there is no store
};

// Opens the file, moving a damaged one aside first. What was moved aside is logged; why the file
// cannot be used is left to the caller, so that retries stay quiet.
FileOpen OpenFile(const fs::path& path) {
  std::error_code ec;
  std::string why;
  if (!path.parent_path().empty()) fs::create_directories(path.parent_path(), ec);
  const fs::path wal = WithSuffix(path, "-wal");
  const bool noMain = !fs::exists(fs::symlink_status(path, ec));
  if (SizeOf(wal) > 0 && (noMain || (fs::is_regular_file(path, ec) && SizeOf(path) == 0))) {
    // SQLite would silently delete a log whose main file is empty; what it holds is kept.
    auto aside = MoveAside(path, why);
    if (!aside) {
      return {nullptr,
              Quoted(path) + " is empty or missing beside its write-ahead log, but " + why};
    }
    log::Error("prefs: database " + Quoted(path) + (noMain ? " is missing" : " is empty") +
               " beside a write-ahead log of " +
               std::to_string(SizeOf(WithSuffix(*aside, "-wal"))) + " bytes; the log is kept as " +
               Quoted(WithSuffix(*aside, "-wal")) + ", starting with an empty store");
  }
  auto store = std::make_unique<Store>();
  Opened r = store->OpenAt(path);
  if (r.failure == Failure::None) return {std::move(store), {}};
  store.reset();  // the file must be closed before it is renamed
  if (r.failure == Failure::Other) {
    return {nullptr, "cannot open " + Quoted(path) + " (" + r.message + ")"};
  }
  auto aside = MoveAside(path, why);
  if (!aside) {
    return {nullptr,
            "the database " + Quoted(path) + " is unusable (" + r.message + ") and " + why};
  }
  log::Error("prefs: database " + Quoted(path) + " is corrupt (" + r.message +
             "); moved aside to " + Quoted(*aside) + ", starting with an empty store");
  store = std::make_unique<Store>();
  r = store->OpenAt(path);
  if (r.failure == Failure::None) return {std::move(store), {}};
  return {nullptr, "cannot create a fresh " + Quoted(path) + " (" + r.message + ")"};
}

void Start(const fs::path& path) {
  Session& s = Current();
  s = Session{};  // closes the store in use first
  s.target = path;
  FileOpen opened = OpenFile(path);
  if (opened.store) {
    s.store = std::move(opened.store);
    return;
  }
  log::Error("prefs: " + opened.why + "; values are kept in memory until the file can be used");
  s.store = std::make_unique<Store>();
  s.store->OpenAt({});
}

Store& Use() {
  Session& s = Current();
  if (!s.store) Start(folders::Persistent() / "prefs.sqlite");
  return *s.store;
}

// While the store lives in memory every write tries the file again. Once it opens, the values
// kept in memory are added to it, and writes are durable again. A key the file holds already
// keeps the file's value: the game never read it this run, so the value in memory was built on
// a default.
Store& UseForWrite() {
  Store& current = Use();
  if (!current.path().empty()) return current;
  Session& s = Current();
  FileOpen opened = OpenFile(s.target);
  if (!opened.store) return current;
  int added = opened.store->AddMissing(current);
  if (added < 0) return current;
  log::Info("prefs: saving to " + Quoted(s.target) + " again, with " + std::to_string(added) +
            " new keys kept in memory");
  s.store = std::move(opened.store);
  s.unsavedReported = false;
  return *s.store;
}

// A write that only reached memory reports false; the first one of a stretch says so.
bool Durable(const Store& store, bool written) {
  if (!written || !store.path().empty()) return written;
  Session& s = Current();
  if (!s.unsavedReported) {
    s.unsavedReported = true;
    log::Error("prefs: progress is not being saved: " + Quoted(s.target) +
               " cannot be used, so values are kept in memory for now and the file is tried "
               "again on every write");
  }
  return false;
}

}  // namespace

bool Open(const fs::path& path) {
  Start(path);
  return !Current().store->path().empty();
}

void Close() {
  Current() = Session{};
}

fs::path CurrentPath() {
  const Session& s = Current();
  return s.store ? s.store->path() : fs::path{};
}

bool Checkpoint() {
  const Session& s = Current();
  if (!s.store) return true;
  if (s.store->path().empty()) return false;
  return s.store->Checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
}

namespace {
void Forget(std::string_view key) {
  auto& warned = Current().warned;
  if (auto it = warned.find(key); it != warned.end()) warned.erase(it);
}
}  // namespace

bool SetInt(std::string_view key, int value) {
  Forget(key);
  Store& s = UseForWrite();
  return Durable(
      s, s.Write(key, kInt, [&](sqlite3_stmt* st, int i) { sqlite3_bind_int(st, i, value); }));
}

bool SetFloat(std::string_view key, float value) {
  Forget(key);
  Store& s = UseForWrite();
  return Durable(
      s, s.Write(key, kFloat, [&](sqlite3_stmt* st, int i) { sqlite3_bind_double(st, i, value); }));
}

bool SetString(std::string_view key, std::string_view value) {
  Forget(key);
  Store& s = UseForWrite();
  return Durable(s, s.Write(key, kString, [&](sqlite3_stmt* st, int i) {
    const char* data = value.empty() ? "" : value.data();
    sqlite3_bind_text64(st, i, data, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }));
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
  Forget(key);
  Store& s = UseForWrite();
  return Durable(s, s.Delete(key));
}
bool DeleteAll() {
  Current().warned.clear();
  Store& s = UseForWrite();
  return Durable(s, s.DeleteAll());
}

// ---- Checked reads ----------------------------------------------------------------------------

namespace {

constexpr std::size_t kQuotedBytes = 80;

// The shortest form that reads back as `v` in its own width.
template <typename Real>
std::string Number(Real v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

std::string QuotedText(std::string_view text) {
  std::string out = "\"";
  if (text.size() <= kQuotedBytes) {
    out += text;
  } else {
    out += text.substr(0, engine::text::CharacterBoundary(text, kQuotedBytes));
    out += "...";
  }
  return out + "\"";
}

// The stored value as a warning shows it, with its kind.
std::string Shown(const Store::Peeked& p) {
  switch (p.kind) {
    case kInt:
      return "the int " + (p.isInteger ? std::to_string(p.i) : QuotedText(p.text));
    case kFloat:
      return "the float " + Number(static_cast<float>(p.d));
    case kString:
      return p.text.empty() ? "an empty text" : "the text " + QuotedText(p.text);
    default:
      return "a value of unknown kind";
  }
}

void Warn(std::string_view key, const std::string& shown, std::string_view want,
          const std::string& used) {
  auto& warned = Current().warned;
  auto it = warned.find(key);
  if (it != warned.end() && it->second == shown) return;
  if (it == warned.end())
    warned.emplace(std::string(key), shown);
  else
    it->second = shown;
  log::Warning("prefs: stored \"" + std::string(key) + "\" holds " + shown + ", not " +
               std::string(want) + "; " + used + " is used instead");
}

std::string IntRange(int min, int max) {
  return "an int from " + std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace

int ReadInt(std::string_view key, int min, int max, int fallback) {
  auto p = Use().Peek(key);
  if (!p) return fallback;
  if (p->kind == kInt && p->isInteger && p->i >= min && p->i <= max) return static_cast<int>(p->i);
  Warn(key, Shown(*p), IntRange(min, max), std::to_string(fallback));
  return fallback;
}

float ReadFloat(std::string_view key, float min, float max, float fallback) {
  auto p = Use().Peek(key);
  if (!p) return fallback;
  if (p->kind == kFloat) {
    const auto v = static_cast<float>(p->d);
    if (std::isfinite(v) && v >= min && v <= max) return v;
  }
  Warn(key, Shown(*p), "a finite float from " + Number(min) + " to " + Number(max),
       Number(fallback));
  return fallback;
}

std::string ReadString(std::string_view key, std::string_view fallback) {
  auto p = Use().Peek(key);
  if (!p) return std::string(fallback);
  if (p->kind == kString) return std::move(p->text);
  Warn(key, Shown(*p), "a text", fallback.empty() ? "\"\"" : QuotedText(fallback));
  return std::string(fallback);
}

void WarnBadText(std::string_view key, std::string_view text, std::string_view want,
                 std::string_view used) {
  Warn(key, text.empty() ? "an empty text" : "the text " + QuotedText(text), want,
       std::string(used));
}

}  // namespace engine::prefs
