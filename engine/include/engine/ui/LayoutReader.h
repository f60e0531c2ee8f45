#pragma once
// LayoutReader: builds node trees and timelines from ".layout.json" files (see docs/formats.md).
//
// A missing or malformed file gives null and one log line tagged LAYOUT naming the file and the fault;
// a missing picture inside a good file is logged and leaves that part blank.

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/TimelineData.h"

namespace engine {
class Node;
}

namespace engine::ui {

class ActionTimeline;

class LayoutReader {
public:
    /// The tree of the layout file (found through the search paths), autoreleased, or null.
    static Node* createNodeWithFile(const std::string& file);
    /// A new timeline of the layout file, not yet running; empty (duration 0) when the file has none.
    /// Null when the file is missing or malformed.
    static ActionTimeline* createTimeline(const std::string& file);

    /// The same from the text of a file; `sourceName` names it in log lines.
    static Node* createNodeFromText(const std::string& text, const std::string& sourceName);
    static std::shared_ptr<TimelineData> parseTimeline(const std::string& text, std::string& error);

    /// Where the texts of nodes with a "textKey" (texts) or "titleKey" (button titles) come from: the
    /// game's catalogue. The key is kept on the node (Node::getTextKey); without a lookup, or when
    /// it gives nothing, the file's own "text" or "title" is shown.
    using TextLookup = std::function<std::string(const std::string& key)>;
    static void setTextLookup(TextLookup lookup);
};

}  // namespace engine::ui
