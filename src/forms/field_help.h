// The field help file "FIELDS.HLP" (supplied beside the program, a text a
// user can read): one line of help for every field of every data screen,
// shown on row 24 while the cursor is in the field. Its lines:
//
//   ; a comment                 ignored, as are empty lines
//   [general project data]      the screen the lines after it are for, as
//                               the screen's field names call it
//   DiscountRate = The rate ... a field's name, " = ", its help (at most 78
//                               characters, what fits beside column 1)
//
// A line of another shape, a field named twice or a help line too long is a
// RunError naming the file and the line. Which names a screen has is
// forms/screen_fields.h's; whether the file covers them is checked where
// a screen is built.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vexo {

inline constexpr const char* kFieldHelpFile = "FIELDS.HLP";
inline constexpr size_t kMaxHelpLength = 78;

class FieldHelp {
 public:
  /// The help of field `name` of `screen`; null when the file has none.
  const std::string* Find(std::string_view screen, std::string_view name) const;
  void Add(std::string screen, std::string name, std::string help);

 private:
  std::map<std::pair<std::string, std::string>, std::string, std::less<>> help_;
};

FieldHelp ReadFieldHelp(const std::string& fileName, std::string_view text);

}  // namespace vexo
