/*
 * Converts Value trees to AMF3 bytes and back, with one Writer or Reader per call. Both sides
 * number strings, containers and class traits in the order they first appear and replace repeats
 * by an index, so they must enter items in their tables at exactly the same points; one entry too
 * many or too few shifts the references that follow. Because containers are entered before their
 * contents, a value may contain itself, and the Reader has to break such cycles in whatever it
 * does not hand out. Malformed or unsupported input and unwritable values end in an Amf3Error.
 */
#include "platform/fs/Amf3.h"

#include "platform/core/Log.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace platform {

namespace {

namespace marker {
// These bytes open a value in the stream and are fixed by the AMF3 format, so they cannot be
// renumbered.
constexpr std::uint8_t UNDEFINED = 0x00;
constexpr std::uint8_t NULL_VALUE = 0x01;
constexpr std::uint8_t FALSE_VALUE = 0x02;
constexpr std::uint8_t TRUE_VALUE = 0x03;
constexpr std::uint8_t INTEGER = 0x04;
constexpr std::uint8_t DOUBLE = 0x05;
constexpr std::uint8_t STRING = 0x06;
constexpr std::uint8_t XML_DOCUMENT = 0x07;
constexpr std::uint8_t DATE = 0x08;
constexpr std::uint8_t ARRAY = 0x09;
constexpr std::uint8_t OBJECT = 0x0A;
constexpr std::uint8_t XML = 0x0B;
constexpr std::uint8_t BYTE_ARRAY = 0x0C;
constexpr std::uint8_t VECTOR_INT = 0x0D;
constexpr std::uint8_t VECTOR_UINT = 0x0E;
constexpr std::uint8_t VECTOR_DOUBLE = 0x0F;
constexpr std::uint8_t VECTOR_OBJECT = 0x10;
constexpr std::uint8_t DICTIONARY = 0x11;
} // namespace marker

// The range of a 29-bit two's complement integer, -268435456 to 268435455; the Writer stores an
// int outside it as a double.
constexpr std::int32_t INT29_MIN = -(1 << 28);
constexpr std::int32_t INT29_MAX = (1 << 28) - 1;
// Lengths, counts and reference indices share the U29 with a one-bit flag.
constexpr std::uint32_t MAX_COUNT = (1u << 28) - 1;
// A trait header keeps four flag bits below the sealed member count.
constexpr std::uint32_t MAX_SEALED = (1u << 25) - 1;

// Element class names of the numeric vectors, as the scripting language spells them.
constexpr std::string_view INT_VECTOR = "int";
constexpr std::string_view UINT_VECTOR = "uint";
constexpr std::string_view DOUBLE_VECTOR = "Number";

using Entries = std::vector<std::pair<std::string, Value>>;

// Adds named entries keeping names unique (a later entry replaces an earlier one), in linear time
// overall, so that a stream with very many members cannot make decoding quadratic.
class EntryList {
public:
    // Below this size a scan is used and no index is built, so small objects cost no hash table.
    static constexpr std::size_t LINEAR_LIMIT = 16;

    // Keeps a reference to the vector and, later, positions in it, so the vector must outlive this
    // object and must not be reordered or shrunk by others meanwhile.
    explicit EntryList(Entries& entries) : _entries(entries) {}

    // True when the entry replaced an earlier one of the same name.
    bool put(std::string key, Value value) {
        if (_index.empty() && _entries.size() < LINEAR_LIMIT) {
            for (auto& entry : _entries)
                if (entry.first == key) {
                    // The value changes but the entry keeps the position of the first one with
                    // that name.
                    entry.second = std::move(value);
                    return true;
                }
            _entries.emplace_back(std::move(key), std::move(value));
            return false;
        }
        // Reached first when a 17th entry may be needed: the 16 present ones are indexed at
        // positions 0 to 15, and from then on the scan above is bypassed.
        if (_index.empty())
            for (std::size_t i = 0; i < _entries.size(); ++i)
                _index.emplace(_entries[i].first, i);
        // The size before the append is the position the new entry will get, so the index and the
        // vector stay in step.
        auto [it, inserted] = _index.try_emplace(key, _entries.size());
        if (!inserted) {
            _entries[it->second].second = std::move(value);
            return true;
        }
        _entries.emplace_back(std::move(key), std::move(value));
        return false;
    }

private:
    Entries& _entries;
    std::unordered_map<std::string, std::size_t> _index;
};

// Decodes one document. `_pos` moves forward through the bytes while the three tables grow, and
// the read methods call each other recursively through readValue, with `depth` counting the
// containers around the current value.
class Reader {
public:
    // The string budget grows with the input. A reference of a few bytes yields a full copy of a
    // string, so without a limit a short stream could demand far more memory than its own size.
    Reader(std::span<const std::uint8_t> bytes, const ClassAliasRegistry& aliases)
        : _bytes(bytes), _aliases(aliases),
          _stringBudget(Amf3::STRING_BUDGET_BASE + bytes.size() * Amf3::STRING_BUDGET_FACTOR) {}

    // A copy would share the containers in `_objects`, and its destructor could empty values that
    // the other reader has handed out.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // A stream that fails part way may already have made values that refer to each other; nothing
    // outside holds them, so they are emptied, or reference counting would never free them.
    ~Reader() {
        // Set as the last step of a successful readDocument, so trailing bytes or a throw anywhere
        // before that lead to the clean-up below.
        if (_finished)
            return;
        for (const auto& v : _objects)
            empty(v);
    }

    Value readDocument() {
        Value value = readValue(0);
        if (_pos != _bytes.size())
            fail("unexpected bytes after the value");
        // Without a replacement, whatever was read hangs from its parent and so from the root, and
        // the walk can be skipped.
        if (_replaced)
            releaseUnreachable(value);
        _finished = true;
        return value;
    }

private:
    // Gives the address that identifies a container, or null for a value that has neither array
    // nor object data.
    static const void* containerOf(const Value& v) {
        if (auto* a = v.arrayData())
            return a;
        return v.objectData();
    }

    // Clears the contents and leaves the container itself in place. `_objects` still refers to the
    // containers, so clearing one does not free another that the caller's loop has yet to visit.
    static void empty(const Value& v) {
        if (auto* a = v.arrayData()) {
            a->items.clear();
            a->named.clear();
        } else if (auto* o = v.objectData()) {
            o->fields.clear();
        }
    }

    // A member that a later one of the same name replaced may hold containers that nothing in the
    // result reaches any more but that refer to each other; they are emptied so that they are freed.
    void releaseUnreachable(const Value& root) {
        std::unordered_set<const void*> reached;
        // An explicit stack replaces recursion because back references can chain containers far
        // deeper than MAX_DEPTH: each item of a flat array may refer to the item before it. The
        // pointers stay valid since nothing is modified during the walk.
        std::vector<const Value*> pending{&root};
        while (!pending.empty()) {
            const Value* v = pending.back();
            pending.pop_back();
            const void* container = containerOf(*v);
            // Skipping containers already seen is what ends the walk on a cycle.
            if (!container || !reached.insert(container).second)
                continue;
            if (auto* a = v->arrayData()) {
                for (const auto& item : a->items)
                    pending.push_back(&item);
                for (const auto& entry : a->named)
                    pending.push_back(&entry.second);
            } else {
                for (const auto& entry : v->objectData()->fields)
                    pending.push_back(&entry.second);
            }
        }
        for (const auto& v : _objects)
            if (!reached.contains(containerOf(v)))
                empty(v);
    }

    // The shape of a class as one object header describes it; later objects of the class refer to
    // it by index.
    struct Traits {
        std::string className; // as written; kept on the object only when it is a registered alias
        // The order matters: the values of these members follow in the same order, without names.
        std::vector<std::string> sealed;
        bool dynamic = false;
        bool registered = false;
    };

    [[noreturn]] void fail(const std::string& what) const {
        throw Amf3Error("AMF3: " + what + " (at byte " + std::to_string(_pos) + ")");
    }

    std::size_t remaining() const { return _bytes.size() - _pos; }

    // Compares with what is left instead of adding to `_pos`, so a huge count cannot overflow the
    // test. `_pos` never passes the end because reads are checked here first.
    void need(std::size_t count, const char* what) const {
        if (count > remaining())
            fail(std::string(what) + " runs past the end of the data");
    }

    // Called after the reference test, so a reference is accepted at any depth: it does not
    // recurse. The outermost container has depth 0, which allows MAX_DEPTH containers inside one
    // another.
    void enter(int depth) const {
        if (depth >= Amf3::MAX_DEPTH)
            fail("values nested too deeply");
    }

    // Comparing before subtracting keeps the unsigned budget from wrapping round.
    void charge(std::size_t bytes) {
        if (bytes > _stringBudget)
            fail("too much string data for the size of the stream");
        _stringBudget -= bytes;
    }

    std::uint8_t readByte() {
        need(1, "a value");
        return _bytes[_pos++];
    }

    // Reads one to four bytes, highest bits first. The first three carry 7 bits and a continuation
    // flag, while a fourth carries all 8, which makes 29 bits. The bytes 0x81 0x00 give (1 << 7) |
    // 0 = 128.
    std::uint32_t readU29() {
        std::uint32_t result = 0;
        for (int i = 0; i < 3; ++i) {
            std::uint8_t b = readByte();
            if (!(b & 0x80))
                return (result << 7) | b;
            result = (result << 7) | (b & 0x7F);
        }
        return (result << 8) | readByte();
    }

    double readDouble() {
        // One check covers all eight bytes, so the loop reads without testing again.
        need(8, "a number");
        std::uint64_t bits = 0;
        // Assembled from the highest byte down, which gives the same number whatever the byte
        // order of the machine.
        for (int i = 0; i < 8; ++i)
            bits = (bits << 8) | _bytes[_pos++];
        return std::bit_cast<double>(bits);
    }

    std::string readString() {
        std::uint32_t header = readU29();
        // The low bit tells a literal from a reference: header 11 announces 5 bytes of text,
        // header 4 means string number 2 of the table.
        if (!(header & 1)) {
            std::size_t index = header >> 1;
            if (index >= _strings.size())
                fail("string reference " + std::to_string(index) + " out of range");
            // A repeat is charged in full, since it is copied in full although the stream spends
            // only its header on it.
            charge(_strings[index].size());
            return _strings[index];
        }
        std::size_t length = header >> 1;
        // Checked before the text is built, so a false length cannot cause a large allocation or a
        // read past the end.
        need(length, "a string");
        charge(length);
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
        _pos += length;
        // The empty string is never entered in the table.
        if (!text.empty())
            _strings.push_back(text);
        return text;
    }

    // Arrays, vectors and objects share this one numbering. The result points into `_objects` and
    // would dangle once that grows, so callers copy it at once by returning a Value. An index not
    // yet entered fails, while that of a container still being read is valid.
    const Value& objectReference(std::uint32_t header) const {
        std::size_t index = header >> 1;
        if (index >= _objects.size())
            fail("object reference " + std::to_string(index) + " out of range");
        return _objects[index];
    }

    Value readValue(int depth) {
        std::uint8_t m = readByte();
        switch (m) {
        case marker::UNDEFINED:
            return Value();
        case marker::NULL_VALUE:
            return Value(nullptr);
        case marker::FALSE_VALUE:
            return Value(false);
        case marker::TRUE_VALUE:
            return Value(true);
        case marker::INTEGER: {
            std::uint32_t raw = readU29();
            // Sign-extend the 29-bit value.
            std::int32_t value = (raw & 0x10000000u) ? static_cast<std::int32_t>(raw) - (1 << 29)
                                                     : static_cast<std::int32_t>(raw);
            return Value(static_cast<int>(value));
        }
        case marker::DOUBLE:
            return Value(readDouble());
        case marker::STRING:
            return Value(readString());
        case marker::ARRAY:
            return readArray(depth);
        case marker::OBJECT:
            return readObject(depth);
        case marker::VECTOR_INT:
        case marker::VECTOR_UINT:
        case marker::VECTOR_DOUBLE:
            return readNumberVector(m, depth);
        case marker::VECTOR_OBJECT:
            return readObjectVector(depth);
        case marker::XML_DOCUMENT:
        case marker::XML:
            // Unsupported kinds fail instead of being skipped: their unread bytes would otherwise
            // be taken for the next value.
            fail("XML values are not supported");
        case marker::DATE:
            fail("dates are not supported");
        case marker::BYTE_ARRAY:
            fail("byte arrays are not supported");
        case marker::DICTIONARY:
            fail("dictionaries are not supported");
        default: {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", m);
            // Steps back so that the message reports the position of the marker itself.
            --_pos;
            fail(std::string("unknown marker ") + hex);
        }
        }
    }

    // After the header come the named entries, ended by an empty name, and then the counted items.
    // With no names, header 7 is followed by the byte 1 for the empty name and then by 3 items.
    Value readArray(int depth) {
        std::uint32_t header = readU29();
        if (!(header & 1))
            return objectReference(header);
        enter(depth);
        std::size_t count = header >> 1;
        Value array = Value::array();
        // Entered before its contents so that they may refer back to it.
        _objects.push_back(array);
        // `array` and the table entry share one container, so filling it through this pointer
        // fills both.
        ArrayData* data = array.arrayData();
        EntryList named(data->named);
        for (;;) {
            std::string key = readString();
            if (key.empty())
                break;
            Value item = readValue(depth + 1);
            // Remembers that a value was dropped; if it was a container, it is still in `_objects`
            // and may be part of a cycle.
            _replaced |= named.put(std::move(key), std::move(item));
        }
        need(count, "the items of an array"); // every item takes at least one byte
        data->items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            Value item = readValue(depth + 1);
            data->items.push_back(std::move(item));
        }
        return array;
    }

    // The low header bits select the form: bit 0 a new object, bit 1 new traits, bit 2
    // externalizable, bit 3 dynamic, with the sealed member count above them. Header 0x23
    // describes a class with 2 sealed members and no dynamic ones; header 5 is a new object that
    // uses traits number 1.
    Value readObject(int depth) {
        std::uint32_t header = readU29();
        if (!(header & 1))
            return objectReference(header);
        enter(depth);
        std::size_t traitsIndex;
        if (!(header & 2)) {
            traitsIndex = header >> 2;
            if (traitsIndex >= _traits.size())
                fail("trait reference " + std::to_string(traitsIndex) + " out of range");
        } else if (header & 4) {
            fail("externalizable objects are not supported");
        } else {
            Traits traits;
            traits.dynamic = (header & 8) != 0;
            std::size_t sealedCount = header >> 4;
            traits.className = readString();
            // A name takes at least one byte, so this bounds the reserve that follows.
            need(sealedCount, "the member names of a class");
            traits.sealed.reserve(sealedCount);
            for (std::size_t i = 0; i < sealedCount; ++i)
                traits.sealed.push_back(readString());
            // Looked up once per class rather than per object. An empty name denotes a plain
            // object and is not looked up.
            traits.registered = !traits.className.empty() && _aliases.find(traits.className) != nullptr;
            traitsIndex = _traits.size();
            _traits.push_back(std::move(traits));
        }
        // `_traits` may grow while the members are read, so it is indexed afresh each time.
        const std::size_t sealedCount = _traits[traitsIndex].sealed.size();
        const bool dynamic = _traits[traitsIndex].dynamic;
        // An unregistered class comes back as a plain object with the same members.
        Value object =
            Value::typedObject(_traits[traitsIndex].registered ? _traits[traitsIndex].className : "");
        // Entered before the members are read so that they may refer back to the object.
        _objects.push_back(object);
        ObjectData* data = object.objectData();
        EntryList fields(data->fields);
        // Needed for traits taken by reference as well: a header of a few bytes can name a class
        // with very many members, and the reserve must not exceed what the stream can fill.
        need(sealedCount, "the members of an object");
        data->fields.reserve(sealedCount);
        for (std::size_t i = 0; i < sealedCount; ++i) {
            std::string key = _traits[traitsIndex].sealed[i];
            // The name is copied for each object although the stream holds it once, so it counts
            // against the budget like a string reference.
            charge(key.size());
            Value member = readValue(depth + 1);
            _replaced |= fields.put(std::move(key), std::move(member));
        }
        // Dynamic members come as name and value pairs until an empty name. One that repeats a
        // sealed name replaces that member.
        if (dynamic) {
            for (;;) {
                std::string key = readString();
                if (key.empty())
                    break;
                Value member = readValue(depth + 1);
                _replaced |= fields.put(std::move(key), std::move(member));
            }
        }
        return object;
    }

    Value readNumberVector(std::uint8_t kind, int depth) {
        std::uint32_t header = readU29();
        if (!(header & 1))
            return objectReference(header);
        enter(depth);
        std::size_t count = header >> 1;
        bool fixed = readByte() != 0;
        std::size_t width = kind == marker::VECTOR_DOUBLE ? 8 : 4;
        // Covers all items at once, so the loop below reads bytes unchecked. The count has at most
        // 28 bits, so the product stays below 2^31.
        need(count * width, "the items of a vector");
        std::string_view name = kind == marker::VECTOR_INT    ? INT_VECTOR
                                : kind == marker::VECTOR_UINT ? UINT_VECTOR
                                                              : DOUBLE_VECTOR;
        Value vector = Value::vector(std::string(name), {}, fixed);
        // Numbers cannot refer back, but the vector still takes an index, or later references
        // would be off by one.
        _objects.push_back(vector);
        auto& items = vector.arrayData()->items;
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (kind == marker::VECTOR_DOUBLE) {
                items.emplace_back(readDouble());
                continue;
            }
            // The same four bytes mean different numbers: 0xFFFFFFFF is -1 in an int vector and
            // 4294967295 in a uint vector, which is why the latter is stored in 64 bits.
            std::uint32_t raw = 0;
            for (int b = 0; b < 4; ++b)
                raw = (raw << 8) | _bytes[_pos++];
            if (kind == marker::VECTOR_INT)
                items.emplace_back(static_cast<int>(static_cast<std::int32_t>(raw)));
            else
                items.emplace_back(static_cast<std::int64_t>(raw));
        }
        return vector;
    }

    Value readObjectVector(int depth) {
        std::uint32_t header = readU29();
        if (!(header & 1))
            return objectReference(header);
        enter(depth);
        std::size_t count = header >> 1;
        bool fixed = readByte() != 0;
        // The class name stands between the fixed flag and the items; it is kept as written,
        // without an alias lookup.
        std::string elementClass = readString();
        need(count, "the items of a vector");
        Value vector = Value::vector(std::move(elementClass), {}, fixed);
        _objects.push_back(vector);
        auto& items = vector.arrayData()->items;
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            Value item = readValue(depth + 1);
            items.push_back(std::move(item));
        }
        return vector;
    }

    // Not owned: the bytes must outlive the reader.
    std::span<const std::uint8_t> _bytes;
    const ClassAliasRegistry& _aliases;
    std::size_t _pos = 0;
    std::size_t _stringBudget;
    bool _finished = false;
    bool _replaced = false;
    std::vector<std::string> _strings;
    // Holds containers in order of appearance, which defines their reference indices, and keeps
    // them alive for the clean-up.
    std::vector<Value> _objects;
    std::vector<Traits> _traits;
};

// Encodes one document, mirroring the Reader step by step. The tables map an item to its index
// instead of an index to the item.
class Writer {
public:
    explicit Writer(const ClassAliasRegistry& aliases) : _aliases(aliases) {}

    // Ends the use of the writer: the buffer is moved out while the tables still describe it, so
    // anything written later would refer to strings or containers that its bytes do not hold.
    std::vector<std::uint8_t> take() { return std::move(_out); }

    void writeValue(const Value& value, int depth) {
        switch (value.type()) {
        case Value::Type::Undefined:
            _out.push_back(marker::UNDEFINED);
            return;
        case Value::Type::Null:
            _out.push_back(marker::NULL_VALUE);
            return;
        case Value::Type::Bool:
            _out.push_back(value.asBool() ? marker::TRUE_VALUE : marker::FALSE_VALUE);
            return;
        case Value::Type::Int: {
            std::int32_t i = value.asInt();
            // Such an int is exact as a double, but it is decoded as a Double value and not as an
            // Int.
            if (i < INT29_MIN || i > INT29_MAX) {
                writeDoubleValue(i);
                return;
            }
            _out.push_back(marker::INTEGER);
            // Keeps the low 29 bits: -1 becomes 0x1FFFFFFF, which the Reader extends back to -1.
            writeU29(static_cast<std::uint32_t>(i) & 0x1FFFFFFFu);
            return;
        }
        case Value::Type::Double:
            writeDoubleValue(value.asNumber());
            return;
        case Value::Type::String:
            _out.push_back(marker::STRING);
            writeString(value.asString());
            return;
        case Value::Type::Array:
            if (value.arrayData()->isVector)
                writeVector(*value.arrayData(), depth);
            else
                writeArray(*value.arrayData(), depth);
            return;
        case Value::Type::Object:
            writeObject(*value.objectData(), depth);
            return;
        }
    }

private:
    [[noreturn]] static void fail(const std::string& what) { throw Amf3Error("AMF3: cannot write " + what); }

    // The same limit at the same point as in the Reader, so nesting that can be written can also
    // be read.
    static void enter(int depth) {
        if (depth >= Amf3::MAX_DEPTH)
            fail("values nested this deeply");
    }

    // The limit leaves room for the flag bit: the largest count, shifted by one with the flag
    // added, is 2^29 - 1, the largest U29.
    static std::uint32_t countOf(std::size_t count, const char* what) {
        if (count > MAX_COUNT)
            fail(std::string(what) + " this long");
        return static_cast<std::uint32_t>(count);
    }

    // Uses the shortest form; `v` must be below 2^29. 127 takes one byte, 128 becomes 0x81 0x00.
    void writeU29(std::uint32_t v) {
        if (v < 0x80) {
            _out.push_back(static_cast<std::uint8_t>(v));
        } else if (v < 0x4000) {
            _out.push_back(static_cast<std::uint8_t>((v >> 7) | 0x80));
            _out.push_back(static_cast<std::uint8_t>(v & 0x7F));
        } else if (v < 0x200000) {
            _out.push_back(static_cast<std::uint8_t>((v >> 14) | 0x80));
            _out.push_back(static_cast<std::uint8_t>(((v >> 7) & 0x7F) | 0x80));
            _out.push_back(static_cast<std::uint8_t>(v & 0x7F));
        } else {
            // The shifts differ from the shorter forms because the last byte holds 8 bits instead
            // of 7. 0x200000 becomes 0x80 0xC0 0x80 0x00.
            _out.push_back(static_cast<std::uint8_t>((v >> 22) | 0x80));
            _out.push_back(static_cast<std::uint8_t>(((v >> 15) & 0x7F) | 0x80));
            _out.push_back(static_cast<std::uint8_t>(((v >> 8) & 0x7F) | 0x80));
            _out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        }
    }

    // Writes no marker, because the items of a Number vector follow one another without one.
    void writeDoubleBits(double d) {
        auto bits = std::bit_cast<std::uint64_t>(d);
        for (int shift = 56; shift >= 0; shift -= 8)
            _out.push_back(static_cast<std::uint8_t>(bits >> shift));
    }

    void writeDoubleValue(double d) {
        _out.push_back(marker::DOUBLE);
        writeDoubleBits(d);
    }

    void writeString(std::string_view text) {
        if (text.empty()) {
            // Header 1 is a literal of length 0. It stays out of the table, as in readString,
            // which keeps the indices of both sides equal.
            writeU29(1); // never a reference
            return;
        }
        if (auto it = _strings.find(std::string(text)); it != _strings.end()) {
            writeU29(it->second << 1);
            return;
        }
        std::uint32_t length = countOf(text.size(), "a string");
        // The index is the table size before the insertion, so strings are numbered from 0 in the
        // order written.
        _strings.emplace(std::string(text), static_cast<std::uint32_t>(_strings.size()));
        writeU29((length << 1) | 1);
        _out.insert(_out.end(), text.begin(), text.end());
    }

    // Writes a reference when the container was written before; otherwise enters it in the table.
    bool writeReference(const void* container) {
        // Identity is the address: two equal but separate arrays are both written out, while one
        // array held twice is written once. Entering it before its contents makes a cycle end in a
        // reference. The caller has already written the marker, which precedes references too.
        auto [it, inserted] = _objects.try_emplace(container, static_cast<std::uint32_t>(_objects.size()));
        if (inserted)
            return false;
        writeU29(it->second << 1);
        return true;
    }

    void writeMemberName(const std::string& name) {
        // The Reader takes an empty name as the end of the members, so the rest would be misread.
        if (name.empty())
            fail("a member with an empty name");
        writeString(name);
    }

    void writeArray(const ArrayData& array, int depth) {
        _out.push_back(marker::ARRAY);
        if (writeReference(&array))
            return;
        enter(depth);
        writeU29((countOf(array.items.size(), "an array") << 1) | 1);
        for (const auto& [key, item] : array.named) {
            writeMemberName(key);
            writeValue(item, depth + 1);
        }
        // Ends the named part, and is needed even when there are no named entries.
        writeString("");
        for (const auto& item : array.items)
            writeValue(item, depth + 1);
    }

    void writeVector(const ArrayData& vector, int depth) {
        const std::string& cls = vector.elementClass;
        // An element class other than the three numeric names, an empty one included, makes an
        // object vector whose items carry their own markers.
        std::uint8_t kind = cls == INT_VECTOR      ? marker::VECTOR_INT
                            : cls == UINT_VECTOR   ? marker::VECTOR_UINT
                            : cls == DOUBLE_VECTOR ? marker::VECTOR_DOUBLE
                                                   : marker::VECTOR_OBJECT;
        _out.push_back(kind);
        if (writeReference(&vector))
            return;
        enter(depth);
        writeU29((countOf(vector.items.size(), "a vector") << 1) | 1);
        _out.push_back(vector.fixed ? 1 : 0);
        if (kind == marker::VECTOR_OBJECT) {
            writeString(cls);
            for (const auto& item : vector.items)
                writeValue(item, depth + 1);
            return;
        }
        for (const auto& item : vector.items) {
            if (!item.isNumber())
                fail("a Vector.<" + cls + "> that holds " + item.toString());
            double d = item.asNumber();
            if (kind == marker::VECTOR_DOUBLE) {
                writeDoubleBits(d);
                continue;
            }
            double low = kind == marker::VECTOR_INT ? -2147483648.0 : 0.0;
            double high = kind == marker::VECTOR_INT ? 2147483647.0 : 4294967295.0;
            // Phrased as a negation so that NaN, for which both comparisons are false, is refused
            // too. The second test refuses fractions such as 1.5.
            if (!(d >= low && d <= high) || d != std::floor(d))
                fail("a Vector.<" + cls + "> that holds " + item.toString());
            // A negative double must pass through a signed type, since converting it straight to
            // unsigned is undefined. -1.0 becomes 0xFFFFFFFF.
            auto raw = kind == marker::VECTOR_INT ? static_cast<std::uint32_t>(static_cast<std::int32_t>(d))
                                                  : static_cast<std::uint32_t>(d);
            for (int shift = 24; shift >= 0; shift -= 8)
                _out.push_back(static_cast<std::uint8_t>(raw >> shift));
        }
    }

    void writeObject(const ObjectData& object, int depth) {
        _out.push_back(marker::OBJECT);
        if (writeReference(&object))
            return;
        enter(depth);
        // An instance of an unregistered class is written as a plain object with the same members.
        const ClassAlias* alias = object.className.empty() ? nullptr : _aliases.find(object.className);
        // Objects without a registered class share the empty key, so their traits are written once
        // and then referred to.
        const std::string traitsKey = alias ? alias->name : std::string();
        const bool dynamic = alias ? alias->dynamic : true;
        if (auto it = _traits.find(traitsKey); it != _traits.end()) {
            // Bit 0 set and bit 1 clear mean a new object with known traits; index 1 gives header
            // 5.
            writeU29((it->second << 2) | 1);
        } else {
            std::size_t sealedCount = alias ? alias->sealed.size() : 0;
            if (sealedCount > MAX_SEALED)
                fail("a class with this many members");
            _traits.emplace(traitsKey, static_cast<std::uint32_t>(_traits.size()));
            // A plain object gets 3 | 8 = 0x0B; a class with two sealed members and no dynamic
            // ones gets 3 | 32 = 0x23.
            writeU29(3u | (dynamic ? 8u : 0u) | (static_cast<std::uint32_t>(sealedCount) << 4));
            writeString(traitsKey);
            if (alias)
                for (const auto& member : alias->sealed)
                    writeString(member);
        }
        // Holds views of the alias's own strings, so it must not outlive the alias.
        std::unordered_set<std::string_view> sealed;
        if (alias) {
            for (const auto& member : alias->sealed) {
                sealed.insert(member);
                const Value* field = nullptr;
                for (const auto& [key, v] : object.fields)
                    if (key == member) {
                        field = &v;
                        break;
                    }
                // Sealed values are matched by position alone, so a field the object lacks is
                // written as undefined to keep the later ones in place.
                writeValue(field ? *field : Value::undefinedRef(), depth + 1);
            }
        }
        for (const auto& [key, v] : object.fields) {
            if (sealed.contains(key))
                continue;
            // Without the dynamic flag the Reader expects no names after the sealed values, so the
            // field is dropped and logged.
            if (!dynamic) {
                Log::write("[Amf3] '" + key + "' is not a member of class '" + object.className +
                           "' and is not written");
                continue;
            }
            writeMemberName(key);
            writeValue(v, depth + 1);
        }
        // A reader of a non-dynamic class does not look for the end mark and would take it for the
        // next value.
        if (dynamic)
            writeString("");
    }

    const ClassAliasRegistry& _aliases;
    std::vector<std::uint8_t> _out;
    std::unordered_map<std::string, std::uint32_t> _strings;
    // Keyed by address, so the containers must stay alive and in place until encoding ends.
    std::unordered_map<const void*, std::uint32_t> _objects;
    std::unordered_map<std::string, std::uint32_t> _traits;
};

} // namespace

std::vector<std::uint8_t> Amf3::encode(const Value& value, const ClassAliasRegistry& aliases) {
    Writer writer(aliases);
    writer.writeValue(value, 0);
    return writer.take();
}

Value Amf3::decode(std::span<const std::uint8_t> bytes, const ClassAliasRegistry& aliases) {
    // On success the result is built before this reader is destroyed, and `_finished` keeps the
    // destructor from emptying it.
    Reader reader(bytes, aliases);
    return reader.readDocument();
}

} // namespace platform
