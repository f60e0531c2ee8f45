#pragma once
// A skeletal animation as the generator builds it: its pictures (parts drawn with cairo), bones with
// their displays, and movements of key frames. write() draws the parts and writes the animation's
// ".skel.json" (see docs/formats.md) into res/armature/<name>/, packing the parts into the atlas
// "<name>0.png" + "<name>0.plist" for the animations that the game loads with an atlas.

#include <cairo.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "art/Pack.h"

namespace skel {

/// A picture of the animation. The pivot (pixels from the top left) is where the picture hangs on its
/// bone; it becomes the display's anchor point.
struct Part {
    std::string name;  ///< short name; the file or frame is "<animation>_<name>.png"
    int width = 0;
    int height = 0;
    double pivotX = 0.0;
    double pivotY = 0.0;
    std::function<void(cairo_t*)> draw;
};

struct Display {
    std::string part;   ///< a part of this animation; empty with an empty `image` is an empty slot
    std::string image;  ///< or a picture of the pack found through the search paths (a symbol icon)
    double x = 0.0, y = 0.0, rotation = 0.0, scaleX = 1.0, scaleY = 1.0;
};

struct Bone {
    std::string name;
    std::string parent;  ///< empty for a bone without parent
    double x = 0.0, y = 0.0, rotation = 0.0, scaleX = 1.0, scaleY = 1.0, opacity = 255.0;
    int z = 0;
    std::vector<Display> displays;
    int display = 0;  ///< the display of the setup pose (-1 shows nothing); ignored without displays

    Bone& rot(double degrees) { rotation = degrees; return *this; }
    Bone& scale(double sx, double sy) { scaleX = sx; scaleY = sy; return *this; }
    Bone& alpha(double value) { opacity = value; return *this; }
    Bone& with(Display d) { displays.push_back(std::move(d)); return *this; }
    Bone& showing(int index) { display = index; return *this; }
};

/// One key frame; set only the properties that this key moves.
struct Key {
    explicit Key(int atFrame) : frame(atFrame) {}
    int frame;
    std::optional<double> x, y, rotation, scaleX, scaleY, opacity;
    std::optional<int> display;
    bool tween = true;

    Key& pos(double px, double py) { x = px; y = py; return *this; }
    Key& px(double v) { x = v; return *this; }
    Key& py(double v) { y = v; return *this; }
    Key& rot(double v) { rotation = v; return *this; }
    Key& scale(double v) { scaleX = v; scaleY = v; return *this; }
    Key& scale(double sx, double sy) { scaleX = sx; scaleY = sy; return *this; }
    Key& alpha(double v) { opacity = v; return *this; }
    Key& show(int index) { display = index; return *this; }
    Key& hold() { tween = false; return *this; }
};

struct Track {
    std::string bone;
    std::vector<Key> keys;
};

struct Movement {
    std::string name;
    int duration = 0;
    bool loop = false;
    int blend = 0;
    std::vector<Track> tracks;

    /// Adds keys to the bone's track (making the track on first use); keys are kept in frame order.
    Movement& track(const std::string& bone, std::vector<Key> keys);
};

struct Skeleton {
    std::string name;
    bool atlas = false;  ///< the game loads it with "<name>0.png" + "<name>0.plist"
    double bounds[4] = {0, 0, 0, 0};  ///< x, y, width, height in bone space (y up)
    // Deques, so the references that part(), bone() and movement() hand out stay valid.
    std::deque<Part> parts;
    std::deque<Bone> bones;
    std::deque<Movement> movements;

    Part& part(Part p);
    /// A new bone at (x, y) in its parent's space (bone space without parent), drawn at depth z.
    Bone& bone(const std::string& boneName, const std::string& parent = "", double x = 0.0, double y = 0.0, int z = 0);
    Movement& movement(const std::string& movementName, int duration, bool loop, int blend = 0);
    Bone* findBone(const std::string& boneName);
};

/// Checks the skeleton (unique names, parents first, keys in order and within the movement, parts
/// known), draws its parts and writes everything. Throws std::runtime_error on a fault.
void write(const Skeleton& skeleton, const art::Pack& pack);

/// A display of a part, placed on its bone.
inline Display show(const std::string& part, double x = 0.0, double y = 0.0) {
    Display d;
    d.part = part;
    d.x = x;
    d.y = y;
    return d;
}

}  // namespace skel
