/*
 * Turns a Value tree into JSON text, and turns an object described by a Shape into such a tree.
 * ToJSON hands its value to a Writer used once, where AppendValue picks the form by kind and is
 * called again by AppendArray and AppendObject for whatever they hold, all of it adding to one
 * string. Flatten goes the other way round: it walks raw memory by its shape and returns tables,
 * lists and simple values, which ToJSON can then print.
 */
#include "core/helpers/json_extender.h"
#include "platform/base/strings.h"
#include "platform/text/unicode.h"

namespace vantorra {
namespace {

// Collects the text of one value. Without `formatted` there is no white space but for one after each colon.
class Writer {
public:
    explicit Writer(bool formatted) : _formatted(formatted) {}

    // Can be called only on a temporary, because it moves the collected text out and leaves the
    // writer spent.
    std::string Write(const Value& value) && {
        AppendValue(value, 0);
        return std::move(_text);
    }

private:
    // Both count from the indent of the enclosing value. An object at 0 has its keys at column 2,
    // and an object nested in it has its keys at column 6 and its closing brace at column 4.
    static constexpr int kMemberIndent = 2;
    static constexpr int kNestedIndent = 4;

    void AppendValue(const Value& value, int indent);
    void AppendText(std::string_view text);
    void AppendUnit(char32_t unit);
    void AppendArray(const ValueList& list, int indent);
    void AppendObject(const ValueTable& table, int indent);

    void Indent(int spaces) {
        if (_formatted) _text.append(static_cast<std::size_t>(spaces), ' ');
    }
    void BreakLine() {
        if (_formatted) _text += '\n';
    }
    // JSON allows no comma after the last entry, but the line still ends there so that the closing
    // bracket gets its own.
    void EndEntry(bool isLast) {
        if (!isLast) _text += ',';
        BreakLine();
    }

    bool _formatted;
    std::string _text;
};

void Writer::AppendValue(const Value& value, int indent) {
    switch (value.GetKind()) {
        case Value::Kind::Null: _text += "null"; break;
        case Value::Kind::Bool: _text += value.AsBool() ? "true" : "false"; break;
        case Value::Kind::Int:
        case Value::Kind::Long: _text += std::to_string(value.AsLong()); break;
        case Value::Kind::Float: _text += strings::FromFloat(value.AsFloat()); break;
        case Value::Kind::Double: _text += strings::FromDouble(value.AsDouble()); break;
        case Value::Kind::Text: AppendText(value.AsText()); break;
        case Value::Kind::Vector: {
            const Vec3 vector = value.AsVector();
            AppendObject({{"x", vector.x}, {"y", vector.y}, {"z", vector.z}}, indent);
            break;
        }
        case Value::Kind::Rotation: {
            const Quat rotation = value.AsRotation();
            AppendObject({{"x", rotation.x}, {"y", rotation.y}, {"z", rotation.z}, {"w", rotation.w}}, indent);
            break;
        }
        case Value::Kind::List:
            // AppendArray indents its opening bracket, so a formatted list has to begin on a fresh
            // line. An object's brace stays behind the colon instead.
            BreakLine();
            AppendArray(value.AsList(), indent);
            break;
        case Value::Kind::Table: AppendObject(value.AsTable(), indent); break;
    }
}

// All but printable ASCII is escaped, in UTF-16 code units.
void Writer::AppendText(std::string_view text) {
    constexpr char32_t kFirstPaired = 0x10000;
    constexpr char32_t kHighSurrogates = 0xD800;
    constexpr char32_t kLowSurrogates = 0xDC00;
    constexpr char32_t kSurrogateCount = 0x400;

    _text += '"';
    for (const char32_t character : text::Decode(text)) {
        if (character < kFirstPaired) {
            AppendUnit(character);
        } else {
            AppendUnit(kHighSurrogates + (character - kFirstPaired) / kSurrogateCount);
            AppendUnit(kLowSurrogates + (character - kFirstPaired) % kSurrogateCount);
        }
    }
    _text += '"';
}

void Writer::AppendUnit(char32_t unit) {
    // The two strings are matched by index and must keep the same order: the tab is at index 3 in
    // the first, and "t" at index 3 in the second.
    constexpr std::u32string_view kEscaped = U"\"\\\b\t\n\f\r";
    constexpr std::string_view kEscapes = "\"\\btnfr";

    // This test comes first because the quote and the backslash are printable too and would
    // otherwise be written bare.
    if (const std::size_t escape = kEscaped.find(unit); escape != std::u32string_view::npos) {
        _text += '\\';
        _text += kEscapes[escape];
    } else if (unit >= ' ' && unit <= '~') {
        _text += static_cast<char>(unit);
    } else {
        _text += fmt::format("\\u{:04x}", static_cast<unsigned>(unit));
    }
}

void Writer::AppendArray(const ValueList& list, int indent) {
    Indent(indent);
    _text += '[';
    BreakLine();
    for (const Value& element : list) {
        Indent(indent + kMemberIndent);
        AppendValue(element, indent + kNestedIndent);
        // The last element is known by its address, so equal elements do no harm, but the loop has
        // to go by reference. An empty list never gets here, so back() is not asked of one.
        EndEntry(&element == &list.back());
    }
    Indent(indent);
    _text += ']';
}

void Writer::AppendObject(const ValueTable& table, int indent) {
    _text += '{';
    BreakLine();
    for (const ValueTable::Entry& member : table) {
        Indent(indent + kMemberIndent);
        // Every "@" is dropped before trimming, so "@ name" is written as "name".
        AppendText(strings::Trim(strings::Replace(member.first, "@", "")));
        _text += ": ";
        AppendValue(member.second, indent + kNestedIndent);
        EndEntry(&member + 1 == table.end());
    }
    Indent(indent);
    _text += '}';
}

}  // namespace

std::string JSONExtender::ToJSON(const Value& value, bool formating) {
    return Writer(formating).Write(value);
}

// The shape must describe what the pointer really points to, since the memory is read by it
// without a check.
Value JSONExtender::Flatten(const void* value, const Shape& shape) {
    // The shape's accessors serve readers and writers alike; nothing is changed through them here.
    void* source = const_cast<void*>(value);
    ValueTable members;
    switch (shape.kind) {
        // An enum is read as an int and wrapped in a table of one member, so it prints as an
        // object and not as a bare number.
        case Shape::Kind::Enum: return ValueTable{{"value__", *static_cast<const int*>(value)}};
        case Shape::Kind::Sequence: {
            ValueList elements;
            for (std::size_t index = 0; index < shape.count(value); ++index) {
                elements.push_back(Flatten(shape.at(source, index), shape.element()));
            }
            return elements;
        }
        case Shape::Kind::Map:
            for (std::size_t index = 0; index < shape.count(value); ++index) {
                members[shape.keyAt(value, index)] = Flatten(shape.at(source, index), shape.element());
            }
            return members;
        case Shape::Kind::Record:
            for (const PropertyInfo& property : shape.record().properties) {
                // A property arrives as a finished value, while a field below is flattened by its
                // own shape. Fields come second, so a field replaces a property of the same name.
                members[property.name] = property.read(source);
            }
            for (const FieldInfo& field : shape.record().fields) {
                members[field.name] = Flatten(field.In(value), *field.shape);
            }
            return members;
        default: return ToValue(value, shape);
    }
}

}  // namespace vantorra
