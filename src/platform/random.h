// Seedable random source with the engine's range conventions.
#pragma once

#include <cstdint>

namespace engine::random {
void Seed(std::uint32_t seed);
// Integer in [min, max): the upper bound is excluded; max <= min gives min.
int Range(int min, int max);
// Float in [min, max]: both bounds included.
float Range(float min, float max);
// Float in [0, 1], both included.
float Value();
}  // namespace engine::random
