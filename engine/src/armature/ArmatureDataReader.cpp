/*
 * Turns skeleton JSON into ArmatureData and checks it on the way. Bones are read first, because
 * parents and tracks name them and those names become indices into the bone list. A broken rule
 * throws FormatError with a text saying where it happened; parse catches it and returns null with
 * the message, so half-read data never gets out.
 */
#include "engine/armature/ArmatureDataReader.h"

#include "armature/JsonFields.h"

namespace engine {

namespace {

using namespace jsonfields;

std::string boneWhere(size_t index, const std::string& name) {
    // The name is left out while it is still unknown: "bone 3" at first, then "bone 3 ("arm")"
    // once it has been read.
    return "bone " + std::to_string(index) + (name.empty() ? "" : " (\"" + name + "\")");
}

DisplayData readDisplay(const Json& json, const std::string& where) {
    requireObject(json, where);
    DisplayData display;
    bool hasImage = find(json, "image") != nullptr;
    bool hasFrame = find(json, "frame") != nullptr;
    // Either one decides the display's kind, so both together would be ambiguous. With neither,
    // kind and name keep their defaults.
    if (hasImage && hasFrame) throw FormatError(where + " has both \"image\" and \"frame\"");
    if (hasImage) {
        display.kind = DisplayData::Kind::IMAGE;
        display.name = requireString(json, "image", where);
    } else if (hasFrame) {
        display.kind = DisplayData::Kind::FRAME;
        display.name = requireString(json, "frame", where);
    }
    // Fields left out give a neutral placement: no offset or rotation, the anchor in the middle
    // and scale 1.
    display.offset = {number(json, "x", 0.0f, where), number(json, "y", 0.0f, where)};
    display.anchor = {number(json, "anchorX", 0.5f, where), number(json, "anchorY", 0.5f, where)};
    display.rotation = number(json, "rotation", 0.0f, where);
    display.scaleX = number(json, "scaleX", 1.0f, where);
    display.scaleY = number(json, "scaleY", 1.0f, where);
    return display;
}

BoneData readBone(const Json& json, size_t index, const ArmatureData& armature) {
    std::string where = boneWhere(index, "");
    requireObject(json, where);
    BoneData bone;
    bone.name = requireString(json, "name", where);
    where = boneWhere(index, bone.name);
    if (bone.name.empty()) throw FormatError(where + ": \"name\" is empty");
    // The armature holds only the bones before this one, which is enough: of two equal names, the
    // later one is refused.
    if (armature.findBone(bone.name) >= 0) throw FormatError(where + ": the name is used twice");
    if (find(json, "parent")) {
        std::string parent = requireString(json, "parent", where);
        // Searching only earlier bones gives each parent a lower index than its child. That rules
        // out cycles and lets a walk in list order meet parents first.
        bone.parent = armature.findBone(parent);
        if (bone.parent < 0) throw FormatError(where + ": parent \"" + parent + "\" is not an earlier bone");
    }
    bone.setup.x = number(json, "x", 0.0f, where);
    bone.setup.y = number(json, "y", 0.0f, where);
    bone.setup.rotation = number(json, "rotation", 0.0f, where);
    bone.setup.scaleX = number(json, "scaleX", 1.0f, where);
    bone.setup.scaleY = number(json, "scaleY", 1.0f, where);
    bone.setup.opacity = number(json, "opacity", 255.0f, where);
    bone.z = integer(json, "z", 0, where);
    const Json& displays = array(json, "displays", false, where);
    for (size_t i = 0; i < displays.size(); ++i) {
        bone.displays.push_back(readDisplay(displays[i], where + ", display " + std::to_string(i)));
    }
    // Without a "display" field the first display shows, or none (-1) if the bone has no displays.
    bone.displayIndex = integer(json, "display", bone.displays.empty() ? -1 : 0, where);
    // With two displays -1, 0 and 1 pass and 2 is refused. The cast keeps the comparison signed;
    // unsigned, -1 would count as a huge index.
    if (bone.displayIndex < -1 || bone.displayIndex >= static_cast<int>(bone.displays.size())) {
        throw FormatError(where + ": \"display\" " + std::to_string(bone.displayIndex) + " names no display");
    }
    return bone;
}

MovementData readMovement(const Json& json, size_t index, const ArmatureData& armature) {
    std::string where = "movement " + std::to_string(index);
    requireObject(json, where);
    MovementData movement;
    movement.name = requireString(json, "name", where);
    where += " (\"" + movement.name + "\")";
    movement.duration = requireInteger(json, "duration", where);
    if (movement.duration < 0) throw FormatError(where + ": \"duration\" must not be negative");
    movement.loop = boolean(json, "loop", false, where);
    movement.blend = integer(json, "blend", 0, where);
    if (movement.blend < 0) throw FormatError(where + ": \"blend\" must not be negative");
    // Each bone gets a track, empty if the file has none for it, so a bone's index is also its
    // track's index. Playback relies on this when it looks up display keys.
    movement.tracks.resize(armature.bones.size());

    const Json& tracks = array(json, "tracks", false, where);
    // A track may have been read and still be empty, so the bones already met are marked
    // separately.
    std::vector<bool> seen(armature.bones.size(), false);
    for (size_t t = 0; t < tracks.size(); ++t) {
        std::string at = where + ", track " + std::to_string(t);
        requireObject(tracks[t], at);
        std::string boneName = requireString(tracks[t], "bone", at);
        int bone = armature.findBone(boneName);
        if (bone < 0) throw FormatError(at + ": no bone \"" + boneName + "\"");
        if (seen[static_cast<size_t>(bone)]) throw FormatError(at + ": a second track for \"" + boneName + "\"");
        seen[static_cast<size_t>(bone)] = true;

        BoneTrack& track = movement.tracks[static_cast<size_t>(bone)];
        // Gives a pointer into movement.tracks, which stays good because the list is not resized
        // after this.
        auto prop = [&track](BoneProperty p) { return &track.properties[static_cast<size_t>(p)]; };
        KeyframeFields fields;
        // Pairs each JSON field with the property track that receives its keys; "display" goes
        // apart because its values are held as steps.
        fields.numbers = {{"x", prop(BoneProperty::X)},
                          {"y", prop(BoneProperty::Y)},
                          {"rotation", prop(BoneProperty::ROTATION)},
                          {"scaleX", prop(BoneProperty::SCALE_X)},
                          {"scaleY", prop(BoneProperty::SCALE_Y)},
                          {"opacity", prop(BoneProperty::OPACITY)}};
        fields.stepKey = "display";
        fields.step = &track.display;
        readKeyframes(array(tracks[t], "keys", true, at), movement.duration, fields, at);
        // A display key may also name a display that code adds later (the symbol pictures), so only
        // negative values other than -1 are refused.
        for (const StepTrack::Key& key : track.display.getKeys()) {
            // Index 5 passes even on a bone with two displays, while -2 fails.
            if (key.value < -1) throw FormatError(at + ": display " + std::to_string(key.value) + " is not valid");
        }
    }
    return movement;
}

}  // namespace

std::shared_ptr<ArmatureData> ArmatureDataReader::parse(const std::string& text, std::string& error) {
    // On success error is cleared, on failure the result is null and error holds the reason, so
    // callers can test the pointer alone.
    try {
        Json root = parseObject(text);
        requireFormat(root, "brakkmarch.skeleton");
        auto data = std::make_shared<ArmatureData>();
        data->name = requireString(root, "name", "");
        if (data->name.empty()) throw FormatError("\"name\" is empty");
        // Bounds are optional, and hasBounds tells a missing box from one of zero size.
        if (const Json* bounds = find(root, "bounds")) {
            if (!bounds->is_array() || bounds->size() != 4) throw FormatError("\"bounds\" must be [x, y, width, height]");
            // The four values get names so that the same field helpers can check them: [-20, 0,
            // 40, 90] becomes x -20, y 0, width 40 and height 90.
            Json box = Json::object({{"x", (*bounds)[0]}, {"y", (*bounds)[1]}, {"w", (*bounds)[2]}, {"h", (*bounds)[3]}});
            data->bounds = Rect(number(box, "x", 0, "bounds"), number(box, "y", 0, "bounds"),
                                number(box, "w", 0, "bounds"), number(box, "h", 0, "bounds"));
            if (data->bounds.size.width < 0 || data->bounds.size.height < 0) throw FormatError("\"bounds\" has a negative size");
            data->hasBounds = true;
        }
        const Json& bones = array(root, "bones", true, "");
        if (bones.empty()) throw FormatError("\"bones\" is empty");
        // Each bone is added before the next is read, since readBone looks up parents and repeated
        // names in the list so far.
        for (size_t i = 0; i < bones.size(); ++i) data->bones.push_back(readBone(bones[i], i, *data));
        const Json& movements = array(root, "movements", true, "");
        if (movements.empty()) throw FormatError("\"movements\" is empty");
        // The bone list must be complete by now, because readMovement sizes its tracks by it.
        for (size_t i = 0; i < movements.size(); ++i) data->movements.push_back(readMovement(movements[i], i, *data));
        error.clear();
        return data;
    } catch (const FormatError& e) {
        error = e.what();
    } catch (const nlohmann::json::exception& e) {
        // The JSON library's own errors are turned into text too. Parsing also runs on the loading
        // thread, where an escaping exception would end the program.
        error = e.what();
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    return nullptr;
}

}  // namespace engine
