/*
 * Draws numbers from one shared, fixed-seeded generator, so the same seed and calls repeat the
 * sequence.
 */
#include "platform/random.h"

#include <random>

namespace engine::random {
namespace {
std::mt19937& Gen() {
  static std::mt19937 g(12345u);
  return g;
}
}  // namespace

void Seed(std::uint32_t seed) {
  Gen().seed(seed);
}

int Range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both ends, so Range(0, 3) draws from 0 to 2.
  std::uniform_int_distribution<long long> d(min, static_cast<long long>(max) - 1);
  return static_cast<int>(d(Gen()));
}

float Value() {
  std::uint32_t v = Gen()();
  return static_cast<float>(static_cast<double>(v) / 4294967295.0);
}

float Range(float min, float max) {
  return min + (max - min) * Value();
}

}  // namespace engine::random
