#pragma once
// A small reader for XML property lists (the atlas and particle files). It understands <dict>, <array>,
// <key>, <string>, <integer>, <real>, <true/>, <false/>, <date> and <data> (the last two as text),
// the five XML entities and numeric character references, comments, the XML declaration and the
// DOCTYPE line. Anything else is an error with a message; nesting deeper than MAX_DEPTH is refused.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::plist {

struct Entry;

struct Value {
    enum class Type { STRING, INTEGER, REAL, BOOLEAN, DICT, ARRAY };

    Type type = Type::STRING;
    std::string text;      ///< STRING (and the literal of INTEGER / REAL)
    double number = 0.0;   ///< INTEGER, REAL, BOOLEAN (1 or 0)
    std::vector<Entry> entries;  ///< DICT, in file order (a vector of a type still being declared, which
                                 ///< every compiler accepts, unlike a pair holding this one)
    std::vector<Value> items;                            ///< ARRAY

    bool isDict() const { return type == Type::DICT; }
    /// The entry of a dictionary, or null (also for non-dictionaries).
    const Value* find(const std::string& key) const;
    /// A number, also from a string holding one; `fallback` when there is none.
    double asNumber(double fallback) const;
    std::string asString() const;
};

struct Entry {
    std::string key;
    Value value;
};

constexpr int MAX_DEPTH = 32;

/// The root value (inside <plist>), or nothing with a reason in `error`.
std::optional<Value> parse(const std::string& xml, std::string& error);

/// "{x,y}" and "{{x,y},{w,h}}" as written in atlas files: the numbers in order, or nothing unless
/// exactly `count` numbers are found.
std::optional<std::vector<float>> parseNumberList(const std::string& text, size_t count);

}  // namespace engine::plist
