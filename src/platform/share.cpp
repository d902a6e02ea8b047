/*
 * Opening the sheet shows nothing: Share builds a record, logs it as information or as an error,
 * and appends it to the current engine's module whether or not the file exists.
 */
#include "platform/share.h"

#include "platform/files.h"
#include "platform/log.h"

namespace engine {

ShareSheet& ShareSheet::Current() {
  return Engine::Current().Get<ShareSheet>();
}

bool ShareSheet::Share(const std::filesystem::path& file, std::string_view subject,
                       std::string_view text, std::string_view mimeType) {
  ShareRecord r{file, std::string(subject), std::string(text), std::string(mimeType),
                files::IsFile(file)};
  if (r.fileExisted)
    log::Info("share sheet: \"" + file.string() + "\", subject \"" + r.subject + "\"");
  else
    log::Error("share sheet: no file \"" + file.string() + "\" to share");
  // The log lines read r, so it is moved away only after them.
  Current().shares_.push_back(std::move(r));
  return Current().shares_.back().fileExisted;
}

}  // namespace engine
