#pragma once
// The document model of the JSON5 reader: a tree of values.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace json5 {

class Value;
using Array = std::vector<Value>;
using Member = std::pair<std::string, Value>;
// Members keep the order in which the text first named them; a key given twice keeps its first place
// and takes the last value.
using Object = std::vector<Member>;

class Value {
  public:
    enum class Type { Null, Boolean, Integer, Double, String, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    template <std::signed_integral T> Value(T i) : data_(std::int64_t{i}) {}
    Value(double d) : data_(d) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Object o) : data_(std::move(o)) {}

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Boolean; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isInteger() || isDouble(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    // Each accessor gives an empty or zero value when the type does not match, never undefined behaviour.
    bool asBool() const;
    std::int64_t asInteger() const;
    double asDouble() const; // integers converted
    const std::string& asString() const;
    const Array& asArray() const;
    const Object& asObject() const;

    // The member named key of an object; null when this is no object or has no such member.
    const Value* find(std::string_view key) const;
    // The string value of member key; "" when it is missing or not a string.
    const std::string& getString(std::string_view key) const;

    bool operator==(const Value&) const = default;

  private:
    // The order of the alternatives follows Type.
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Object> data_;
};

// A whole JSON5 text: its root value (an object or an array once read successfully).
struct Document {
    Value root;

    const Value* find(std::string_view key) const { return root.find(key); }
    const std::string& getString(std::string_view key) const { return root.getString(key); }
    bool operator==(const Document&) const = default;
};

} // namespace json5
