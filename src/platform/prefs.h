// The key-value preference store: int, float and text values by key, kept in one SQLite database.
//
// Every write is durable when the call returns (the game writes on every change and never saves):
// each write is its own transaction in WAL mode with full syncing, so an acknowledged write
// survives a killed process and a power cut. A key holds one value of one type; writing it again
// with another type replaces both. Reading a key with another type than it was written with, or
// a missing key, gives the caller's default.
//
// The store opens itself on first use at folders::Persistent()/"prefs.sqlite" unless Open chose
// another file. A database file that is corrupt or is not a preference store is moved aside
// (renamed to "<file>.corrupt-<n>", its WAL and index files with it: never deleted), an error line
// says so, and the game runs on with a fresh store. When even a fresh file cannot be made, the
// store lives in memory for the run, again with an error line.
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

// Writes return true once the value is on disk; false (with an error line) when it failed.
bool SetInt(std::string_view key, int value);
bool SetFloat(std::string_view key, float value);
bool SetString(std::string_view key, std::string_view value);

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
std::string GetString(std::string_view key, std::string_view defaultValue = "");

bool HasKey(std::string_view key);
bool DeleteKey(std::string_view key);
bool DeleteAll();

}  // namespace engine::prefs
