/*
 * Turns values into MessagePack bytes and back, keeping each value's kind. Pack sends a value
 * through Writer, which recurses into lists and tables. Unpack lets the library's parser drive
 * Reader, which keeps the open containers on a stack and hands each to its parent when it closes.
 * IsWellFormed drives Checker through the same calls, with the same limits but only a small state
 * for each open container, so a change to what one accepts must be made in the other.
 */
#include "protocol/wire.h"

#include <bit>
#include <cmath>
#include <limits>
#include <msgpack.hpp>

namespace vantorra::protocol {
namespace {

// The kinds that MessagePack lacks, or would not tell from an integer.
enum class Extension : std::int8_t { Long = 1, Vector = 2, Rotation = 3 };

// MessagePack's type bytes for floats of 32 and 64 bits; the number follows with its highest byte
// first.
constexpr char kFloatMarker = '\xca';
constexpr char kDoubleMarker = '\xcb';

// The writer is its own packer's stream. Bytes from the packer and bytes appended directly land in
// one string, in the order of the calls.
class Writer {
public:
    void Write(const Value& value) {
        switch (value.GetKind()) {
            case Value::Kind::Null: _packer.pack_nil(); break;
            case Value::Kind::Bool: _packer.pack(value.AsBool()); break;
            // The packer picks the shortest form, so 5 takes a single byte.
            case Value::Kind::Int: _packer.pack_int32(value.AsInt()); break;
            case Value::Kind::Long: WriteLong(value.AsLong()); break;
            // The packer's own floats would turn into integers when they are whole.
            case Value::Kind::Float: WriteMarked(kFloatMarker, std::bit_cast<std::uint32_t>(value.AsFloat())); break;
            case Value::Kind::Double: WriteMarked(kDoubleMarker, std::bit_cast<std::uint64_t>(value.AsDouble())); break;
            case Value::Kind::Text: _packer.pack(value.AsText()); break;
            case Value::Kind::Vector: WriteFloats(Extension::Vector, value.AsVector()); break;
            case Value::Kind::Rotation: WriteRotation(value.AsRotation()); break;
            case Value::Kind::List: WriteList(value.AsList()); break;
            case Value::Kind::Table: WriteTable(value.AsTable()); break;
        }
    }

    // The packer's stream interface.
    void write(const char* bytes, std::size_t size) { _bytes.append(bytes, size); }

    std::string Take() { return std::move(_bytes); }

private:
    // The highest byte goes first: 0x01020304 is written as 01 02 03 04. Word must be unsigned, as
    // the callers see to.
    template <class Word>
    void WriteBigEndian(Word word) {
        for (int shift = (sizeof(Word) - 1) * 8; shift >= 0; shift -= 8) {
            _bytes += static_cast<char>(word >> shift);
        }
    }

    template <class Word>
    void WriteMarked(char marker, Word word) {
        _bytes += marker;
        WriteBigEndian(word);
    }

    // As a plain integer, a long 5 would come back as an int. The extension costs ten bytes: two
    // of header and eight of number.
    void WriteLong(std::int64_t value) {
        _packer.pack_ext(sizeof(value), static_cast<std::int8_t>(Extension::Long));
        WriteBigEndian(static_cast<std::uint64_t>(value));
    }

    // pack_ext writes only the header, so the loop must append exactly the length announced: 12
    // bytes for a vector, 16 for a rotation.
    template <class Floats>
    void WriteFloats(Extension extension, const Floats& floats) {
        _packer.pack_ext(Floats::length() * sizeof(float), static_cast<std::int8_t>(extension));
        for (int i = 0; i < Floats::length(); ++i) {
            WriteBigEndian(std::bit_cast<std::uint32_t>(floats[i]));
        }
    }

    // Spelling out x, y, z, w keeps the order on the wire independent of how glm stores a
    // quaternion.
    void WriteRotation(glm::quat q) { WriteFloats(Extension::Rotation, glm::vec4(q.x, q.y, q.z, q.w)); }

    void WriteList(const ValueList& list) {
        _packer.pack_array(static_cast<std::uint32_t>(list.size()));
        for (const Value& element : list) {
            Write(element);
        }
    }

    // Entries go in the table's order, so two equal tables may pack to different bytes.
    void WriteTable(const ValueTable& table) {
        _packer.pack_map(table.Count());
        for (const auto& [key, value] : table) {
            _packer.pack(key);
            Write(value);
        }
    }

    std::string _bytes;
    // The packer refers back to this writer, which must therefore stay where it was built.
    msgpack::packer<Writer> _packer{*this};
};

template <class Word>
Word ReadBigEndian(const char* bytes) {
    Word word = 0;
    for (std::size_t i = 0; i < sizeof(Word); ++i) {
        // Without the cast to unsigned, a byte from 0x80 up could be sign-extended and overwrite
        // the higher bytes.
        word = word << 8 | static_cast<unsigned char>(bytes[i]);
    }
    return word;
}

// Builds a value from the parser's calls. Every call may answer false, which ends the parse.
class Reader : public msgpack::null_visitor {
public:
    bool visit_nil() { return Add(Value()); }
    bool visit_boolean(bool value) { return Add(value); }
    // Longs travel as an extension, so a plain integer beyond int, such as 2'147'483'648, is
    // refused rather than widened.
    bool visit_positive_integer(std::uint64_t value) {
        return value <= std::numeric_limits<int>::max() && Add(static_cast<int>(value));
    }
    bool visit_negative_integer(std::int64_t value) {
        return value >= std::numeric_limits<int>::min() && Add(static_cast<int>(value));
    }
    bool visit_float32(float value) { return Add(value); }
    bool visit_float64(double value) { return Add(value); }
    // An empty text is built without touching the pointer.
    bool visit_str(const char* text, std::uint32_t size) {
        return size <= kMaxTextBytes && Add(size == 0 ? std::string() : std::string(text, size));
    }
    bool visit_bin(const char*, std::uint32_t) { return false; }

    // The first byte is the extension's type.
    bool visit_ext(const char* bytes, std::uint32_t size) {
        // The size counts the type byte, so a vector arrives as 13: one for the type and 12 for
        // its floats. A size of zero would leave no type to read.
        if (size == 0) return false;
        const auto extension = static_cast<Extension>(bytes[0]);
        const char* body = bytes + 1;
        const std::size_t length = size - 1;
        const auto at = [body](int i) { return std::bit_cast<float>(ReadBigEndian<std::uint32_t>(body + i * 4)); };
        if (extension == Extension::Long && length == sizeof(std::int64_t)) {
            return Add(static_cast<std::int64_t>(ReadBigEndian<std::uint64_t>(body)));
        }
        if (extension == Extension::Vector && length == 3 * sizeof(float)) return Add(glm::vec3(at(0), at(1), at(2)));
        if (extension == Extension::Rotation && length == 4 * sizeof(float)) {
            // The constructor takes w first, while the wire carries it last.
            return Add(glm::quat(at(3), at(0), at(1), at(2)));
        }
        return false;
    }

    bool start_array(std::uint32_t length) { return length <= kMaxListLength && Open(ValueList()); }
    bool end_array() { return Close(); }
    bool start_map(std::uint32_t keys) { return keys <= kMaxTableKeys && Open(ValueTable()); }
    bool end_map() { return Close(); }

    Value Take() { return std::move(_result); }

private:
    // In a table, the key that has been read and still waits for its value; in a list it stays
    // empty.
    struct Container {
        Value value;
        std::optional<std::string> key;
    };

    // A container stays on the stack until it ends and joins its parent only then. Exactly
    // kMaxNesting open containers are still accepted.
    bool Open(Value container) {
        _open.push_back({std::move(container), std::nullopt});
        return _open.size() <= kMaxNesting;
    }

    // The container must leave the stack before Add, which takes the last one open as the parent.
    bool Close() {
        Value finished = std::move(_open.back().value);
        _open.pop_back();
        return Add(std::move(finished));
    }

    // Puts a finished value where it belongs: the result at the top level, the end of a list, or a
    // table's next key or entry. For {"a": 1}, the text "a" becomes the waiting key, then 1 is
    // stored under it and the key is cleared. A repeated key keeps the last value.
    bool Add(Value value) {
        if (_open.empty()) {
            _result = std::move(value);
            return true;
        }
        Container& parent = _open.back();
        if (parent.value.Is(Value::Kind::List)) {
            parent.value.AsList().push_back(std::move(value));
        } else if (parent.key) {
            parent.value.AsTable()[*parent.key] = std::move(value);
            parent.key.reset();
        } else {
            // Only a text may be a key. A container in that place is refused here once it closes.
            if (!value.Is(Value::Kind::Text)) return false;
            parent.key = value.AsText();
        }
        return true;
    }

    std::vector<Container> _open;
    Value _result;
};

// Accepts what Reader accepts, without building anything.
class Checker : public msgpack::null_visitor {
public:
    bool visit_nil() { return Item(false); }
    bool visit_boolean(bool) { return Item(false); }
    bool visit_positive_integer(std::uint64_t value) { return value <= std::numeric_limits<int>::max() && Item(false); }
    bool visit_negative_integer(std::int64_t value) { return value >= std::numeric_limits<int>::min() && Item(false); }
    bool visit_float32(float) { return Item(false); }
    bool visit_float64(double) { return Item(false); }
    bool visit_str(const char*, std::uint32_t size) { return size <= kMaxTextBytes && Item(true); }
    bool visit_bin(const char*, std::uint32_t) { return false; }
    // The same types and exact lengths as in Reader, without decoding the body.
    bool visit_ext(const char* bytes, std::uint32_t size) {
        if (size == 0) return false;
        const auto extension = static_cast<Extension>(bytes[0]);
        const std::size_t length = size - 1;
        const bool known = (extension == Extension::Long && length == sizeof(std::int64_t)) ||
                           (extension == Extension::Vector && length == 3 * sizeof(float)) ||
                           (extension == Extension::Rotation && length == 4 * sizeof(float));
        return known && Item(false);
    }
    bool start_array(std::uint32_t length) { return length <= kMaxListLength && Open(Slot::Element); }
    bool end_array() { return Close(); }
    bool start_map(std::uint32_t keys) { return keys <= kMaxTableKeys && Open(Slot::Key); }
    bool end_map() { return Close(); }

private:
    // What the open container expects next: a list stays at Element, while a table alternates
    // between Key and Entry.
    enum class Slot { Element, Key, Entry };

    // Moves the parent on by one item and refuses a key that is not a text. Outside any container
    // there is nothing to track.
    bool Item(bool isText) {
        if (_open.empty()) return true;
        Slot& slot = _open.back();
        if (slot == Slot::Key) {
            slot = Slot::Entry;
            return isText;
        }
        if (slot == Slot::Entry) slot = Slot::Key;
        return true;
    }

    // The container counts as an item of its parent before it is pushed, so one in a key's place
    // fails at once and Close has only to pop.
    bool Open(Slot first) {
        if (!Item(false)) return false;
        _open.push_back(first);
        return _open.size() <= kMaxNesting;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    std::vector<Slot> _open;
};

}  // namespace

// The parser stops after one whole value, so the count of used bytes must match the size, or
// trailing bytes would pass.
bool IsWellFormed(std::string_view bytes) {
    Checker checker;
    std::size_t used = 0;
    try {
        return msgpack::parse(bytes.data(), bytes.size(), used, checker) && used == bytes.size();
    } catch (const msgpack::unpack_error&) {
        return false;
    }
}

// The limits on text, length and nesting are applied by the reading side, not here.
std::string Pack(const Value& value) {
    Writer writer;
    writer.Write(value);
    return writer.Take();
}

// A packed null gives an optional that holds a null value; an empty optional means that the bytes
// were refused.
std::optional<Value> Unpack(std::string_view bytes) {
    Reader reader;
    std::size_t used = 0;
    try {
        if (!msgpack::parse(bytes.data(), bytes.size(), used, reader) || used != bytes.size()) return std::nullopt;
    } catch (const msgpack::unpack_error&) {
        return std::nullopt;
    }
    return reader.Take();
}

}  // namespace vantorra::protocol
