#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class Value;

// The dense part of an array, plus the named entries an associative array may carry. A typed vector
// ("Vector.<VersionData>") is an array with `isVector` set and its element class named.
struct ArrayData {
    std::vector<Value> items;
    std::vector<std::pair<std::string, Value>> named;
    bool isVector = false;
    bool fixed = false;
    std::string elementClass;
};

// A string-keyed object whose keys keep their insertion order. `className` is empty for an
// anonymous object and holds the registered alias for a typed one.
struct ObjectData {
    std::string className;
    std::vector<std::pair<std::string, Value>> fields;
};

// A dynamic value: request parameters, event data, JSON documents and stored records. Arrays and
// objects are shared by reference, as in the scripting model the game was written for: copying a
// Value copies the reference; `clone()` makes a deep copy.
class Value {
public:
    enum class Type { Undefined, Null, Bool, Int, Double, String, Array, Object };

    struct Undefined {};
    struct Null {};

    Value() = default;
    Value(std::nullptr_t) : _v(Null{}) {}
    Value(bool b) : _v(b) {}
    Value(int i) : _v(static_cast<std::int32_t>(i)) {}
    Value(std::int64_t i);
    Value(double d) : _v(d) {}
    Value(const char* s) : _v(std::string(s)) {}
    Value(std::string s) : _v(std::move(s)) {}
    Value(std::string_view s) : _v(std::string(s)) {}
    // Forbid accidental conversions from pointers other than strings.
    template <class T> Value(T*) = delete;

    static Value undefined() { return Value(); }
    static Value null() { return Value(nullptr); }
    static Value array(std::vector<Value> items = {});
    static Value vector(std::string elementClass, std::vector<Value> items = {}, bool fixed = false);
    static Value object(std::initializer_list<std::pair<std::string, Value>> fields = {});
    static Value typedObject(std::string className,
                             std::initializer_list<std::pair<std::string, Value>> fields = {});

    Type type() const { return static_cast<Type>(_v.index()); }
    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    bool isNullish() const { return isUndefined() || isNull(); }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    // Readings with a fallback when the value has another type; numbers convert between int and double.
    bool asBool(bool fallback = false) const;
    std::int32_t asInt(std::int32_t fallback = 0) const;
    double asNumber(double fallback = 0.0) const;
    const std::string& asString() const; // empty string when not a string
    std::string toString() const;        // a readable form of any value

    // Arrays.
    ArrayData* arrayData() const;
    std::size_t size() const;                 // items of an array, fields of an object, else 0
    const Value& at(std::size_t index) const; // undefined when out of range or not an array
    Value& operator[](std::size_t index);     // grows the array
    void push(Value v);

    // Objects (also the named entries of an array).
    ObjectData* objectData() const;
    const std::string& className() const; // empty unless a typed object
    bool has(std::string_view key) const;
    const Value& get(std::string_view key) const; // undefined when absent
    Value& operator[](std::string_view key);      // inserts undefined when absent
    Value& set(std::string_view key, Value v);
    bool erase(std::string_view key);
    std::vector<std::string> keys() const;

    Value clone() const;

    // Strict structural equality (same types, same contents; arrays and objects compared deeply).
    bool operator==(const Value& other) const;

    static const Value& undefinedRef();

private:
    Value cloneWith(std::map<const void*, Value>& copies, int depth) const;

    using Storage = std::variant<Undefined, Null, bool, std::int32_t, double, std::string,
                                 std::shared_ptr<ArrayData>, std::shared_ptr<ObjectData>>;
    Storage _v;
};

} // namespace platform
