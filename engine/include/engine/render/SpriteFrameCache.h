#pragma once
// SpriteFrameCache: named rectangles of atlas images, loaded from property-list files of this form:
//
//   <plist version="1.0"><dict>
//     <key>frames</key>
//     <dict>
//       <key>orc_01.png</key>
//       <dict><key>frame</key><string>{{0,0},{64,80}}</string></dict>
//       ...
//     </dict>
//   </dict></plist>
//
// The rectangle is in pixels from the image's top left. Other keys are ignored. The cache retains the
// textures of the frames it holds.

#include <map>
#include <string>

#include "engine/math/Vec2.h"

namespace engine {

class Texture2D;

struct SpriteFrame {
    Texture2D* texture = nullptr;  ///< null when there is no such frame
    Rect rect;
    explicit operator bool() const { return texture != nullptr; }
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    /// Loads every frame of `plistFile` on the image `textureFile` (both found through the search
    /// paths). False, with a log line, when either file is missing or the list is damaged; frames
    /// read so far are not kept. A frame name already known is replaced.
    bool addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile);
    /// As above with the image named like the list with ".png" in place of ".plist".
    bool addSpriteFramesWithFile(const std::string& plistFile);
    void addSpriteFrame(const std::string& name, Texture2D* texture, const Rect& rect);
    /// The frame, or an empty SpriteFrame.
    SpriteFrame getSpriteFrame(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t size() const { return m_frames.size(); }

private:
    std::map<std::string, SpriteFrame> m_frames;
};

}  // namespace engine
