// The key-value preference store: int, float and text values by key, kept in one SQLite database.
//
// Every write is durable when the call returns (the game writes on every change and never saves):
// each write is its own transaction in WAL mode with full syncing, so an acknowledged write
// survives a killed process and a power cut. Every kCommitsPerCheckpoint writes, and when the app
// goes to the background or quits (Checkpoint), the log is copied into the main file, so a
// damaged or lost log costs at most the last few writes. A key holds one value of one type;
// writing it again with another type replaces both. Reading a key with another type than it was
// written with, or a missing key, gives the caller's default.
//
// The store opens itself on first use at folders::Persistent()/"prefs.sqlite" unless Open chose
// another file. A database file whose contents SQLite refuses (corrupt, not a preference store,
// of a format it cannot write), or an empty or missing one beside a non-empty log, is moved aside
// (renamed to "<file>.corrupt-<n>", its WAL and index files with it: never deleted), an error
// line says so, and the game runs on with a fresh store. When the file cannot be used for another
// reason (a read-only folder, a full disk, a lock), the store lives in memory: writes there
// answer false and the first says that progress is not being saved; every later write tries the
// file again, and once it opens the values kept in memory are added to it (a key the file already
// holds keeps the file's value) and writes are durable again.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::prefs {

// Uses the database file at `path` from now on (closing any open one). The folder is created
// when missing. Returns false when the store had to fall back to memory.
bool Open(const std::filesystem::path& path);
// Closes the database; the next use opens the default file again.
void Close();
// The file in use, or an empty path while closed or in memory.
std::filesystem::path CurrentPath();

// Writes between two copies of the log into the main file: a lost log costs at most the writes
// since, and at this spacing the copies cost no measurable write time (bench_storage).
inline constexpr int kCommitsPerCheckpoint = 16;
// Copies the log into the main file now (the app calls it when paused and when quitting). False
// when that failed or the store lives in memory.
bool Checkpoint();

// Writes return true once the value is on disk; false (with an error line) when it failed or
// reached only memory.
bool SetInt(std::string_view key, int value);
bool SetFloat(std::string_view key, float value);
bool SetString(std::string_view key, std::string_view value);

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
std::string GetString(std::string_view key, std::string_view defaultValue = "");

bool HasKey(std::string_view key);

// Checked reads of the values the game uses. An absent key gives `fallback` quietly. A value of
// another kind, or outside [min, max] (a float also when it is not finite), gives `fallback` and
// one warning naming the key and the value; the same bad value of a key is warned about once,
// until the key is written or deleted.
int ReadInt(std::string_view key, int min, int max, int fallback);
float ReadFloat(std::string_view key, float min, float max, float fallback);
// A text; only its kind is checked here, its form by the reader (with WarnBadText).
std::string ReadString(std::string_view key, std::string_view fallback = "");
// The same warning for a stored text whose form the reader refuses: what it should be (`want`)
// and what is used instead.
void WarnBadText(std::string_view key, std::string_view text, std::string_view want,
                 std::string_view used);
// Deletes answer like writes.
bool DeleteKey(std::string_view key);
bool DeleteAll();

}  // namespace engine::prefs
