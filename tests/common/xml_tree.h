// XML read back into a tree by a real parser (expat, as the system ships
// it), so that tests check the SVG pictures the program writes by their
// elements rather than by their text. Test support only; the program has no
// XML reader.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo::testing {

struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;  ///< the character data directly inside, unescaped
  std::vector<XmlElement> children;

  /// The attribute's value, or "" when there is none.
  std::string Attribute(const std::string& attribute) const;
  /// True when the class attribute holds every blank-separated word of
  /// `classes`.
  bool HasClasses(std::string_view classes) const;
  /// This element and every one below it, depth first, named `name` and
  /// holding `classes`.
  std::vector<const XmlElement*> FindAll(std::string_view name,
                                         std::string_view classes = {}) const;
  /// The character data of this element and of all below it, in order.
  std::string AllText() const;
};

/// The document element of `text`, or the parser's message (with its line)
/// when the text is not well-formed XML.
struct XmlParse {
  std::optional<XmlElement> root;
  std::string error;
};
XmlParse ParseXml(std::string_view text);

/// The pairs of an SVG polyline's "points" attribute ("x,y x,y ...").
std::vector<std::pair<double, double>> PolylinePoints(const XmlElement& polyline);

}  // namespace vexo::testing
