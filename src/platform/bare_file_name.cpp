/*
 * The first broken rule comes back as a phrase that the throwing wrapper fits after "this one"; an
 * empty phrase means the name passed.
 */
#include "platform/bare_file_name.h"

#include "base/run_error.h"

namespace vexo {

std::string BareFileNameProblem(std::string_view name, size_t maxLength) {
  if (name.empty()) return "is empty";
  for (char ch : name) {
    // Where char is signed, bytes from 128 up would be negative and count as control characters
    // without this cast.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 32 || c == 127) return "holds a control character";
  }
  if (name.find_first_of("/\\") != std::string_view::npos) return "holds a folder separator";
  if (name.find(':') != std::string_view::npos) return "names a drive";
  if (name == "." || name == "..") return "is \"" + std::string(name) + "\"";
  // Counts bytes, limit included: with 12, "SEASONAL.DMD" still passes.
  if (name.size() > maxLength) return "is longer than " + std::to_string(maxLength) + " characters";
  return {};
}

void RequireBareFileName(std::string_view name, std::string_view what, size_t maxLength) {
  const std::string problem = BareFileNameProblem(name, maxLength);
  if (problem.empty()) return;
  throw RunError(std::string(name), 0, 0,
                 std::string(what) + " must be a bare file name: this one " + problem +
                     "; nothing was opened");
}

}  // namespace vexo
