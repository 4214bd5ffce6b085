/*
 * Reads values out of the variant without throwing: each accessor asks std::get_if for its type
 * and falls back when another is held. The lookups build on asObject and asString, so they work on
 * a value of any type.
 */
#include "platform/json5/value.hpp"

namespace json5 {

namespace {
// Shared fallbacks with static lifetime, so accessors can return a reference even when nothing
// matches.
const std::string emptyString;
const Array emptyArray;
const Object emptyObject;
} // namespace

bool Value::asBool() const {
    const bool* b = std::get_if<bool>(&data_);
    return b != nullptr && *b;
}

std::int64_t Value::asInteger() const {
    const std::int64_t* i = std::get_if<std::int64_t>(&data_);
    return i != nullptr ? *i : 0;
}

double Value::asDouble() const {
    if (const double* d = std::get_if<double>(&data_)) {
        return *d;
    }
    return static_cast<double>(asInteger());
}

const std::string& Value::asString() const {
    const std::string* s = std::get_if<std::string>(&data_);
    return s != nullptr ? *s : emptyString;
}

const Array& Value::asArray() const {
    const Array* a = std::get_if<Array>(&data_);
    return a != nullptr ? *a : emptyArray;
}

const Object& Value::asObject() const {
    const Object* o = std::get_if<Object>(&data_);
    return o != nullptr ? *o : emptyObject;
}

const Value* Value::find(std::string_view key) const {
    // On a non-object this loops over emptyObject and so finds nothing.
    for (const Member& member : asObject()) {
        if (member.first == key) {
            return &member.second;
        }
    }
    return nullptr;
}

const std::string& Value::getString(std::string_view key) const {
    const Value* member = find(key);
    return member != nullptr ? member->asString() : emptyString;
}

} // namespace json5
