/*
 * Turns chained calls into layout JSON. The free functions start a node with the keys its type
 * needs, the setters write further keys into the same object, and add() nests one node in another.
 * Tracks gather separately in a Timeline, whose keys are checked only when json() runs.
 * writeLayout joins the tree and the optional timeline into one file and hands its text to the
 * pack.
 */
#include "layouts/LayoutBuilder.h"

#include "art/Wording.h"

#include <algorithm>
#include <stdexcept>

#include "app/ResourcePaths.h"

namespace layouts {

N::N(const std::string& type, const std::string& name) {
    m_json["type"] = type;
    // A nameless node gets no "name" key at all, as with the includes in the main UI that pass "".
    if (!name.empty()) m_json["name"] = name;
}

N& N::at(double x, double y) {
    m_json["x"] = x;
    m_json["y"] = y;
    return *this;
}
N& N::size(double w, double h) {
    m_json["width"] = w;
    m_json["height"] = h;
    return *this;
}
N& N::anchor(double x, double y) {
    m_json["anchorX"] = x;
    m_json["anchorY"] = y;
    return *this;
}
N& N::scale(double s) {
    m_json["scaleX"] = s;
    m_json["scaleY"] = s;
    return *this;
}
N& N::z(int order) { return set("z", order); }
N& N::tag(int value) { return set("tag", value); }
N& N::hidden() { return set("visible", false); }
N& N::opacity(int value) { return set("opacity", value); }
N& N::touch(bool enabled, bool swallow) {
    m_json["touchEnabled"] = enabled;
    m_json["swallowTouches"] = swallow;
    return *this;
}
N& N::add(const N& child) {
    // The child's JSON is copied, so finish a child before adding it: later changes to it don't
    // reach the parent. The first push turns the missing "children" into an array, so a leaf has
    // no such key.
    m_json["children"].push_back(child.json());
    return *this;
}

N node(const std::string& name, double x, double y) { return N("Node", name).at(x, y); }
N layout(const std::string& name, double w, double h) { return N("Layout", name).size(w, h); }
N image(const std::string& name, const std::string& picture, double x, double y) {
    return N("ImageView", name).set("image", picture).at(x, y);
}
N sprite(const std::string& name, const std::string& picture, double x, double y) {
    return N("Sprite", name).set("image", picture).at(x, y);
}
N button(const std::string& name, const std::string& normal, const std::string& pressed, double x, double y) {
    N b("Button", name);
    b.set("normal", normal).at(x, y).set("pressedZoom", true);
    if (!pressed.empty()) b.set("pressed", pressed);
    return b;
}
N text(const std::string& name, const std::string& value, double x, double y, double fontSize) {
    return N("Text", name).set("text", value).at(x, y).set("font", LAYOUT_FONT).set("fontSize", fontSize)
        .set("hAlign", "center").set("vAlign", "center");
}
N words(const std::string& name, const std::string& key, double x, double y, double fontSize) {
    // englishWords throws for a key the catalogue lacks, so a mistyped key fails here, before any
    // file is written.
    return text(name, art::englishWords(key), x, y, fontSize).set("textKey", key);
}
N& N::titled(const std::string& key, double fontSize) {
    return set("title", art::englishWords(key)).set("titleKey", key).set("titleFont", LAYOUT_FONT).set("titleSize", fontSize);
}
N atlasText(const std::string& name, const std::string& value, const std::string& charMap, int itemWidth,
            int itemHeight, double x, double y) {
    return N("TextAtlas", name).set("text", value).set("charMap", charMap).set("itemWidth", itemWidth)
        .set("itemHeight", itemHeight).set("startChar", "0").at(x, y);
}
N slider(const std::string& name, const std::string& bar, const std::string& progress, const std::string& ball,
         double x, double y, int percent) {
    return N("Slider", name).set("bar", bar).set("progress", progress).set("ball", ball).set("percent", percent).at(x, y);
}
N scroll(const std::string& name, double w, double h, double innerW, double innerH) {
    return N("ScrollView", name).size(w, h).set("innerWidth", innerW).set("innerHeight", innerH)
        .set("direction", "vertical").set("bounce", false);
}
N include(const std::string& name, const std::string& file, double x, double y) {
    return N("Include", name).set("file", file).at(x, y);
}

// The frame is kept beside the JSON so that Timeline::json can check the order without parsing it
// back.
K::K(int frame) : m_frame(frame) { m_json["frame"] = frame; }

Timeline& Timeline::track(const std::string& path, std::vector<K> keys) {
    m_tracks.emplace_back(path, std::move(keys));
    return *this;
}

Json Timeline::json() const {
    // Starting from an array makes a timeline without tracks write [] instead of null.
    Json tracks = Json::array();
    for (const auto& [path, keys] : m_tracks) {
        Json list = Json::array();
        // Starting at -1 lets frame 0 be the first key. Frames must then rise strictly: with
        // duration 60, keys 0, 20, 60 pass, while a second 20 or a 61 throws.
        int last = -1;
        for (const K& k : keys) {
            if (k.frame() <= last || k.frame() > m_duration) {
                throw std::runtime_error("timeline track " + path + ": key at frame " + std::to_string(k.frame()));
            }
            last = k.frame();
            list.push_back(k.json());
        }
        tracks.push_back({{"node", path}, {"keys", list}});
    }
    return {{"duration", m_duration}, {"tracks", tracks}};
}

std::string layoutFolder() {
    const std::string root = UI_LAYOUT_ROOT;  // "res/..."
    // Cuts everything up to the first slash, so "res/a/b" would give "a/b/". Without a slash,
    // find's npos + 1 wraps to 0 and the whole string stays.
    return root.substr(root.find('/') + 1) + "/";
}

void writeLayout(const art::Pack& pack, const std::string& name, const N& root, const Timeline* timeline) {
    Json file;
    file["format"] = "brakkmarch.layout";
    file["version"] = 1;
    file["root"] = root.json();
    // A null timeline leaves the key out. A bad one throws here, before writeText, so nothing is
    // written for that layout.
    if (timeline) file["timeline"] = timeline->json();
    pack.writeText(layoutFolder() + getFilePath(name, SUFFIX_LAYOUT), file.dump(1) + "\n");
}

}  // namespace layouts
