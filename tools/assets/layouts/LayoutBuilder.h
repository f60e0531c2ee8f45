#pragma once
// Builds ".layout.json" files (see docs/formats.md): node trees written with small fluent helpers,
// and a timeline of key frames per node path.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "art/Color.h"
#include "art/Pack.h"

namespace layouts {

using Json = nlohmann::ordered_json;

/// One node of a layout tree.
class N {
public:
    N(const std::string& type, const std::string& name);

    N& at(double x, double y);
    N& size(double w, double h);
    N& anchor(double x, double y);
    N& scale(double s);
    N& z(int order);
    N& tag(int value);
    N& hidden();
    N& opacity(int value);
    N& touch(bool enabled, bool swallow = true);
    /// Any other key of the node's type.
    template <class T>
    N& set(const std::string& key, const T& value) {
        m_json[key] = value;
        return *this;
    }
    N& add(const N& child);
    /// A button's title from the game's catalogue (its key and its English text), in the layouts' font.
    N& titled(const std::string& key, double fontSize);
    const Json& json() const { return m_json; }

private:
    Json m_json;
};

// Node types. Pictures are named by file name (with ".png").
N node(const std::string& name, double x = 0, double y = 0);
N layout(const std::string& name, double w, double h);
N image(const std::string& name, const std::string& picture, double x, double y);
N sprite(const std::string& name, const std::string& picture, double x, double y);
N button(const std::string& name, const std::string& normal, const std::string& pressed, double x, double y);
N text(const std::string& name, const std::string& value, double x, double y, double fontSize);
/// A text from the game's catalogue: the file holds its key (the game shows the key's text in the
/// language it speaks) and, for readers of the file and tools without the catalogue, its English text.
N words(const std::string& name, const std::string& key, double x, double y, double fontSize);
N atlasText(const std::string& name, const std::string& value, const std::string& charMap, int itemWidth,
            int itemHeight, double x, double y);
N slider(const std::string& name, const std::string& bar, const std::string& progress, const std::string& ball,
         double x, double y, int percent);
N scroll(const std::string& name, double w, double h, double innerW, double innerH);
N include(const std::string& name, const std::string& file, double x, double y);

/// The font every layout text uses: the pack's own Chinese font.
inline constexpr const char* LAYOUT_FONT = "wqy-microhei.ttc";

/// A key frame of a timeline track; set only what the key changes.
class K {
public:
    explicit K(int frame);
    K& x(double v) { m_json["x"] = v; return *this; }
    K& y(double v) { m_json["y"] = v; return *this; }
    K& pos(double px, double py) { return x(px).y(py); }
    K& scale(double v) { m_json["scaleX"] = v; m_json["scaleY"] = v; return *this; }
    K& rot(double v) { m_json["rotation"] = v; return *this; }
    K& alpha(int v) { m_json["opacity"] = v; return *this; }
    K& show(bool v) { m_json["visible"] = v; return *this; }
    K& hold() { m_json["tween"] = false; return *this; }
    int frame() const { return m_frame; }
    const Json& json() const { return m_json; }

private:
    int m_frame;
    Json m_json;
};

class Timeline {
public:
    explicit Timeline(int duration) : m_duration(duration) {}
    /// Adds keys for the node at `path` (relative to the node the timeline runs on). Several calls for
    /// one path make several tracks for it.
    Timeline& track(const std::string& path, std::vector<K> keys);
    Json json() const;
    int duration() const { return m_duration; }

private:
    int m_duration;
    std::vector<std::pair<std::string, std::vector<K>>> m_tracks;
};

/// The UI layout root under "res", with a trailing '/', as the game names it.
std::string layoutFolder();

/// Writes <layout root>/<name>.layout.json. Checks that every key lies within the timeline and that
/// keys of a track are in order; throws std::runtime_error otherwise.
void writeLayout(const art::Pack& pack, const std::string& name, const N& root, const Timeline* timeline);

}  // namespace layouts
