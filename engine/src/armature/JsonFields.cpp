/*
 * Turns members of parsed JSON into checked C++ values and throws FormatError at the first one
 * that does not fit. The keyed readers look their member up through find; an optional one returns
 * its fallback when the key is absent, but a present value of the wrong type still throws. Numbers
 * pass through checkedNumber, and whole numbers through checkedInteger on top of it, so type and
 * range are tested before anything is narrowed. readKeyframes uses the same readers to fill tracks
 * that the caller owns.
 */
#include "armature/JsonFields.h"

#include <cmath>

namespace engine::jsonfields {

namespace {

// With where "bone 2" and key "x" this gives bone 2: "x"; with an empty where it gives just the
// quoted key.
std::string place(const std::string& where, const char* key) {
    return where.empty() ? std::string("\"") + key + "\"" : where + ": \"" + key + "\"";
}

double checkedNumber(const Json& value, const char* key, const std::string& where) {
    if (!value.is_number()) throw FormatError(place(where, key) + " must be a number");
    double v = value.get<double>();
    // The limit itself is accepted: 1000000 passes and 1000001 throws.
    if (!std::isfinite(v) || std::fabs(v) > NUMBER_LIMIT) throw FormatError(place(where, key) + " is out of range");
    return v;
}

int checkedInteger(const Json& value, const char* key, const std::string& where) {
    double v = checkedNumber(value, key, where);
    // 3.0 is accepted as 3, while 3.5 throws. The cast below cannot overflow an int, because
    // checkedNumber has already bounded the magnitude.
    if (v != std::floor(v)) throw FormatError(place(where, key) + " must be a whole number");
    return static_cast<int>(v);
}

}  // namespace

Json parseObject(const std::string& text) {
    // The last argument turns the parser's exceptions off, so bad text comes back as a discarded
    // value and callers see only FormatError.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) throw FormatError("not valid JSON");
    if (!root.is_object()) throw FormatError("the top level must be an object");
    return root;
}

void requireFormat(const Json& root, const char* format) {
    // An absent "format" reads as an empty string, so it gets the same message as a wrong one.
    if (string(root, "format", "", "") != format) throw FormatError(std::string("\"format\" must be \"") + format + "\"");
    if (requireInteger(root, "version", "") != 1) throw FormatError("unsupported \"version\" (only 1 is known)");
}

// A member holding null counts as present, so {"x": null} makes number() throw instead of using
// the fallback. The pointer refers into the object and must not outlive it.
const Json* find(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

float number(const Json& object, const char* key, float fallback, const std::string& where) {
    const Json* value = find(object, key);
    return value ? static_cast<float>(checkedNumber(*value, key, where)) : fallback;
}

int integer(const Json& object, const char* key, int fallback, const std::string& where) {
    const Json* value = find(object, key);
    return value ? checkedInteger(*value, key, where) : fallback;
}

bool boolean(const Json& object, const char* key, bool fallback, const std::string& where) {
    const Json* value = find(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) throw FormatError(place(where, key) + " must be true or false");
    return value->get<bool>();
}

std::string string(const Json& object, const char* key, const std::string& fallback, const std::string& where) {
    const Json* value = find(object, key);
    if (!value) return fallback;
    if (!value->is_string()) throw FormatError(place(where, key) + " must be a string");
    return value->get<std::string>();
}

std::string requireString(const Json& object, const char* key, const std::string& where) {
    if (!find(object, key)) throw FormatError(place(where, key) + " is missing");
    return string(object, key, "", where);
}

int requireInteger(const Json& object, const char* key, const std::string& where) {
    const Json* value = find(object, key);
    if (!value) throw FormatError(place(where, key) + " is missing");
    return checkedInteger(*value, key, where);
}

const Json& array(const Json& object, const char* key, bool required, const std::string& where) {
    // Static because the function returns a reference, which would dangle if the empty array were
    // a local.
    static const Json empty = Json::array();
    const Json* value = find(object, key);
    if (!value) {
        if (required) throw FormatError(place(where, key) + " is missing");
        return empty;
    }
    if (!value->is_array()) throw FormatError(place(where, key) + " must be an array");
    return *value;
}

Color3B color(const Json& object, const char* key, Color3B fallback, const std::string& where) {
    const Json* value = find(object, key);
    if (!value) return fallback;
    if (!value->is_array() || value->size() != 3) throw FormatError(place(where, key) + " must be [r, g, b]");
    uint8_t parts[3];
    for (size_t i = 0; i < 3; ++i) {
        int c = checkedInteger((*value)[i], key, where);
        // Tested before the cast, which would turn 256 into 0 without complaint.
        if (c < 0 || c > 255) throw FormatError(place(where, key) + " components must be 0-255");
        parts[i] = static_cast<uint8_t>(c);
    }
    return {parts[0], parts[1], parts[2]};
}

void requireObject(const Json& value, const std::string& where) {
    if (!value.is_object()) throw FormatError(where + " must be an object");
}

// Keys go into the tracks as they are read, so a throw at key 3 leaves what keys 0 to 2 added.
void readKeyframes(const Json& keys, int duration, const KeyframeFields& fields, const std::string& where) {
    // Starting at -1 lets the first key sit on frame 0.
    int previous = -1;
    for (size_t i = 0; i < keys.size(); ++i) {
        const Json& key = keys[i];
        std::string at = where + ", key " + std::to_string(i);
        requireObject(key, at);
        int frame = requireInteger(key, "frame", at);
        if (frame < 0 || frame > duration) {
            throw FormatError(at + ": frame " + std::to_string(frame) + " lies outside 0-" + std::to_string(duration));
        }
        // Frames 0, 5, 5 throw at key 2. The tracks find keys by binary search, which needs them
        // in ascending order.
        if (frame <= previous) throw FormatError(at + ": frames must be strictly increasing");
        previous = frame;
        bool tween = boolean(key, "tween", true, at);
        for (const auto& [name, track] : fields.numbers) {
            // A name this key leaves out adds nothing to its track. If keys 0, 5 and 10 exist but
            // only 0 and 10 set the name, the track holds two keys and blends straight across
            // frame 5.
            if (find(key, name)) track->addKey(frame, number(key, name, 0.0f, at), tween);
        }
        // A caller that sets stepKey must set step too, since it is used here without a null
        // check.
        if (fields.stepKey && find(key, fields.stepKey)) {
            int value = fields.stepIsBool ? (boolean(key, fields.stepKey, false, at) ? 1 : 0)
                                          : integer(key, fields.stepKey, 0, at);
            fields.step->addKey(frame, value);
        }
    }
}

}  // namespace engine::jsonfields
