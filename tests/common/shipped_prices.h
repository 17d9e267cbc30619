// The energy price projections of the shipped ENCOST93.RAN read from its
// bytes, not through the program's reader: what tests of derived DOE rates
// compare with.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/host_helpers.h"

namespace vexo::testing {

/// Value k (1-based) of record `record` (1-based) of a projection data file
/// of 404-byte records, from its bytes: a little-endian IEEE 754 single.
inline float PriceAt(const std::string& data, int record, int k) {
  const size_t at = static_cast<size_t>(record - 1) * 404 + 4 * static_cast<size_t>(k - 1);
  uint32_t bits = 0;
  for (int b = 3; b >= 0; --b)
    bits = (bits << 8) | static_cast<unsigned char>(data[at + static_cast<size_t>(b)]);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

/// The same of the shipped ENCOST93.RAN.
inline float ShippedPrice(int record, int k) {
  static const std::string data =
      ReadHostFile(std::filesystem::path(VEXO_SOURCE_DIR) / "support" / "ENCOST93.RAN");
  return PriceAt(data, record, k);
}

/// The DOE rate of study year k of record `record` of the shipped file (it
/// starts in 1993 and holds 101 years) for a study from `baseYear`, with
/// `inflation`: the year's price ratio, inflated; past the file's last
/// year, the inflation rate.
inline float ShippedRate(int record, int baseYear, int k, float inflation) {
  const int now = baseYear - 1993 + k;  // value of the year k of the study
  if (now + 1 > 101) return inflation;
  return static_cast<float>(static_cast<double>(ShippedPrice(record, now + 1)) /
                                ShippedPrice(record, now) * (1.0 + inflation) -
                            1);
}

}  // namespace vexo::testing
