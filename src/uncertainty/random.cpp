#include "uncertainty/random.h"

namespace vexo {

namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

std::uint64_t Rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

}  // namespace

std::uint64_t Mix64(std::uint64_t x) {
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

RandomStream::RandomStream(std::uint64_t seed, std::uint64_t domain, std::uint64_t index) {
  std::uint64_t weyl = Mix64(seed + kGolden);
  weyl = Mix64(weyl + (domain + 1) * kGolden);
  weyl = Mix64(weyl + (index + 1) * kGolden);
  for (std::uint64_t& word : s_) {
    weyl += kGolden;
    word = Mix64(weyl);
  }
}

std::uint64_t RandomStream::Next() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

double RandomStream::Uniform() {
  constexpr double kTwoToMinus53 = 1.0 / 9007199254740992.0;
  return (static_cast<double>(Next() >> 11) + 0.5) * kTwoToMinus53;
}

std::uint64_t RandomStream::Below(std::uint64_t n) {
  const auto k = static_cast<std::uint64_t>(static_cast<double>(n) * Uniform());
  return k < n ? k : n - 1;
}

}  // namespace vexo
