// The native share sheet, headless: opening it records the share (file, subject, text) for the
// game and tests to read back. The file must exist when the sheet opens; a missing one is an
// error line and the share is recorded as failed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace engine {

struct ShareRecord {
  std::filesystem::path file;
  std::string subject;
  std::string text;
  std::string mimeType;  // empty: none given
  bool fileExisted = false;
};

class ShareSheet : public Module {
 public:
  // Opens the sheet of the current engine with a file; true when the file exists.
  static bool Share(const std::filesystem::path& file, std::string_view subject,
                    std::string_view text, std::string_view mimeType = {});
  static ShareSheet& Current();

  const std::vector<ShareRecord>& shares() const { return shares_; }

 private:
  std::vector<ShareRecord> shares_;
};

}  // namespace engine
