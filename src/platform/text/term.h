#pragma once

#include <string>

namespace vantorra::content {
class Node;
}

namespace vantorra::text {

// A field that names a term. Content that names an unknown one fails to load.
struct Term {
    std::string key;

    static Term FromContent(const content::Node& node);
};

}  // namespace vantorra::text
