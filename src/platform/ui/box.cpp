/*
 * Turns the words of a placement into anchors, pivot, offset and size, and answers where a box
 * lies by asking for its frame. The words are read from left to right and each changes the
 * placement built so far, so their order matters. The setters never store a position: they convert
 * it to the parent's units and correct the offset.
 */
#include "platform/ui/box.h"

#include "platform/base/strings.h"
#include "platform/content/node.h"
#include "platform/scene/type.h"
#include "platform/ui/detail/frames.h"

namespace vantorra::ui {
namespace {

constexpr int kX = 0;
constexpr int kY = 1;

// Reads the words of a placement one clause at a time.
class PlacementReader {
public:
    explicit PlacementReader(const content::Node& node)
        : _node(node), _words(strings::Split(strings::Replace(node.Text(), ",", " "), ' ')) {
        // A comma followed by a space turns into two spaces, and the empty word between them would
        // be rejected as unknown.
        std::erase(_words, "");
    }

    Placement Read() {
        // Text that starts with a size means a centred box: "200 50" puts both anchors at 0.5 with
        // no offset and a size of 200 x 50. Otherwise the default placement, which fills the
        // parent, is the starting point.
        if (SizeComesNext()) {
            Pin(kX, 0.5F, 0);
            Pin(kY, 0.5F, 0);
        }
        while (_next < _words.Count()) {
            const std::string& word = _words[_next++];
            if (!ReadPinned(word) && !ReadStretched(word)) _node.Fail("'" + word + "' is no word of a placement");
        }
        return _at;
    }

private:
    bool SizeComesNext() const {
        return _next < _words.Count() && (_words[_next] == "auto" || strings::TryParseFloat(_words[_next]));
    }

    float Number() {
        const auto number = _next < _words.Count() ? strings::TryParseFloat(_words[_next++]) : std::nullopt;
        if (!number) _node.Fail("a number is missing in the placement '" + _node.Text() + "'");
        // Relies on Fail not returning, as the number would be empty here.
        return *number;
    }

    void ReadSize(int axis) {
        _at.automatic[axis] = _next < _words.Count() && _words[_next] == "auto";
        if (_at.automatic[axis]) ++_next;
        _at.size[axis] = _at.automatic[axis] ? 0 : Number();
    }

    void Pin(int axis, float anchor, float offset) {
        // With the pivot on the anchor, the offset is the gap between the same edges: "right 10
        // 200" gives anchor 1, offset -10 and size 200.
        _at.anchorMin[axis] = _at.anchorMax[axis] = _at.pivot[axis] = anchor;
        _at.offset[axis] = offset;
        ReadSize(axis);
    }

    // On the middle of the span, if one came before.
    void Center(int axis) {
        Pin(axis, (_at.anchorMin[axis] + _at.anchorMax[axis]) / 2, 0);
        // Pin has just set the pivot to the anchor, which after "xspan 0.2 0.6" is 0.4 and not the
        // middle of the box.
        _at.pivot[axis] = 0.5F;
    }

    void Inset(int axis, float low, float high) {
        // Assumes a pivot of 0.5. "across 10 30" gives size -40 and offset -10, so in a parent 400
        // wide the box is 360 wide around 190 and runs from 10 to 370.
        _at.size[axis] = -low - high;
        _at.offset[axis] = (low - high) / 2;
    }

    bool ReadPinned(const std::string& word) {
        if (word == "left" || word == "bottom") {
            Pin(word == "left" ? kX : kY, 0, Number());
        } else if (word == "right" || word == "top") {
            Pin(word == "right" ? kX : kY, 1, -Number());
        } else if (word == "center" || word == "middle") {
            Pin(word == "center" ? kX : kY, 0.5F, Number());
        } else if (word == "width" || word == "height") {
            Center(word == "width" ? kX : kY);
        } else if (word == "pivot") {
            // Braces evaluate from left to right, so x is read before y. The offset then moves
            // with the pivot to keep a box of fixed size in place: from pivot 0.5 to 0 at size 100
            // it changes by -50. The size must therefore come earlier in the text.
            const Vec2 pivot{Number(), Number()};
            _at.offset += (pivot - _at.pivot) * _at.size;
            _at.pivot = pivot;
        } else {
            return false;
        }
        return true;
    }

    bool ReadStretched(const std::string& word) {
        if (word == "fill") {
            _at.size = Vec2(SizeComesNext() ? -2 * Number() : 0);
        } else if (word == "across") {
            // Read ahead of the call, because C++ does not fix the order in which arguments are
            // evaluated.
            const float left = Number();
            Inset(kX, left, Number());
        } else if (word == "down") {
            const float top = Number();
            Inset(kY, Number(), top);
        } else if (word == "xspan" || word == "yspan") {
            const int axis = word == "xspan" ? kX : kY;
            _at.anchorMin[axis] = Number();
            _at.anchorMax[axis] = Number();
        } else {
            return false;
        }
        return true;
    }

    const content::Node& _node;
    List<std::string> _words;
    int _next = 0;
    Placement _at;
};

}  // namespace

Placement Placement::FromContent(const content::Node& node) {
    return PlacementReader(node).Read();
}

REGISTER_COMPONENT(Box);

void Box::Describe(Type<Box>& type) {
    DESCRIBE_FIELDS(at, shift, grow, free, onTop);
    DESCRIBE_PROPERTIES(Size, ScreenPosition);
}

Rect Box::LocalRect() const {
    return FrameOf(Object()).rect;
}

Vec2 Box::LocalPosition() const {
    return FrameOf(Object()).position;
}

void Box::SetLocalPosition(Vec2 position) {
    // Adding the difference to the present position spares working out what the anchors
    // contribute.
    at.offset += position - LocalPosition();
}

Vec2 Box::ScreenPosition() const {
    return FrameOf(Object()).toScreen.origin;
}

void Box::SetScreenPosition(Vec2 position) {
    const Ref<SceneObject> parent = Object().Parent();
    SetLocalPosition((parent ? FrameOf(*parent) : CanvasFrame()).toScreen.Undo(position));
}

Rect Box::ScreenRect() const {
    return FrameOf(Object()).ScreenRect();
}

Vec2 Box::ScreenToLocal(Vec2 point) const {
    return FrameOf(Object()).toScreen.Undo(point);
}

}  // namespace vantorra::ui
