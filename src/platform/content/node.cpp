/*
 * Reads content values: a node is a shared pointer to data that is set once, and its text becomes
 * a number, vector or colour only when a reader asks for it. The readers build on each other,
 * vectors on Float() and Float() on Text(), so a wrong kind or a bad text ends in Fail(), which
 * throws with the node's place. Named colours are looked up in the colour table, whose entries go
 * through the same reader.
 */
#include "platform/content/node.h"

#include <fmt/core.h>

#include "platform/base/strings.h"
#include "platform/content/library.h"
#include "platform/math/curve.h"

namespace vantorra::content {

struct Node::Data {
    Kind kind = Kind::Null;
    Place place;
    std::string text;
    std::vector<Node> items;
    std::vector<Entry> entries;
};

namespace {

template <class Vector>
Vector ReadVector(const Node& node) {
    // A lone 2 read as a Vec3 gives (2, 2, 2). A null node has zero items and so fails the count
    // below.
    if (node.IsScalar()) return Vector(node.Float());
    if (std::ssize(node.Items()) != Vector::length()) node.Fail(fmt::format("expected {} numbers", Vector::length()));
    Vector vector;
    for (int index = 0; index < Vector::length(); ++index) {
        vector[index] = node.Items()[static_cast<std::size_t>(index)].Float();
    }
    return vector;
}

template <class T>
T OrFail(std::optional<T> parsed, const Node& node, std::string_view wanted) {
    if (!parsed) node.Fail(fmt::format("expected {}, found \"{}\"", wanted, node.Text()));
    return *parsed;
}

Color ReadHexColor(std::string_view digits, const Node& node) {
    const bool isHex = digits.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
    // Checked before std::stoi, which would otherwise throw an exception of its own that names no
    // file or line.
    if (!isHex || (digits.size() != 6 && digits.size() != 8)) node.Fail("expected \"#rrggbb\" or \"#rrggbbaa\"");
    // "ff8000" gives 1, 128/255 and 0; nothing stands at digit 6, so alpha becomes 1.
    const auto channel = [digits](std::size_t at) {
        return at < digits.size() ? static_cast<float>(std::stoi(std::string(digits.substr(at, 2)), nullptr, 16)) / 255
                                  : 1;
    };
    return {channel(0), channel(2), channel(4), channel(6)};
}

Color ReadNamedColor(std::string_view name, const Node& node) {
    if (name.starts_with('#')) return ReadHexColor(name.substr(1), node);
    const Node& named = Table("colors")[name];
    if (!named) node.Fail(fmt::format("unknown colour \"{}\"", name));
    // The entry may be a list, a hex text or another colour's name. Its errors point at the table,
    // not at `node`.
    return named.AsColor();
}

}  // namespace

Node Node::Scalar(std::string text, Place place) {
    Node node;
    node._data = std::make_shared<Data>(Data{.kind = Kind::Scalar, .place = std::move(place), .text = std::move(text)});
    return node;
}

Node Node::ListOf(std::vector<Node> items, Place place) {
    Node node;
    node._data = std::make_shared<Data>(Data{.kind = Kind::List, .place = std::move(place), .items = std::move(items)});
    return node;
}

Node Node::MapOf(std::vector<Entry> entries, Place place) {
    Node node;
    node._data =
        std::make_shared<Data>(Data{.kind = Kind::Map, .place = std::move(place), .entries = std::move(entries)});
    return node;
}

Node Node::Numbers(std::initializer_list<float> numbers, Place place) {
    std::vector<Node> items;
    for (const float number : numbers) {
        // fmt's plain "{}" writes the shortest digits that parse back to the same float.
        items.push_back(Scalar(fmt::format("{}", number), place));
    }
    return ListOf(std::move(items), std::move(place));
}

Node::Kind Node::GetKind() const {
    return _data ? _data->kind : Kind::Null;
}

const std::vector<Node>& Node::Items() const {
    static const std::vector<Node> kNone;
    if (!IsNull() && !IsList()) Fail("expected a list");
    return _data ? _data->items : kNone;
}

const std::vector<Node::Entry>& Node::Entries() const {
    static const std::vector<Entry> kNone;
    if (!IsNull() && !IsMap()) Fail("expected a map");
    return _data ? _data->entries : kNone;
}

// The reference points into this node's data, so keep a copy of the node while using it. A key
// written without a value also gives a null node; only Has() tells that from an absent key.
const Node& Node::operator[](std::string_view key) const {
    static const Node kNull;
    for (const Entry& entry : Entries()) {
        if (entry.key == key) return entry.value;
    }
    return kNull;
}

bool Node::Has(std::string_view key) const {
    return std::any_of(Entries().begin(), Entries().end(), [key](const Entry& entry) { return entry.key == key; });
}

const std::string& Node::Text() const {
    if (!IsScalar()) Fail(IsNull() ? "a value is missing" : "expected a single value");
    return _data->text;
}

bool Node::Bool() const {
    return OrFail(strings::TryParseBool(Text()), *this, "true or false");
}
int Node::Int() const {
    return OrFail(strings::TryParseInt(Text()), *this, "an integer");
}
float Node::Float() const {
    return OrFail(strings::TryParseFloat(Text()), *this, "a number");
}
Vec2 Node::Vector2() const {
    return ReadVector<Vec2>(*this);
}
Vec3 Node::Vector3() const {
    return ReadVector<Vec3>(*this);
}
Vec4 Node::Vector4() const {
    return ReadVector<Vec4>(*this);
}

Quat Node::Rotation() const {
    if (Items().size() != 4) return math::Euler(Vector3());
    const Vec4 parts = Vector4();
    // Content puts w last, while the quaternion is built with w first: [0, 0, 0, 1] is no
    // rotation.
    return {parts.w, parts.x, parts.y, parts.z};
}

Color Node::AsColor() const {
    if (IsList()) {
        const Vec4 channels = Items().size() == 3 ? Vec4(Vector3(), 1) : Vector4();
        return {channels.r, channels.g, channels.b, channels.a};
    }
    const std::string_view text = Text();
    const std::size_t slash = text.find('/');
    const Color color = ReadNamedColor(text.substr(0, slash), *this);
    // In "amber/0.5" the slash is at 5, so "amber" is looked up and "0.5" replaces its alpha.
    // "#ff8000/0.5" works in the same way.
    if (slash == std::string_view::npos) return color;
    return color.WithAlpha(OrFail(strings::TryParseFloat(text.substr(slash + 1)), *this, "an alpha after the slash"));
}

Node::Place Node::GetPlace() const {
    return _data ? _data->place : Place{};
}

std::string Node::Where() const {
    const Place place = GetPlace();
    // A node without a place, such as the one for an absent key, can only say "content".
    return place.file ? fmt::format("{}:{}", *place.file, place.line) : "content";
}

void Node::Fail(std::string_view problem) const {
    throw ContentError(fmt::format("{}: {}", Where(), problem));
}

}  // namespace vantorra::content

namespace vantorra {

// The math folder stands beneath content, so the reading of its curves is here.
Curve Curve::FromContent(const content::Node& node) {
    if (node.IsScalar()) return {{{0, node.Float()}}};
    Curve curve;
    for (const content::Node& item : node.Items()) {
        // Without this check, Vector2() would take a lone 3 as the key (3, 3).
        if (!item.IsList()) item.Fail("expected [time, value]");
        const Vec2 key = item.Vector2();
        // Only a smaller time fails; two keys may share one.
        if (!curve.keys.empty() && key.x < curve.keys.back().time) item.Fail("the times of a curve must rise");
        curve.keys.push_back({key.x, key.y});
    }
    return curve;
}

}  // namespace vantorra
