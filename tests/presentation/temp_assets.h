// Loadable templates written for one test into a temporary assets folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/folders.h"
#include "support/temp_dir.h"

namespace presentation_tests {

class TempAssets {
 public:
  TempAssets() { engine::folders::SetAssets(dir_.path()); }

  // Writes resources/<path>.json holding `objects` (the JSON of the object list).
  void WriteTemplate(const std::string& path, const std::string& objects) {
    std::filesystem::path file = dir_.path() / "resources" / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"objects": [)" << objects << "]}";
  }

  // A template holding one object of that name, optionally with a particle system on it.
  void WriteNamed(const std::string& path, const std::string& name, bool particles = false,
                  bool active = true) {
    std::string comps = particles ? R"(, "components": [{"type": "ParticleSystem"}])" : "";
    WriteTemplate(path, R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
                            comps + "}");
  }

 private:
  testing_support::TempDir dir_;
};

}  // namespace presentation_tests
