#pragma once

#include <optional>
#include <span>

#include "platform/ui/element.h"

namespace vantorra::ui {

// Room left free inside a rectangle. Written as `8`, `[horizontal, vertical]` or `[left, top, right, bottom]`.
struct Padding {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    Rect Inside(const Rect& rect) const;
    Vec2 Total() const { return {left + right, top + bottom}; }
    static Padding FromContent(const content::Node& node);
};

// Start is the left or the top.
enum class Justify { Start, Center, End };
DESCRIBE_ENUM(Justify, Start, Center, End);

// Places the active children of its object.
class Layout : public Element {
public:
    using Children = std::span<const SceneObject* const>;

    Padding pad;
    Justify justify = Justify::Start;

    // One rectangle for each child.
    virtual std::vector<Rect> Arrange(Children children, const Rect& area) const = 0;
    // The size that the children need, in the given width if there is one.
    virtual Vec2 Measure(Children children, std::optional<float> width) const = 0;

    Role GetRole() const override { return Role::Layout; }
    static void Describe(Type<Layout>& type);
};

// Lines children up along one axis. There a child has its box's size, or a share of the spare room if its box
// stretches, or the size of its content if it has no box. On the other axis its box places it as usual.
class Stack : public Layout {
public:
    float gap = 8;

    std::vector<Rect> Arrange(Children children, const Rect& area) const override;
    Vec2 Measure(Children children, std::optional<float> width) const override;
    static void Describe(Type<Stack>& type);

protected:
    explicit Stack(int axis) : _axis(axis) {}

private:
    std::vector<float> Lengths(Children children, const Rect& inside) const;
    float Gaps(const std::vector<float>& lengths) const;

    int _axis;
};

class Row : public Stack {
public:
    Row() : Stack(0) {}
    static void Describe(Type<Row>& type);
};

class Column : public Stack {
public:
    Column() : Stack(1) {}
    static void Describe(Type<Column>& type);
};

// Puts children into equal cells, row by row.
class Grid : public Layout {
public:
    // A width of 0 shares the whole width among the columns.
    Vec2 cell{100, 100};
    Vec2 gap{8, 8};
    // 0 takes as many as fit.
    int columns = 0;
    // Orders the cells by the children's names rather than as they come.
    bool sortByName = false;

    std::vector<Rect> Arrange(Children children, const Rect& area) const override;
    Vec2 Measure(Children children, std::optional<float> width) const override;
    static void Describe(Type<Grid>& type);

private:
    int ColumnsIn(float width) const;
};

}  // namespace vantorra::ui
