/*
 * Turns YAML text into nodes as the parser reports each event. Opened lists and maps wait on a
 * stack; a finished node goes into the innermost open one, or becomes the result when none is
 * open. For "a: [1, 2]" the map opens and receives "a", then the list opens, collects its two
 * numbers, closes and becomes the map's second node. Only when the map closes are its nodes paired
 * into entries.
 */
#include <fmt/core.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <sstream>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/content/node.h"

namespace vantorra::content {
namespace {

// Builds nodes straight from the parser's events, which is several times faster than going through its own tree.
class NodeBuilder final : public YAML::EventHandler {
public:
    explicit NodeBuilder(const std::string& fileName) : _file(std::make_shared<const std::string>(fileName)) {}

    Node Result() const { return _result; }

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark&, YAML::anchor_t anchor) override { Finish({}, anchor); }
    // The alias shares the anchored node's data and its place, so errors in it name the line of
    // the anchor.
    void OnAlias(const YAML::Mark&, YAML::anchor_t anchor) override { Finish(_anchors[anchor], YAML::NullAnchor); }

    // The tag is ignored and the text kept as it is; what it means is left to the reader that asks
    // for it.
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor, const std::string& text) override {
        Finish(Node::Scalar(text, PlaceOf(mark)), anchor);
    }

    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        _open.push_back({PlaceOf(mark), anchor});
    }

    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        _open.push_back({PlaceOf(mark), anchor});
    }

    void OnSequenceEnd() override {
        // Close() has to come before Finish(), which adds the node to whatever is then on top of
        // the stack: the parent.
        Collection list = Close();
        Finish(Node::ListOf(std::move(list.nodes), list.place), list.anchor);
    }

    void OnMapEnd() override {
        const Collection map = Close();
        std::vector<Node::Entry> entries;
        // The views point into key texts that `map` keeps alive until the end of this method.
        std::set<std::string_view> keys;
        for (std::size_t index = 0; index + 1 < map.nodes.size(); index += 2) {
            const Node& key = map.nodes[index];
            // A null key has no place of its own, so the error is raised at the map's.
            if (!key.IsScalar()) Node::Scalar({}, map.place).Fail("a key must be a plain text");
            if (!keys.insert(key.Text()).second) key.Fail(fmt::format("the key \"{}\" stands twice", key.Text()));
            entries.push_back({key.Text(), map.nodes[index + 1], key.GetPlace().line});
        }
        Finish(Node::MapOf(std::move(entries), map.place), map.anchor);
    }

private:
    // A map's nodes are its keys and values in turn.
    struct Collection {
        Node::Place place;
        YAML::anchor_t anchor = YAML::NullAnchor;
        std::vector<Node> nodes;
    };

    // The parser counts lines from 0.
    Node::Place PlaceOf(const YAML::Mark& mark) const { return {_file, mark.line + 1}; }

    Collection Close() {
        Collection collection = std::move(_open.back());
        _open.pop_back();
        return collection;
    }

    void Finish(Node node, YAML::anchor_t anchor) {
        // An anchor is recorded only once its node is complete.
        if (anchor != YAML::NullAnchor) _anchors[anchor] = node;
        if (_open.empty()) {
            _result = std::move(node);
        } else {
            _open.back().nodes.push_back(std::move(node));
        }
    }

    std::shared_ptr<const std::string> _file;
    std::vector<Collection> _open;
    std::map<YAML::anchor_t, Node> _anchors;
    Node _result;
};

}  // namespace

Node Node::Parse(std::string_view yaml, const std::string& fileName) {
    std::istringstream stream{std::string(yaml)};
    NodeBuilder builder(fileName);
    try {
        // Only the first document of the text is read. An empty text triggers no event and gives a
        // null node.
        YAML::Parser(stream).HandleNextDocument(builder);
    } catch (const YAML::Exception& error) {
        throw ContentError(fmt::format("{}:{}: {}", fileName, error.mark.line + 1, error.msg));
    }
    return builder.Result();
}

Node Node::ReadFile(const std::string& path) {
    const std::optional<std::string> yaml = files::Read(files::ContentFolder() + "/" + path);
    if (!yaml) throw ContentError(path + ": the file cannot be read");
    return Parse(*yaml, path);
}

}  // namespace vantorra::content
