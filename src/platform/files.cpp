#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/log.h"

namespace engine::files {
namespace fs = std::filesystem;

namespace {
// Built by appending: GCC 12 warns falsely (-Wrestrict) about "literal" + std::string here. A NUL
// byte is shown as "\0" so that it cannot cut the log line short either.
std::string Describe(const fs::path& p) {
  std::string out = "\"";
  for (char c : p.native()) {
    if (c == '\0') {
      out += "\\0";
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

void LogFailure(std::string_view what, const fs::path& p, std::string_view why) {
  log::Error("files: cannot " + std::string(what) + " " + Describe(p) + ": " + std::string(why));
}

// The system cuts a path at its first NUL byte, so such a path would reach another file.
bool RefusedForNul(std::string_view what, const fs::path& p) {
  if (p.native().find('\0') == std::string::npos) return false;
  LogFailure(what, p, "it holds a NUL byte");
  return true;
}

// Writes the whole buffer, retrying short writes and interrupted calls.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Flushes a folder's entry table so that a rename inside it survives a power cut.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

constexpr std::string_view kTemporaryPrefix = ".tmp-";

// The process that made a temporary file, read from its name (".tmp-<pid>-<n>"); none for any
// other name.
std::optional<pid_t> TemporaryOwner(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix)) return std::nullopt;
  name.remove_prefix(kTemporaryPrefix.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) return std::nullopt;
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + dash, pid);
  if (ec != std::errc() || end != name.data() + dash || pid <= 0) return std::nullopt;
  const std::string_view number = name.substr(dash + 1);
  if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return pid;
}

// A process that exists, or that exists but is not ours to signal, still runs.
bool ProcessRuns(pid_t pid) {
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

// A writer that dies mid-write leaves its temporary file behind for good, so each write first
// removes those of processes that no longer run. Those of running writers are theirs to finish.
void RemoveStrayTemporaries(const fs::path& folder) {
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::optional<pid_t> owner = TemporaryOwner(it->path().filename().native());
    if (!owner || ProcessRuns(*owner)) continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  if (removed > 0)
    log::Info("files: removed " + std::to_string(removed) +
              " temporary file(s) of stopped writers in " + Describe(folder));
}

// Creates a new, empty temporary file in `folder` under a short name, so that a file whose own
// name is as long as the folder allows can still be written. Never opens an existing file.
int CreateTemporary(const fs::path& folder, fs::path& tmp) {
  // Unique per process and call, so two writers never share one.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp = folder / (std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
                    std::to_string(counter++));
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAtomically(const fs::path& path, const char* data, std::size_t size) {
  if (RefusedForNul("write", path)) return false;
  std::error_code ec;
  fs::path parent = path.parent_path();
  if (!parent.empty() && !fs::exists(parent, ec)) {
    fs::create_directories(parent, ec);
    if (ec) {
      LogFailure("create the folder of", path, ec.message());
      return false;
    }
  }
  if (fs::is_directory(path, ec)) {
    LogFailure("write", path, "a folder is in the way");
    return false;
  }
  const fs::path folder = parent.empty() ? fs::path(".") : parent;
  RemoveStrayTemporaries(folder);
  fs::path tmp;
  int fd = CreateTemporary(folder, tmp);
  if (fd < 0) {
    LogFailure("write", path, std::strerror(errno));
    return false;
  }
  bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
  std::string why = ok ? "" : std::strerror(errno);
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    why = std::strerror(errno);
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    LogFailure("write", path, why);
    return false;
  }
  SyncFolder(parent);
  return true;
}

// Reads a whole regular file. Anything else (a folder, a device, a pipe) is refused before it is
// opened, so no stream error ever reaches a parser.
template <typename Out>
std::optional<Out> ReadAll(const fs::path& path, std::string& why) {
  // Cut at a NUL, the path would name another file.
  if (path.native().find('\0') != std::string::npos) {
    why = "it holds a NUL byte";
    return std::nullopt;
  }
  std::error_code ec;
  auto st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) {
    why = "no such file";
    return std::nullopt;
  }
  if (ec) {
    why = ec.message();
    return std::nullopt;
  }
  if (!fs::is_regular_file(st)) {
    why = "not a readable file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  Out out;
  char buf[1 << 16];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    out.insert(out.end(), buf, buf + in.gcount());
  }
  if (in.bad()) {
    why = "read error";
    return std::nullopt;
  }
  return out;
}

template <typename Out>
std::optional<Out> ReadLogged(const fs::path& path) {
  std::string why;
  auto out = ReadAll<Out>(path, why);
  if (!out) LogFailure("read", path, why);
  return out;
}
}  // namespace

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}
bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}
bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::optional<std::string> ReadText(const fs::path& path) {
  return ReadLogged<std::string>(path);
}
std::optional<Bytes> ReadBytes(const fs::path& path) {
  return ReadLogged<Bytes>(path);
}
TextRead TryReadText(const fs::path& path) {
  TextRead r;
  r.text = ReadAll<std::string>(path, r.error);
  return r;
}

bool WriteText(const fs::path& path, std::string_view text) {
  return WriteAtomically(path, text.data(), text.size());
}
bool WriteBytes(const fs::path& path, const Bytes& bytes) {
  return WriteAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool DeleteFile(const fs::path& path) {
  if (RefusedForNul("delete", path)) return false;
  std::error_code ec;
  auto st = fs::symlink_status(path, ec);
  if (ec || !fs::exists(st)) return false;
  if (fs::is_directory(st)) {
    LogFailure("delete", path, "it is a folder");
    return false;
  }
  if (!fs::remove(path, ec) || ec) {
    LogFailure("delete", path, ec.message());
    return false;
  }
  return true;
}

bool DeleteFolder(const fs::path& path) {
  if (RefusedForNul("delete the folder", path)) return false;
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(path, ec))) return false;
  fs::remove_all(path, ec);
  if (ec) {
    LogFailure("delete the folder", path, ec.message());
    return false;
  }
  return true;
}

bool CreateFolder(const fs::path& path) {
  if (RefusedForNul("create the folder", path)) return false;
  std::error_code ec;
  fs::create_directories(path, ec);
  if (fs::is_directory(path, ec)) return true;
  LogFailure("create the folder", path, ec ? ec.message() : "a file is in the way");
  return false;
}

std::vector<fs::path> ListFiles(const fs::path& folder, bool recursive) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return out;
  auto collect = [&](auto it) {
    for (auto end = decltype(it){}; it != end; it.increment(ec)) {
      if (ec) {
        LogFailure("list", folder, ec.message());
        break;
      }
      if (it->is_regular_file(ec)) out.push_back(it->path());
    }
  };
  if (recursive) {
    collect(fs::recursive_directory_iterator(folder, ec));
  } else {
    collect(fs::directory_iterator(folder, ec));
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string SafeName(std::string_view name) {
  // "%" is escaped too, so that no two names meet at one file. A lone "%" is never the escape of
  // anything else, so it can stand for the empty name.
  if (name.empty()) return "%";
  if (name == "." || name == "..") {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i)
      out += "%2E";
    return out;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0' || c == '%') {
      auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

fs::path Join(const fs::path& folder, std::string_view name) {
  std::string safe = SafeName(name);
  if (safe != name) {
    // The name as given may hold a NUL, which must not cut the line short.
    log::Warning("files: unsafe name " + Describe(std::string(name)) + " used as \"" + safe + "\"");
  }
  return folder / safe;
}

std::optional<fs::path> ResolveInside(const fs::path& root, std::string_view relative) {
  auto refuse = [&](std::string_view why) -> std::optional<fs::path> {
    log::Error("files: refused path " + Describe(std::string(relative)) + ": " + std::string(why));
    return std::nullopt;
  };
  if (relative.empty()) return refuse("empty");
  if (relative.front() == '/') return refuse("absolute");
  if (relative.find('\\') != std::string_view::npos) return refuse("holds \"\\\"");
  if (relative.find('\0') != std::string_view::npos) return refuse("holds a NUL byte");
  fs::path out = root;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return refuse("empty, \".\" or \"..\" part");
    out /= std::string(part);
    start = end + 1;
  }
  return out;
}

}  // namespace engine::files
