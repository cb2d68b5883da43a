#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vantorra::xml {

struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;
    std::vector<Element> children;

    // An empty element when there is no such child.
    const Element& operator[](std::string_view childName) const;
};

// The document's root element. Raises ParseError for a malformed or absurdly deep text. Entities are not followed.
Element Parse(std::string_view text);
std::string Write(const Element& root);

}  // namespace vantorra::xml
