// The fixture of the data tests: a UI test whose run-long tables and lists start empty, with the
// shipped tables loaded.
#pragma once

#include <string>

#include "data/globe.h"
#include "data/load_json.h"
#include "platform/sound.h"
#include "support/ui_fixture.h"

namespace data_tests {

class DataTest : public testing_support::UITest {
 protected:
  DataTest() {
    game::Globe::ResetRun();
    game::LoadJson::LoadAll();
  }
  ~DataTest() override {
    game::Globe::ResetRun();
    game::objxl::Clear();
  }
  int Plays(const std::string& sound) {
    return engine().Get<engine::SoundPlayer>().PlayCount(sound);
  }
};

}  // namespace data_tests
