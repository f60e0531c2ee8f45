#pragma once
// Field readers for the engine's JSON data files (animations and layouts). Each reader names the place
// of a bad value in the FormatError it throws; the file readers catch it and log one line.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/armature/KeyframeTrack.h"
#include "engine/math/Color.h"

namespace engine::jsonfields {

using Json = nlohmann::json;

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Largest magnitude accepted for a number; anything beyond is surely a broken file.
inline constexpr double NUMBER_LIMIT = 1.0e6;

/// Parses text, or throws FormatError when it is not JSON or not an object.
Json parseObject(const std::string& text);
void requireFormat(const Json& root, const char* format);

const Json* find(const Json& object, const char* key);
float number(const Json& object, const char* key, float fallback, const std::string& where);
int integer(const Json& object, const char* key, int fallback, const std::string& where);
bool boolean(const Json& object, const char* key, bool fallback, const std::string& where);
std::string string(const Json& object, const char* key, const std::string& fallback, const std::string& where);
std::string requireString(const Json& object, const char* key, const std::string& where);
int requireInteger(const Json& object, const char* key, const std::string& where);
/// An array member (an absent key gives an empty array when `required` is false).
const Json& array(const Json& object, const char* key, bool required, const std::string& where);
Color3B color(const Json& object, const char* key, Color3B fallback, const std::string& where);
void requireObject(const Json& value, const std::string& where);

/// What a key frame may set: numbers into tracks by key name, and one stepped value (an integer or a
/// bool, stored as 0/1).
struct KeyframeFields {
    std::vector<std::pair<const char*, KeyframeTrack*>> numbers;
    const char* stepKey = nullptr;
    StepTrack* step = nullptr;
    bool stepIsBool = false;
};

/// Reads an array of key frames with frames in 0 … duration, strictly increasing.
void readKeyframes(const Json& keys, int duration, const KeyframeFields& fields, const std::string& where);

}  // namespace engine::jsonfields
