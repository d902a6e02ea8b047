// The app's folders. Each root is settable so that tests run in temporary directories.
#pragma once

#include <filesystem>

namespace engine::folders {
// Root of the shipped data: scenes/, resources/, streaming/ and build.json live below it.
const std::filesystem::path& Assets();
void SetAssets(std::filesystem::path p);
// Persistent data folder (saved pictures, the preference store).
const std::filesystem::path& Persistent();
void SetPersistent(std::filesystem::path p);
// Temporary cache folder.
const std::filesystem::path& Cache();
void SetCache(std::filesystem::path p);
// Streaming-assets folder (the JSON tables); defaults to Assets()/streaming.
const std::filesystem::path& Streaming();
void SetStreaming(std::filesystem::path p);
}  // namespace engine::folders
