// The random numbers of a simulation, written out here so that a seed gives
// the same numbers on every platform and for every number of threads:
//   - SplitMix64 (a Weyl sequence by 0x9E3779B97F4A7C15 through a 64-bit
//     finalizer) turns a seed into the four words of a xoshiro256** state;
//   - xoshiro256** gives the 64-bit numbers: result rotl(s1 * 5, 7) * 9,
//     then the state shifted as its authors publish it;
//   - a uniform number in (0, 1) is the top 53 bits of one 64-bit number
//     plus a half, times 2^-53: never 0 nor 1, so every inverse
//     distribution function is finite at it.
// Streams are counter-based: the stream of (seed, domain, index) depends on
// nothing else, so draw i of a run has the same numbers whichever thread
// computes it and whatever was drawn before. No standard library
// distribution is used; their results are not specified.
#pragma once

#include <cstdint>

namespace vexo {

/// The SplitMix64 finalizer: a 64-bit mix in which every input bit moves
/// every output bit.
std::uint64_t Mix64(std::uint64_t x);

class RandomStream {
 public:
  /// The stream `index` of `domain` under `seed`: its state comes from a
  /// SplitMix64 sequence started at h3, where h1 = Mix64(seed + G), h2 =
  /// Mix64(h1 + (domain + 1) G), h3 = Mix64(h2 + (index + 1) G), G the
  /// Weyl increment. Mix64 is one to one and G odd, so two indexes of one
  /// seed and domain never start at the same place.
  RandomStream(std::uint64_t seed, std::uint64_t domain, std::uint64_t index);

  /// The next xoshiro256** number.
  std::uint64_t Next();
  /// The next uniform number in (0, 1): (Next() >> 11 + 0.5) x 2^-53.
  double Uniform();
  /// A whole number in [0, n), n > 0: the floor of n x Uniform() (the
  /// bias is below n x 2^-53).
  std::uint64_t Below(std::uint64_t n);

 private:
  std::uint64_t s_[4];
};

}  // namespace vexo
