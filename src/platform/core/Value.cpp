/*
 * Implements a dynamic value that holds a scalar, a string, an array or an object. Containers sit
 * behind shared pointers, so copying a value shares its container, and a change made through one
 * copy shows in the others; clone() makes a separate one. Reads of the wrong type or of a missing
 * entry give a fallback, while writes by index or key turn the value into a container when it is
 * not one. Comparing, printing and cloning walk the containers recursively, and each keeps track
 * of those it has met so that cycles end.
 */
#include "platform/core/Value.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <sstream>

namespace platform {

namespace {
const std::string EMPTY_STRING;

// The one place that decides where named entries live, so has, get, set, erase and keys work alike
// on objects and on arrays. Null means the value can hold none. The entries can be changed even
// through a const Value, because constness does not reach the shared data.
std::vector<std::pair<std::string, Value>>* entriesOf(const Value& v) {
    if (auto* o = v.objectData())
        return &o->fields;
    if (auto* a = v.arrayData())
        return &a->named;
    return nullptr;
}

// Pairs of containers already being compared: a pair met again counts as equal, so shared and
// self-referring values compare in time proportional to their size.
using SeenPairs = std::set<std::pair<const void*, const void*>>;

bool deepEqual(const Value& a, const Value& b, SeenPairs& seen);

bool entriesEqual(const std::vector<std::pair<std::string, Value>>& x,
                  const std::vector<std::pair<std::string, Value>>& y, SeenPairs& seen) {
    // With equal sizes and keys unique on both sides, finding each key of x in y is enough. Order
    // does not count: {a: 1, b: 2} equals {b: 2, a: 1}.
    if (x.size() != y.size())
        return false;
    for (const auto& entry : x) {
        const std::string& key = entry.first;
        auto it = std::find_if(y.begin(), y.end(), [&key](const auto& e) { return e.first == key; });
        if (it == y.end() || !deepEqual(entry.second, it->second, seen))
            return false;
    }
    return true;
}

bool deepEqual(const Value& a, const Value& b, SeenPairs& seen) {
    // Numbers are not converted here: 1 held as Int differs from 1 held as Double.
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Value::Type::Undefined:
    case Value::Type::Null:
        return true;
    case Value::Type::Bool:
        return a.asBool() == b.asBool();
    case Value::Type::Int:
        return a.asInt() == b.asInt();
    case Value::Type::Double: {
        double x = a.asNumber(), y = b.asNumber();
        // Unlike plain ==, two NaN values count as equal, so a value that holds NaN still equals
        // its own clone.
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    case Value::Type::String:
        return a.asString() == b.asString();
    case Value::Type::Array: {
        auto* x = a.arrayData();
        auto* y = b.arrayData();
        // The pair is noted before its contents are compared, which ends the recursion on cycles.
        // Taking a repeated pair as equal hides no difference, because the first difference found
        // already makes the whole result false.
        if (x == y || !seen.insert({x, y}).second)
            return true;
        if (x->items.size() != y->items.size() || x->isVector != y->isVector ||
            x->elementClass != y->elementClass)
            return false;
        for (std::size_t i = 0; i < x->items.size(); ++i)
            if (!deepEqual(x->items[i], y->items[i], seen))
                return false;
        return entriesEqual(x->named, y->named, seen);
    }
    case Value::Type::Object: {
        auto* x = a.objectData();
        auto* y = b.objectData();
        if (x == y || !seen.insert({x, y}).second)
            return true;
        return x->className == y->className && entriesEqual(x->fields, y->fields, seen);
    }
    }
    return false;
}

// A readable form is for logs: it stops growing past this many characters, and a container already on
// the path being written shows as "[cycle]".
constexpr std::size_t MAX_TEXT = 64 * 1024;
// Deeper nesting than this is cut off (an honest record is far shallower).
constexpr int MAX_DEPTH = 256;

void writeString(std::ostringstream& out, const Value& v, std::set<const void*>& path, int depth) {
    if (depth > MAX_DEPTH || static_cast<std::size_t>(out.tellp()) > MAX_TEXT) {
        out << "...";
        return;
    }
    switch (v.type()) {
    case Value::Type::Undefined:
        out << "undefined";
        return;
    case Value::Type::Null:
        out << "null";
        return;
    case Value::Type::Bool:
        out << (v.asBool() ? "true" : "false");
        return;
    case Value::Type::Int:
        out << v.asInt();
        return;
    case Value::Type::Double: {
        double d = v.asNumber();
        // Whole numbers print without a fraction, so 3.0 gives "3". The size limit keeps the cast
        // within long long and sends infinities to the stream's own format, which keeps six
        // significant digits: 0.1234567 gives "0.123457".
        if (std::isnan(d))
            out << "NaN";
        else if (d == std::floor(d) && std::fabs(d) < 1e15)
            out << static_cast<long long>(d);
        else
            out << d;
        return;
    }
    case Value::Type::String:
        out << v.asString();
        return;
    case Value::Type::Array: {
        auto* a = v.arrayData();
        if (!path.insert(a).second) {
            out << "[cycle]";
            return;
        }
        for (std::size_t i = 0; i < a->items.size(); ++i) {
            if (i)
                out << ',';
            writeString(out, a->items[i], path, depth + 1);
        }
        // Leaves the path once written, so a container that is merely shared by two places prints
        // in full at both; only one nested in itself shows as a cycle.
        path.erase(a);
        return;
    }
    case Value::Type::Object: {
        auto* o = v.objectData();
        if (!path.insert(o).second) {
            out << "[cycle]";
            return;
        }
        out << '{';
        bool first = true;
        for (const auto& field : o->fields) {
            if (!first)
                out << ", ";
            first = false;
            out << field.first << ": ";
            writeString(out, field.second, path, depth + 1);
        }
        out << '}';
        path.erase(o);
        return;
    }
    }
}
} // namespace

Value::Value(std::int64_t i) {
    // Integers that fit 32 bits stay Int and others become Double: 2147483647 is an Int,
    // 2147483648 a Double. Beyond 2^53 a Double can no longer hold each integer exactly.
    if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
        _v = static_cast<std::int32_t>(i);
    else
        _v = static_cast<double>(i);
}

Value Value::array(std::vector<Value> items) {
    Value v;
    auto data = std::make_shared<ArrayData>();
    data->items = std::move(items);
    v._v = std::move(data);
    return v;
}

Value Value::vector(std::string elementClass, std::vector<Value> items, bool fixed) {
    Value v = array(std::move(items));
    auto* a = v.arrayData();
    a->isVector = true;
    a->fixed = fixed;
    a->elementClass = std::move(elementClass);
    return v;
}

Value Value::object(std::initializer_list<std::pair<std::string, Value>> fields) {
    return typedObject("", fields);
}

Value Value::typedObject(std::string className, std::initializer_list<std::pair<std::string, Value>> fields) {
    Value v;
    auto data = std::make_shared<ObjectData>();
    data->className = std::move(className);
    // Must come before the fields are set: on a value that is not yet a container, set() would put
    // in a fresh plain object, and the class name would be lost. Going through set() also keeps
    // keys unique, so with {a: 1, b: 2, a: 3} the last "a" wins but keeps the first place.
    v._v = std::move(data);
    for (const auto& f : fields)
        v.set(f.first, f.second);
    return v;
}

bool Value::asBool(bool fallback) const {
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(_v);
    case Type::Int:
        return std::get<std::int32_t>(_v) != 0;
    case Type::Double: {
        double d = std::get<double>(_v);
        return d != 0 && !std::isnan(d);
    }
    case Type::Null:
    case Type::Undefined:
        return false;
    default:
        // Strings, arrays and objects have no truth value of their own here, so the caller's
        // fallback decides, whereas null and undefined are false whatever the fallback.
        return fallback;
    }
}

std::int32_t Value::asInt(std::int32_t fallback) const {
    if (isInt())
        return std::get<std::int32_t>(_v);
    if (isDouble()) {
        double d = std::get<double>(_v);
        // NaN and the limits are dealt with first because casting a double that does not fit the
        // integer type is undefined behaviour. What remains is cut towards zero: 2.9 gives 2 and
        // -2.9 gives -2, while 3e9 has already become 2147483647.
        if (std::isnan(d))
            return 0;
        if (d >= 2147483647.0)
            return std::numeric_limits<std::int32_t>::max();
        if (d <= -2147483648.0)
            return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(d);
    }
    return fallback;
}

double Value::asNumber(double fallback) const {
    if (isDouble())
        return std::get<double>(_v);
    if (isInt())
        return std::get<std::int32_t>(_v);
    return fallback;
}

// Returns a reference, which for a string lasts only while this value keeps that string. Other
// types give a shared empty string and are not converted; toString() does that.
const std::string& Value::asString() const {
    if (isString())
        return std::get<std::string>(_v);
    return EMPTY_STRING;
}

std::string Value::toString() const {
    std::ostringstream out;
    std::set<const void*> path;
    writeString(out, *this, path, 0);
    std::string text = out.str();
    // The limit is tested before a value is written, not within it, so one long string can
    // overshoot and is trimmed here.
    if (text.size() > MAX_TEXT)
        text.resize(MAX_TEXT);
    return text;
}

// The pointer does not own the data and is good only while some value still holds the array.
ArrayData* Value::arrayData() const {
    if (auto* p = std::get_if<std::shared_ptr<ArrayData>>(&_v))
        return p->get();
    return nullptr;
}

ObjectData* Value::objectData() const {
    if (auto* p = std::get_if<std::shared_ptr<ObjectData>>(&_v))
        return p->get();
    return nullptr;
}

std::size_t Value::size() const {
    if (auto* a = arrayData())
        return a->items.size();
    if (auto* o = objectData())
        return o->fields.size();
    return 0;
}

// Reading past the end gives undefined and leaves the array as it is, unlike the writing operator
// below.
const Value& Value::at(std::size_t index) const {
    if (auto* a = arrayData(); a && index < a->items.size())
        return a->items[index];
    return undefinedRef();
}

Value& Value::operator[](std::size_t index) {
    // Indexing a value that is not an array replaces its content with an empty one, so an object
    // held here is dropped from this value.
    if (!isArray())
        *this = array();
    auto* a = arrayData();
    if (index >= a->items.size())
        a->items.resize(index + 1);
    return a->items[index];
}

void Value::push(Value v) {
    if (!isArray())
        *this = array();
    arrayData()->items.push_back(std::move(v));
}

const std::string& Value::className() const {
    if (auto* o = objectData())
        return o->className;
    return EMPTY_STRING;
}

bool Value::has(std::string_view key) const {
    if (auto* entries = entriesOf(*this))
        for (const auto& e : *entries)
            if (e.first == key)
                return true;
    return false;
}

// A missing key and a key that holds undefined look the same here; has() tells them apart.
const Value& Value::get(std::string_view key) const {
    if (auto* entries = entriesOf(*this))
        for (const auto& e : *entries)
            if (e.first == key)
                return e.second;
    return undefinedRef();
}

Value& Value::operator[](std::string_view key) {
    if (!isObject() && !isArray())
        *this = object();
    auto* entries = entriesOf(*this);
    for (auto& e : *entries)
        if (e.first == key)
            return e.second;
    // A missing key is created as undefined at the end, so even a plain read through this operator
    // adds it. The insertion can move the entries, which ends earlier references to them.
    entries->emplace_back(std::string(key), Value());
    return entries->back().second;
}

Value& Value::set(std::string_view key, Value v) {
    // The new value is a parameter of its own, so it stays intact even if it was copied from an
    // entry that this lookup moves.
    Value& slot = (*this)[key];
    slot = std::move(v);
    return slot;
}

bool Value::erase(std::string_view key) {
    if (auto* entries = entriesOf(*this)) {
        auto it =
            std::find_if(entries->begin(), entries->end(), [&](const auto& e) { return e.first == key; });
        if (it != entries->end()) {
            entries->erase(it);
            return true;
        }
    }
    return false;
}

std::vector<std::string> Value::keys() const {
    std::vector<std::string> out;
    if (auto* entries = entriesOf(*this))
        for (const auto& e : *entries)
            out.push_back(e.first);
    return out;
}

Value Value::clone() const {
    std::map<const void*, Value> copies;
    return cloneWith(copies, 0);
}

// Each container is copied once: sharing inside the value (and a value that contains itself) is kept
// in the copy, and the work stays proportional to the value's size.
Value Value::cloneWith(std::map<const void*, Value>& copies, int depth) const {
    // Content nested deeper than the limit becomes undefined in the copy, which bounds the
    // recursion.
    if (depth > MAX_DEPTH)
        return Value();
    if (auto* a = arrayData()) {
        if (auto it = copies.find(a); it != copies.end())
            return it->second;
        Value v = array();
        // Registered before its items are cloned, so an array that contains itself finds this copy
        // and ends up containing the copy, not the original. The map's value and v share one
        // container, so what is filled in through c shows in both.
        copies.emplace(a, v);
        auto* c = v.arrayData();
        c->isVector = a->isVector;
        c->fixed = a->fixed;
        c->elementClass = a->elementClass;
        for (const auto& item : a->items)
            c->items.push_back(item.cloneWith(copies, depth + 1));
        for (const auto& entry : a->named)
            c->named.emplace_back(entry.first, entry.second.cloneWith(copies, depth + 1));
        return v;
    }
    if (auto* o = objectData()) {
        if (auto it = copies.find(o); it != copies.end())
            return it->second;
        Value v = typedObject(o->className);
        copies.emplace(o, v);
        // Appended directly, since the source's keys are already unique; this keeps their order
        // without a search for each.
        for (const auto& field : o->fields)
            v.objectData()->fields.emplace_back(field.first, field.second.cloneWith(copies, depth + 1));
        return v;
    }
    // Scalars and strings hold no shared container, so a plain copy is enough.
    return *this;
}

bool Value::operator==(const Value& other) const {
    SeenPairs seen;
    return deepEqual(*this, other, seen);
}

const Value& Value::undefinedRef() {
    // A single static object, so the references that at() and get() return for missing entries
    // stay valid after the call.
    static const Value UNDEFINED;
    return UNDEFINED;
}

} // namespace platform
