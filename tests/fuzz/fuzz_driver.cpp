// Replay driver for the fuzz targets in builds without libFuzzer: runs every
// file of the corpus folder, then a fixed number of deterministic mutations
// of them (byte flips, truncations, inserted and deleted bytes), through
// LLVMFuzzerTestOneInput. A target signals a broken invariant by aborting.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR [MUTATIONS]\n", argv[0]);
    return 2;
  }
  long mutations = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 1000;
  std::vector<std::string> corpus;
  for (const auto& e : std::filesystem::recursive_directory_iterator(argv[1])) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (corpus.empty()) {
    std::fprintf(stderr, "%s: the corpus folder %s is empty\n", argv[0], argv[1]);
    return 1;
  }
  auto run = [](const std::string& s) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  };
  for (const std::string& s : corpus) run(s);
  std::mt19937 rng(12345);
  for (long i = 0; i < mutations; ++i) {
    std::string s = corpus[rng() % corpus.size()];
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < edits && !s.empty(); ++k) {
      size_t at = rng() % s.size();
      switch (rng() % 4) {
        case 0: s[at] = static_cast<char>(rng()); break;
        case 1: s.resize(at); break;
        case 2: s.insert(at, 1, "0123456789 ,\"-.E\r\n"[rng() % 18]); break;
        default: s.erase(at, 1); break;
      }
    }
    run(s);
  }
  std::printf("%zu corpus files and %ld mutations ran\n", corpus.size(), mutations);
  return 0;
}
