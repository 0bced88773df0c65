// The seed's digit string: the decimal texts of the eight group sums of the bit table, joined.
#pragma once

#include "common/SaveFile.h"

#include <array>
#include <optional>
#include <string>

namespace six {

using SeedBits = std::array<std::array<double, kBitsPerGroup>, kSeedGroups>;

// The eight group sums' texts joined in group order ("01234567" for a fresh store).
std::string seedDigitString(const SeedBits& bits);
// The joined text read as a decimal number (leading zeros vanish); nothing when it does not
// read as one (only edited bits can do that).
std::optional<double> seedNumber(const SeedBits& bits);

} // namespace six
