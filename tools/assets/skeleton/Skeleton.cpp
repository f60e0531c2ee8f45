/*
 * Builds a skeletal animation in memory and writes it out as pictures and a JSON description. The
 * builder methods only collect parts, bones and movements; nothing is validated until write() is
 * called. That checks the data first, then draws the parts into one atlas or into single files,
 * and saves the JSON last. Pictures and JSON find each other by file name, which both sides get
 * from the same helper.
 */
#include "skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/ResourcePaths.h"
#include "art/Canvas.h"
#include "skeleton/AtlasPacker.h"

namespace skel {

namespace {

using Json = nlohmann::ordered_json;

/// Numbers rounded to 1/1000, so the files stay short and identical from run to run.
double tidy(double value) {
    // 0.12345 becomes 0.123. A value such as -0.0004 rounds to negative zero, which equals 0.0, so
    // the next line returns plain zero and no "-0.0" gets into the file.
    double rounded = std::round(value * 1000.0) / 1000.0;
    return rounded == 0.0 ? 0.0 : rounded;
}

// Does not return. The checks rely on that and carry on as if the condition held.
void fail(const Skeleton& s, const std::string& what) { throw std::runtime_error("animation " + s.name + ": " + what); }

std::string partFile(const Skeleton& s, const std::string& part) { return s.name + "_" + part + ".png"; }

/// A property's first key holds for every frame before it, so a first key after frame 0 that differs
/// from the setup pose would snap the bone there when the movement starts: almost always a missing key.
void checkFirstKeys(const Skeleton& s, const Movement& m, const Track& t, const Bone& b) {
    // Pairs a key's optional field with the bone's setup value through a member pointer, so one
    // loop covers all six. A new animated number needs a row here to be checked.
    struct Property {
        const char* name;
        std::optional<double> Key::*field;
        double setup;
    };
    const Property properties[] = {{"x", &Key::x, b.x},           {"y", &Key::y, b.y},
                                   {"rotation", &Key::rotation, b.rotation}, {"scaleX", &Key::scaleX, b.scaleX},
                                   {"scaleY", &Key::scaleY, b.scaleY}, {"opacity", &Key::opacity, b.opacity}};
    for (const Property& p : properties) {
        for (const Key& k : t.keys) {
            // Keys that leave this property unset are passed over, so the test falls on the first
            // key that sets it, and the break below ends the search there. With a setup x of 10, a
            // first x key at frame 5 passes with 10 and throws with 12.
            if (!(k.*p.field)) continue;
            if (k.frame > 0 && std::abs(*(k.*p.field) - p.setup) > 1e-6) {
                fail(s, "movement " + m.name + ", bone " + t.bone + ": " + p.name + " is first keyed at frame " +
                            std::to_string(k.frame) + " and differs from the setup pose");
            }
            break;
        }
    }
}

// Stops at the first problem by throwing. The code that writes the JSON relies on these rules and
// does not test them again.
void check(const Skeleton& s) {
    if (s.bones.empty()) fail(s, "no bones");
    if (s.movements.empty()) fail(s, "no movements");
    std::set<std::string> parts;
    for (const Part& p : s.parts) {
        if (!parts.insert(p.name).second) fail(s, "part " + p.name + " twice");
        if (p.width <= 0 || p.height <= 0) fail(s, "part " + p.name + " has no size");
    }
    std::set<std::string> bones;
    for (const Bone& b : s.bones) {
        // The bone's own name is added only on the next line, so a bone that names itself as its
        // parent is refused too. The rule also makes cycles impossible.
        if (!b.parent.empty() && !bones.count(b.parent)) fail(s, "bone " + b.name + " comes before its parent");
        if (!bones.insert(b.name).second) fail(s, "bone " + b.name + " twice");
        for (const Display& d : b.displays) {
            // An empty part name is allowed: such a display uses its own image or shows nothing.
            if (!d.part.empty() && !parts.count(d.part)) fail(s, "bone " + b.name + " shows unknown part " + d.part);
        }
        if (!b.displays.empty() && b.display >= int(b.displays.size())) fail(s, "bone " + b.name + " shows a display it lacks");
    }
    for (const Movement& m : s.movements) {
        std::set<std::string> tracked;
        for (const Track& t : m.tracks) {
            if (!bones.count(t.bone)) fail(s, "movement " + m.name + " moves unknown bone " + t.bone);
            if (!tracked.insert(t.bone).second) fail(s, "movement " + m.name + " has two tracks for " + t.bone);
            for (const Bone& b : s.bones) {
                if (b.name == t.bone) checkFirstKeys(s, m, t, b);
            }
            int last = -1;
            for (const Key& k : t.keys) {
                // Frames have to rise strictly from 0 up to and including the duration. Starting
                // from -1 lets frame 0 pass. With a duration of 30, the frames 0, 10, 10 fail at
                // the second 10, and 31 fails while 30 is accepted.
                if (k.frame <= last || k.frame > m.duration) {
                    fail(s, "movement " + m.name + ", bone " + t.bone + ": key at frame " + std::to_string(k.frame));
                }
                last = k.frame;
            }
        }
    }
}

// `part` is null for a display that uses an image or is empty. Values equal to their default are
// left out, so whoever reads the file has to assume the same defaults: 0 for position and
// rotation, 1 for scale.
Json displayJson(const Skeleton& s, const Display& d, const Part* part) {
    Json j = Json::object();
    if (part) {
        j[s.atlas ? "frame" : "image"] = partFile(s, part->name);
        j["anchorX"] = tidy(part->pivotX / part->width);
        // The pivot is measured in pixels from the top, the anchor as a fraction from the bottom:
        // a pivot 10 down in a part 40 high gives 0.75. check() has refused sizes of zero, so the
        // division is defined.
        j["anchorY"] = tidy(1.0 - part->pivotY / part->height);
    } else if (!d.image.empty()) {
        j["image"] = d.image;
    }
    if (d.x != 0) j["x"] = tidy(d.x);
    if (d.y != 0) j["y"] = tidy(d.y);
    if (d.rotation != 0) j["rotation"] = tidy(d.rotation);
    if (d.scaleX != 1) j["scaleX"] = tidy(d.scaleX);
    if (d.scaleY != 1) j["scaleY"] = tidy(d.scaleY);
    return j;
}

Json keyJson(const Key& k) {
    Json j;
    j["frame"] = k.frame;
    // Tests whether the value is set, not whether it is zero. A key that moves x to 0 is written,
    // while one that leaves x alone has no entry.
    if (k.x) j["x"] = tidy(*k.x);
    if (k.y) j["y"] = tidy(*k.y);
    if (k.rotation) j["rotation"] = tidy(*k.rotation);
    if (k.scaleX) j["scaleX"] = tidy(*k.scaleX);
    if (k.scaleY) j["scaleY"] = tidy(*k.scaleY);
    // Keeps opacity within 0 to 255, so a key of 300 is written as 255.
    if (k.opacity) j["opacity"] = tidy(std::clamp(*k.opacity, 0.0, 255.0));
    if (k.display) j["display"] = *k.display;
    if (!k.tween) j["tween"] = false;
    return j;
}

Json skeletonJson(const Skeleton& s) {
    // Holds pointers into the skeleton's own parts, which stay valid because the skeleton is not
    // changed here.
    std::map<std::string, const Part*> parts;
    for (const Part& p : s.parts) parts[p.name] = &p;

    Json root;
    root["format"] = "brakkmarch.skeleton";
    root["version"] = 1;
    root["name"] = s.name;
    root["bounds"] = {tidy(s.bounds[0]), tidy(s.bounds[1]), tidy(s.bounds[2]), tidy(s.bounds[3])};
    Json bones = Json::array();
    for (const Bone& b : s.bones) {
        Json j;
        j["name"] = b.name;
        if (!b.parent.empty()) j["parent"] = b.parent;
        if (b.x != 0) j["x"] = tidy(b.x);
        if (b.y != 0) j["y"] = tidy(b.y);
        if (b.rotation != 0) j["rotation"] = tidy(b.rotation);
        if (b.scaleX != 1) j["scaleX"] = tidy(b.scaleX);
        if (b.scaleY != 1) j["scaleY"] = tidy(b.scaleY);
        if (b.opacity != 255) j["opacity"] = tidy(b.opacity);
        if (b.z != 0) j["z"] = b.z;
        if (!b.displays.empty()) {
            Json displays = Json::array();
            for (const Display& d : b.displays) {
                auto found = parts.find(d.part);
                // A name that is not found can only be an empty one at this point, since check()
                // refuses unknown parts.
                displays.push_back(displayJson(s, d, found == parts.end() ? nullptr : found->second));
            }
            j["displays"] = displays;
            // Written only together with a display list; a bone without displays has nothing to
            // select.
            if (b.display != 0) j["display"] = b.display;
        }
        bones.push_back(j);
    }
    root["bones"] = bones;
    Json movements = Json::array();
    for (const Movement& m : s.movements) {
        Json j;
        j["name"] = m.name;
        j["duration"] = m.duration;
        j["loop"] = m.loop;
        if (m.blend != 0) j["blend"] = m.blend;
        Json tracks = Json::array();
        for (const Track& t : m.tracks) {
            Json keys = Json::array();
            for (const Key& k : t.keys) keys.push_back(keyJson(k));
            // The library turns a list of pairs that start with a string into an object, so each
            // track becomes {"bone": ..., "keys": [...]}.
            tracks.push_back({{"bone", t.bone}, {"keys", keys}});
        }
        j["tracks"] = tracks;
        movements.push_back(j);
    }
    root["movements"] = movements;
    return root;
}

// The part draws in its own coordinates from (0, 0), and the clip cuts off whatever leaves its
// box. In an atlas a wide stroke would otherwise run into the neighbouring picture. Restoring ends
// both the shift and the clip.
void drawPart(const Part& p, cairo_t* cr, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, p.width, p.height);
    cairo_clip(cr);
    cairo_new_path(cr);
    p.draw(cr);
    cairo_restore(cr);
}

}  // namespace

// May be called several times for one bone; the keys are merged and sorted by frame. Two keys on
// the same frame are both kept, and write() then refuses them. Returns the movement so that calls
// can be chained.
Movement& Movement::track(const std::string& bone, std::vector<Key> keys) {
    auto found = std::find_if(tracks.begin(), tracks.end(), [&](const Track& t) { return t.bone == bone; });
    if (found == tracks.end()) {
        tracks.push_back({bone, {}});
        // The push may have invalidated the iterator, so it is fetched again.
        found = tracks.end() - 1;
    }
    found->keys.insert(found->keys.end(), keys.begin(), keys.end());
    std::stable_sort(found->keys.begin(), found->keys.end(), [](const Key& a, const Key& b) { return a.frame < b.frame; });
    return *this;
}

Part& Skeleton::part(Part p) {
    parts.push_back(std::move(p));
    return parts.back();
}

Bone& Skeleton::bone(const std::string& boneName, const std::string& parent, double x, double y, int z) {
    Bone b;
    b.name = boneName;
    b.parent = parent;
    b.x = x;
    b.y = y;
    b.z = z;
    bones.push_back(std::move(b));
    return bones.back();
}

Movement& Skeleton::movement(const std::string& movementName, int duration, bool loop, int blend) {
    movements.push_back({movementName, duration, loop, blend, {}});
    return movements.back();
}

// Returns null if no bone has that name, so the caller has to test the result.
Bone* Skeleton::findBone(const std::string& boneName) {
    for (Bone& b : bones) {
        if (b.name == boneName) return &b;
    }
    return nullptr;
}

void write(const Skeleton& s, const art::Pack& pack) {
    // Comes before any output, so a skeleton that breaks a rule throws without leaving files
    // behind.
    check(s);
    const std::string folder = "armature/" + s.name + "/";
    if (s.atlas) {
        std::vector<PackItem> items;
        // Keeps the order of the parts, because places[i] is later read as the position of
        // parts[i].
        for (const Part& p : s.parts) items.push_back({p.width, p.height});
        const AtlasLayout layout = packAtlas(items);
        art::Canvas sheet(layout.width, layout.height);
        std::string plist =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
        for (size_t i = 0; i < s.parts.size(); ++i) {
            const Part& p = s.parts[i];
            const PackPlace& at = layout.places[i];
            drawPart(p, sheet.cr(), at.x, at.y);
            // A part of 40 by 30 placed at (2, 2) is written as {{2,2},{40,30}}. The key has to
            // equal the "frame" name in the JSON.
            plist += "    <key>" + partFile(s, p.name) + "</key>\n    <dict><key>frame</key><string>{{" +
                     std::to_string(at.x) + "," + std::to_string(at.y) + "},{" + std::to_string(p.width) + "," +
                     std::to_string(p.height) + "}}</string></dict>\n";
        }
        plist += "  </dict>\n  <key>metadata</key>\n  <dict><key>textureFileName</key><string>" + s.name +
                 "0.png</string></dict>\n</dict>\n</plist>\n";
        sheet.savePng(pack.res(folder + s.name + "0.png"));
        pack.writeText(folder + s.name + "0.plist", plist);
    } else {
        for (const Part& p : s.parts) {
            art::Canvas canvas(p.width, p.height);
            drawPart(p, canvas.cr(), 0, 0);
            canvas.savePng(pack.res(folder + partFile(s, p.name)));
        }
    }
    pack.writeText(folder + getFilePath(s.name, SUFFIX_ANIMATION), skeletonJson(s).dump(1) + "\n");
}

}  // namespace skel
