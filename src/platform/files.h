// Files and folders of the app. Failures are logged and reported through the return value; nothing
// here throws into game code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

using Bytes = std::vector<std::uint8_t>;

// True when a file or folder exists at `path`.
bool Exists(const std::filesystem::path& path);
bool IsFile(const std::filesystem::path& path);
bool IsFolder(const std::filesystem::path& path);

// Whole file contents; nullopt (and an error line) when the file is missing or unreadable.
std::optional<std::string> ReadText(const std::filesystem::path& path);
std::optional<Bytes> ReadBytes(const std::filesystem::path& path);

// A read that logs nothing, for callers that name the file in their own message: the contents,
// or why there are none ("no such file", "not a readable file" for a folder or a device, or the
// system's reason).
struct TextRead {
  std::optional<std::string> text;
  std::string error;
};
TextRead TryReadText(const std::filesystem::path& path);

// Replaces the file atomically: the data goes to a temporary file (under a short name) in the
// same folder, is flushed to disk, and is then renamed over the old file, so a crash leaves either
// the old or the new contents. Missing parent folders are created. Returns false (with an error
// line) on failure, leaving any old file untouched. A process killed mid-write leaves its
// temporary file (".tmp-<pid>-<n>"); the next write into that folder removes the temporary files
// of processes that no longer run.
//
// These and the other functions that change files refuse (false, with an error line) a path that
// holds a NUL byte, since the system would cut it there and reach another file.
bool WriteText(const std::filesystem::path& path, std::string_view text);
bool WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

// Removes one file. Missing is not an error (returns false, no log line); a folder is refused.
bool DeleteFile(const std::filesystem::path& path);
// Removes a folder and everything below it. Returns false when nothing was there.
bool DeleteFolder(const std::filesystem::path& path);

// Creates the folder and its missing parents. True when it exists afterwards.
bool CreateFolder(const std::filesystem::path& path);

// Every file below `folder` (subfolders included when `recursive`), sorted by path. Folders
// themselves are not listed. A missing folder gives an empty list.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                             bool recursive = true);

// Turns a name the game built (an object name, a save key, a digest) into one safe file name:
// "/", "\", a NUL byte and the escape character "%" itself become "%2F", "%5C", "%00" and "%25";
// "." and ".." become "%2E" and "%2E%2E", and the empty name becomes "%". Every other name passes
// unchanged. The mapping is fixed and one to one: saving and loading under the same name always
// meet at the same file, and two different names never share one.
std::string SafeName(std::string_view name);

// `folder` / SafeName(name): the result is always a direct child of `folder`. A name that had to
// change is logged as a warning.
std::filesystem::path Join(const std::filesystem::path& folder, std::string_view name);

// Resolves a relative path with "/"-separated parts (a resource path such as "ui/icons/star")
// below `root`. Refused with an error line (nullopt) when it is absolute, holds a "\" or a NUL, or
// has an empty, "." or ".." part, so it can never leave `root`.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root,
                                                   std::string_view relative);

}  // namespace engine::files
