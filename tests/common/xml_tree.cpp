/*
 * Turns expat's callbacks into a tree of XmlElement values and answers queries on it. ParseXml
 * hands a Builder to the callbacks as user data; Start, Characters and End then fill the tree
 * through a stack of the elements still open. The searches return pointers into that tree, so it
 * must outlive them and stay unchanged.
 */
#include "common/xml_tree.h"

#include <expat.h>

#include <sstream>

namespace vexo::testing {

namespace {

// `open` points into `root` and its descendants, innermost element last. A parent's `children` may
// reallocate when a sibling is added, but by then the earlier siblings are closed and off the
// stack, so no pointer in use is lost.
struct Builder {
  std::vector<XmlElement*> open;
  std::optional<XmlElement> root;
};

void Start(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto* b = static_cast<Builder*>(data);
  XmlElement e;
  e.name = name;
  // Expat passes names and values alternately, ended by a null pointer, hence the step of 2.
  for (int i = 0; attributes[i]; i += 2) e.attributes[attributes[i]] = attributes[i + 1];
  if (b->open.empty()) {
    b->root = std::move(e);
    b->open.push_back(&*b->root);
  } else {
    b->open.back()->children.push_back(std::move(e));
    b->open.push_back(&b->open.back()->children.back());
  }
}

void End(void* data, const XML_Char*) {
  static_cast<Builder*>(data)->open.pop_back();
}

void Characters(void* data, const XML_Char* s, int len) {
  auto* b = static_cast<Builder*>(data);
  // Appends because expat may deliver one run of text in several calls.
  if (!b->open.empty()) b->open.back()->text.append(s, static_cast<size_t>(len));
}

void Collect(const XmlElement& e, std::string_view name, std::string_view classes,
             std::vector<const XmlElement*>& out) {
  if (e.name == name && e.HasClasses(classes)) out.push_back(&e);
  for (const XmlElement& c : e.children) Collect(c, name, classes, out);
}

}  // namespace

std::string XmlElement::Attribute(const std::string& attribute) const {
  auto it = attributes.find(attribute);
  return it == attributes.end() ? std::string() : it->second;
}

bool XmlElement::HasClasses(std::string_view classes) const {
  std::istringstream want{std::string(classes)};
  // Blanks around both the list and the word make it match whole words only: "bar" is found in
  // "bar total" but not in "barchart". With no words wanted the loop never runs and every element
  // matches.
  const std::string have = " " + Attribute("class") + " ";
  for (std::string word; want >> word;)
    if (have.find(" " + word + " ") == std::string::npos) return false;
  return true;
}

std::vector<const XmlElement*> XmlElement::FindAll(std::string_view name,
                                                   std::string_view classes) const {
  std::vector<const XmlElement*> out;
  Collect(*this, name, classes, out);
  return out;
}

std::string XmlElement::AllText() const {
  std::string t = text;
  for (const XmlElement& c : children) t += c.AllText();
  return t;
}

XmlParse ParseXml(std::string_view text) {
  XmlParse out;
  Builder b;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &b);
  XML_SetElementHandler(parser, Start, End);
  XML_SetCharacterDataHandler(parser, Characters);
  // The final 1 says that this is the whole document, so an element left open is an error too.
  // After an error the partial tree is dropped and `root` stays empty.
  if (XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_ERROR) {
    out.error = "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " +
                XML_ErrorString(XML_GetErrorCode(parser));
  } else {
    out.root = std::move(b.root);
  }
  XML_ParserFree(parser);
  return out;
}

std::vector<std::pair<double, double>> PolylinePoints(const XmlElement& polyline) {
  std::vector<std::pair<double, double>> points;
  std::istringstream in(polyline.Attribute("points"));
  // Blanks separate the pairs, so "0,5 10,7.5" gives (0, 5) and (10, 7.5); std::stod throws on
  // text that is no number.
  for (std::string pair; in >> pair;) {
    const size_t comma = pair.find(',');
    points.emplace_back(std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1)));
  }
  return points;
}

}  // namespace vexo::testing
