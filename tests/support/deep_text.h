// Building blocks for damaged data files: texts nested far deeper than any real file.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// `part` written `times` times in a row.
inline std::string Repeat(std::string_view part, int times) {
  std::string out;
  out.reserve(part.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i)
    out += part;
  return out;
}

// An array nested `levels` deep around `inner`: [[[inner]]].
inline std::string NestedArrays(int levels, std::string_view inner = "") {
  return Repeat("[", levels) + std::string(inner) + Repeat("]", levels);
}

}  // namespace testing_support
