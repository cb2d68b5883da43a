#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace vantorra::content {

// One value of a content file, with the place where it stands. Copies are cheap and nothing changes a node once it
// is made. Every reader raises a ContentError that names file and line.
class Node {
public:
    enum class Kind { Null, Scalar, List, Map };
    struct Entry;

    struct Place {
        std::shared_ptr<const std::string> file;
        int line = 0;
    };

    Node() = default;
    static Node Parse(std::string_view yaml, const std::string& fileName);
    // `path` is relative to the content folder.
    static Node ReadFile(const std::string& path);
    static Node Scalar(std::string text, Place place);
    static Node ListOf(std::vector<Node> items, Place place);
    static Node MapOf(std::vector<Entry> entries, Place place);
    // Lists of numbers that read back bit for bit.
    static Node Numbers(std::initializer_list<float> numbers, Place place);

    Kind GetKind() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsScalar() const { return GetKind() == Kind::Scalar; }
    bool IsList() const { return GetKind() == Kind::List; }
    bool IsMap() const { return GetKind() == Kind::Map; }
    explicit operator bool() const { return !IsNull(); }

    // A null node has no items and no entries.
    const std::vector<Node>& Items() const;
    const std::vector<Entry>& Entries() const;
    // The null node when the key is absent.
    const Node& operator[](std::string_view key) const;
    bool Has(std::string_view key) const;

    const std::string& Text() const;
    bool Bool() const;
    int Int() const;
    float Float() const;
    // One number stands for all of a vector's.
    Vec2 Vector2() const;
    Vec3 Vector3() const;
    Vec4 Vector4() const;
    // Three Euler angles, or x, y, z, w.
    Quat Rotation() const;
    // "#rrggbb", "#rrggbbaa", three or four numbers, or a name of tables/colors.yaml; "amber/0.5" sets the alpha.
    Color AsColor() const;

    Place GetPlace() const;
    // As in "scenes/Zizeri.yaml:12".
    std::string Where() const;
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    struct Data;
    std::shared_ptr<const Data> _data;
};

struct Node::Entry {
    std::string key;
    Node value;
    int line = 0;
};

}  // namespace vantorra::content
