#include "dialogs/file_names.h"

namespace vexo {

bool HasRefusedNameCharacter(std::string_view name) {
  return name.find_first_of(kRefusedNameCharacters) != std::string_view::npos ||
         (!name.empty() && name.front() == '.');
}

std::string_view BaseName(std::string_view name) {
  return name.substr(0, name.rfind('.'));
}

}  // namespace vexo
