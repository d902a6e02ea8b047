// Writes the preference steps of prefs_steps.h into a store, one by one, and prints the number of
// each step on its own line once the call has returned. The test kills it at random points and
// checks that every printed step is in the store.
//
// Usage: prefs_writer <database file> <key prefix>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/prefs.h"
#include "prefs_steps.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: prefs_writer <database file> <key prefix>\n");
    return 2;
  }
  if (!engine::prefs::Open(argv[1])) return 3;
  const std::string prefix = argv[2];
  // Bounded, so a writer whose test went away stops by itself.
  for (int i = 0; i < 100000; ++i) {
    prefs_steps::Step s = prefs_steps::At(prefix, i);
    bool ok = false;
    switch (s.op) {
      case prefs_steps::Op::SetInt:
        ok = engine::prefs::SetInt(s.key, s.intValue);
        break;
      case prefs_steps::Op::SetFloat:
        ok = engine::prefs::SetFloat(s.key, s.floatValue);
        break;
      case prefs_steps::Op::SetString:
        ok = engine::prefs::SetString(s.key, s.stringValue);
        break;
      case prefs_steps::Op::Delete:
        ok = engine::prefs::DeleteKey(s.key);
        break;
    }
    if (!ok) return 4;
    std::string line = std::to_string(i) + "\n";
    if (::write(1, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 5;
  }
  return 0;
}
