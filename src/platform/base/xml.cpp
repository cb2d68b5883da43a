/*
 * Converts between XML text and a tree of Element values, with pugixml doing the parsing and
 * printing. Parse loads a document and copies it recursively through Read, so the result does not
 * depend on the pugixml document. Write goes the other way through Append.
 */
#include "platform/base/xml.h"

#include <pugixml.hpp>
#include <sstream>

#include "platform/base/error.h"

namespace vantorra::xml {
namespace {

constexpr int kMaxDepth = 32;

Element Read(pugi::xml_node node, int depth) {
    // The root has depth 0, so 33 nested levels pass and the 34th throws. This bounds the
    // recursion.
    if (depth > kMaxDepth) throw ParseError("the XML document is nested too deeply");
    Element element{.name = node.name(), .text = node.text().get()};
    for (const pugi::xml_attribute attribute : node.attributes()) {
        element.attributes[attribute.name()] = attribute.value();
    }
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) element.children.push_back(Read(child, depth + 1));
    }
    return element;
}

void Append(pugi::xml_node parent, const Element& element) {
    pugi::xml_node node = parent.append_child(element.name.c_str());
    for (const auto& [name, value] : element.attributes) {
        node.append_attribute(name.c_str()) = value.c_str();
    }
    // Text goes before the children, so text that stood between child elements does not return to
    // its old place.
    if (!element.text.empty()) node.text() = element.text.c_str();
    for (const Element& child : element.children) {
        Append(node, child);
    }
}

}  // namespace

const Element& Element::operator[](std::string_view childName) const {
    // One shared empty element lets lookups be chained: root["a"]["b"] is valid even when "a" is
    // absent.
    static const Element kNone;
    for (const Element& child : children) {
        if (child.name == childName) return child;
    }
    return kNone;
}

Element Parse(std::string_view text) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result) throw ParseError(std::string("malformed XML: ") + result.description());
    return Read(document.document_element(), 0);
}

std::string Write(const Element& root) {
    pugi::xml_document document;
    Append(document, root);
    std::ostringstream text;
    document.save(text, "  ");
    return text.str();
}

}  // namespace vantorra::xml
