// Replaces one file again and again through the atomic file write, each time with a whole new
// contents of one repeated byte, and prints the number of each write on its own line once the
// write has returned. The test kills it in the middle of a write and checks what it leaves.
//
// Usage: file_writer <file> <bytes per write>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: file_writer <file> <bytes per write>\n");
    return 2;
  }
  const std::size_t size = std::stoul(argv[2]);
  // Bounded, so a writer whose test went away stops by itself.
  for (int i = 0; i < 100000; ++i) {
    const engine::files::Bytes bytes(size, static_cast<std::uint8_t>(1 + i % 251));
    if (!engine::files::WriteBytes(argv[1], bytes)) return 4;
    std::string line = std::to_string(i) + "\n";
    if (::write(1, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 5;
  }
  return 0;
}
