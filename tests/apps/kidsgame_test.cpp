// The game executable, run as a user runs it: bad options and damaged data end the run with a
// message and a failing status, never with an abort.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/png_codec.h"
#include "support/deep_text.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Wraps an argument in single quotes, inside which the shell treats no character specially except
// the quote itself. That one is written by closing the quotes, adding an escaped quote and opening
// them again, so it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

void Write(const fs::path& file, const std::string& text) {
  // An output stream does not create missing folders, so the parents have to exist before the file
  // is opened.
  fs::create_directories(file.parent_path());
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // game is started.
  std::ofstream(file) << text;
}

// Runs the game as a separate process and judges it by its exit status and its printed text.
// GoogleTest builds a new fixture for each test, so tests share no folders, but several runs
// within one test use the same data folder unless they name another.
class Kidsgame : public ::testing::Test {
 protected:
  // The smallest assets that start: a scene list with one name and that scene with a single
  // object.
  Kidsgame() {
    Write(assets_ / "build.json", R"({"scenes": ["Start"]})");
    Write(assets_ / "scenes/Start.json", R"({"objects": [{"name": "Root"}]})");
  }

  // The status stays at -1 when the run did not exit normally, and the output holds both the
  // standard and the error stream.
  struct Outcome {
    bool exited = false;  // ended by returning, not by a signal
    int status = -1;
    std::string output;
  };

  // Runs the game on our assets and data folders (unless the arguments name their own), without
  // its trace unless asked.
  Outcome Run(const std::vector<std::string>& args, bool trace = false) {
    std::string command = Quote(GAME_APP_PATH);
    bool ownData = false, ownAssets = false;
    // An option counts as given only when it stands as its own argument. The defaults are left out
    // in that case, so a test can point the game at a bad folder without a second, good one beside
    // it.
    for (const auto& a : args) {
      ownData |= a == "--data";
      ownAssets |= a == "--assets";
      command += ' ';
      command += Quote(a);
    }
    if (!ownAssets) command += " --assets " + Quote(assets_.path().string());
    if (!ownData) command += " --data " + Quote((work_ / "data").string());
    fs::path out = work_ / "output.txt";
    if (!trace) command += " --no-trace";
    command += " > ";
    command += Quote(out.string());
    // This has to come after the redirection to the file; placed before it, the error stream would
    // still go to the old standard output.
    command += " 2>&1";
    int raw = std::system(command.c_str());
    Outcome o;
    // The raw value is a wait status, or -1 if no shell could be started. WEXITSTATUS has a
    // meaning only once WIFEXITED holds.
    o.exited = raw != -1 && WIFEXITED(raw);
    if (o.exited) o.status = WEXITSTATUS(raw);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    o.output = text.str();
    return o;
  }

  // A failing status alone would also fit a crash, so the output must carry the expected message
  // and no trace of a sanitizer report or of terminate.
  void ExpectRefused(const Outcome& o, const std::string& message) {
    EXPECT_TRUE(o.exited) << o.output;
    EXPECT_NE(o.status, 0) << o.output;
    EXPECT_NE(o.output.find(message), std::string::npos) << o.output;
    EXPECT_EQ(o.output.find("Sanitizer"), std::string::npos) << o.output;
    EXPECT_EQ(o.output.find("terminate"), std::string::npos) << o.output;
    // A finished run reports itself as in "ran 3 frames", so the missing words show that the
    // refusal came before the frame loop.
    EXPECT_EQ(o.output.find("ran "), std::string::npos) << "no frame ran\n" << o.output;
  }

  testing_support::TempDir assets_;
  testing_support::TempDir work_;
};

TEST_F(Kidsgame, BadNumbersAndDataFoldersAreRefusedWithAMessage) {
  // A plain file where a folder is expected: it cannot serve as the data folder, and no folder can
  // be made below it either.
  Write(work_ / "a-file", "x");
  const std::string file = (work_ / "a-file").string();
  // Not-a-number compares false with every bound, so a range check alone would let it pass; it has
  // its own message. 1e400 is beyond the largest double, about 1.8e308, and is reported as out of
  // range, unlike a written inf.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--fps", "nan"}, "--fps: nan is not a finite number"},
      {{"--fps", "0"}, "--fps: 0 must be above 0"},
      {{"--fps", "1e400"}, "--fps: 1e400 is past the range of a number"},
      {{"--seconds", "nan"}, "--seconds: nan is not a finite number"},
      {{"--seconds", "-1"}, "--seconds: -1 must be at least 0"},
      {{"--seconds", "inf"}, "--seconds: inf is not a finite number"},
      {{"--seconds", "1e400"}, "--seconds: 1e400 is past the range of a number"},
      {{"--frames", "99999999999999999999"}, "is past the range of a frame count"},
      {{"--frames", "-2"}, "--frames: -2 must be at least 0"},
      {{"--frames", "1.5"}, "--frames: 1.5 is not a whole number"},
      {{"--data", file}, "the data folder \"" + file + "\" cannot be used"},
      {{"--data", file + "/below"}, "cannot be used"},
      {{"--capture-at", "nan"}, "--capture-at: nan is not a finite number"},
      {{"--capture-at", "-1"}, "--capture-at: -1 must be at least 0"},
      {{"--capture-at", "1", "--capture-dir", file}, "the capture folder \"" + file + "\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    ExpectRefused(Run(c.args), c.message);
  }
  // The same run with sound options goes through.
  Outcome ok = Run({"--frames", "3", "--fps", "30", "--seconds", "0.5"});
  EXPECT_TRUE(ok.exited);
  EXPECT_EQ(ok.status, 0) << ok.output;
  // Half a second at 30 frames per second would be 15 frames, so the frame limit of 3 is the one
  // that ends this run.
  EXPECT_NE(ok.output.find("ran 3 frames"), std::string::npos) << ok.output;
}

TEST_F(Kidsgame, CapturesTheComposedScreenAtTheAskedTimes) {
  // The first scene shows one red image over the whole screen.
  Write(assets_ / "scenes/Start.json", R"({"objects": [{"name": "Canvas",
    "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
    "children": [{"name": "Red", "transform": {"type": "RectTransform",
      "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      "components": [{"type": "Image", "fields": {"color": [1, 0, 0, 1]}}]}]}]})");
  const fs::path shots = work_ / "shots";
  Outcome o =
      Run({"--frames", "3", "--capture-at", "0.03", "0", "5", "--capture-dir", shots.string()});
  EXPECT_EQ(o.status, 0) << o.output;
  // Three frames end long before 5 s. The missed time is reported, yet the run still counts as a
  // success.
  EXPECT_NE(o.output.find("capture: no picture at 5.000 s"), std::string::npos) << o.output;
  // The name carries the asked time with three decimals, so 0.03 becomes 0.030. The times were
  // given out of order, and each reachable one still gets its picture.
  for (const char* name : {"frame-0.000s.png", "frame-0.030s.png"}) {
    SCOPED_TRACE(name);
    auto bytes = engine::files::ReadBytes(shots / name);
    ASSERT_TRUE(bytes);
    auto picture = engine::png::Decode(*bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1920);
    EXPECT_EQ(picture->height, 1080);
    // The image covers the whole screen, so any pixel would do; colour 1 in the scene file becomes
    // 255 here.
    EXPECT_EQ(picture->pixels[1000], (engine::Color32{255, 0, 0, 255}));
  }
  EXPECT_FALSE(fs::exists(shots / "frame-5.000s.png"));
}

TEST_F(Kidsgame, DamagedDataEndsTheRunWithAMessage) {
  struct Case {
    const char* what;
    // Paths are relative to the assets folder and replace the working files there. The template
    // case also supplies a valid resources/Box.json, so its refusal is about the path and not
    // about a missing file.
    std::vector<std::pair<std::string, std::string>> files;  // "" text: a folder
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"a number in the scene list", {{"build.json", R"({"scenes": [1]})"}}, {}, "is not a name"},
      {"a null in the scene list", {{"build.json", R"({"scenes": [null]})"}}, {}, "is not a name"},
      {"a list in the scene list",
       {{"build.json", R"({"scenes": [["Start"]]})"}},
       {},
       "is not a name"},
      {"a folder for the build settings", {{"build.json", ""}}, {}, "not a readable file"},
      {"a first scene that is not JSON",
       {{"scenes/Start.json", "{ not json"}},
       {},
       "the first scene \"Start\" cannot be loaded"},
      {"a first scene that is a template",
       {{"build.json", R"({"scenes": ["../resources/Box"]})"},
        {"resources/Box.json", R"({"objects": [{"name": "Box"}]})"}},
       {},
       "refused path"},
      {"a folder for the plug-in rules",
       {{"rules.json", ""}},
       {"--native-rules", "rules.json"},
       "not a readable file"},
      {"a touch script with a step of an unknown kind",
       {{"script.json", R"({"steps": [{"do": "swipe"}]})"}},
       {"--input", "script.json"},
       "step 1: \"do\" must be one of"},
      {"a touch script releasing a finger never pressed",
       {{"script.json", R"({"steps": [{"do": "release", "finger": 2}]})"}},
       {"--input", "script.json"},
       "step 1 (release): finger 2 is not down: it was never pressed"},
      {"a missing touch script", {}, {"--input", "none.json"}, "cannot be read"},
      {"plug-in rules nested 100000 deep",
       {{"native_rules.json", R"({"rules": [)" + testing_support::NestedArrays(100000) + "]}"}},
       {},
       "nested deeper than 512 levels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps the damage of one from reaching the next.
    testing_support::TempDir assets;
    Write(assets / "build.json", R"({"scenes": ["Start"]})");
    Write(assets / "scenes/Start.json", R"({"objects": []})");
    for (const auto& [name, text] : c.files) {
      // Clears the way for either kind: a folder cannot be created where build.json already stands
      // as a file.
      fs::remove_all(assets / name);
      if (text.empty())
        fs::create_directories(assets / name);
      else
        Write(assets / name, text);
    }
    std::vector<std::string> args = {"--assets", assets.path().string()};
    // Only the second argument is taken as a file name and placed in the assets folder: "--input",
    // "none.json" keeps the option and turns the name into a full path. A case with a second file
    // option would need more than this.
    for (std::size_t i = 0; i < c.args.size(); ++i)
      args.push_back(i == 1 ? (assets / c.args[i]).string() : c.args[i]);
    // Because the arguments name their own assets, Run does not add the fixture's. The case of the
    // deeply nested rules passes no option at all: native_rules.json is read from the assets
    // folder by itself.
    ExpectRefused(Run(args), c.message);
  }
}

// The shipped first-start script, played by the runner on the shipped assets and a fresh data
// folder: past the consent dialog and the start screen to the map, each step in the log.
TEST_F(Kidsgame, TheFirstStartScriptPlaysPastTheConsentToTheMap) {
  const std::string assets = GAME_SOURCE_ASSETS;
  const std::vector<std::string> args = {
      "--assets", assets, "--input", assets + "/demo/first-start.json", "--seconds", "16"};
  // The trace is switched on because the step lines looked for below are printed only with it.
  Outcome o = Run(args, true);
  EXPECT_TRUE(o.exited);
  EXPECT_EQ(o.status, 0) << o.output;
  // Each line is searched for on its own, so this shows that all of them were printed but not in
  // which order.
  for (const char* line : {
           "input: step 1: tap \"PrivacyPolicy/content/Panel/AgreeBtn\"",
           "plug-in call UMengStart()",
           "input: step 2: tap \"Canvas/StartBtn\"",
           "scene \"Map\" loaded",
           "input: step 3: scene \"Map\" is active",
           "input: \"first-start.json\" played to its end",
       })
    EXPECT_NE(o.output.find(line), std::string::npos) << line << "\n" << o.output;
  EXPECT_EQ(o.output.find("[error] input"), std::string::npos) << o.output;

  // Without the trace the steps are not listed, and the run is the same (on a fresh data folder:
  // the consent is stored).
  std::vector<std::string> quietArgs = args;
  quietArgs.insert(quietArgs.end(), {"--data", (work_ / "quiet").string()});
  Outcome quiet = Run(quietArgs);
  EXPECT_EQ(quiet.status, 0) << quiet.output;
  EXPECT_EQ(quiet.output.find("input: step"), std::string::npos) << quiet.output;
}

// A step whose wait runs out ends the run there with a failing status.
TEST_F(Kidsgame, AFailedScriptStepEndsTheRun) {
  // The fixture's assets list only the scene "Start", so the wait for "Map" can end in no other
  // way than by its timeout.
  Write(work_ / "wait.json",
        R"({"steps": [{"do": "wait_scene", "at": 0.5, "scene": "Map", "timeout": 1}]})");
  Outcome o = Run({"--input", (work_ / "wait.json").string(), "--seconds", "10"});
  EXPECT_TRUE(o.exited);
  EXPECT_EQ(o.status, 1) << o.output;
  EXPECT_NE(o.output.find("[error] input: \"wait.json\" step 1 (wait_scene): the scene \"Map\" "
                          "was not active within 1 s (the active scene is \"Start\")"),
            std::string::npos)
      << o.output;
  // The step begins at 0.5 s and waits 1 s, so the run stops at 1.5 s, which is 90 frames at 60
  // per second. Running on to the asked 10 s would have given 600.
  EXPECT_NE(o.output.find("ran 90 frames"), std::string::npos) << o.output;
}

}  // namespace
