/*
 * Turns JSON layout text into a tree of scene nodes, and its optional timeline into keyframe data.
 * TreeBuilder creates each node by its type, applies the fields that node types share, then builds
 * the children. Errors in the data travel as exceptions, with the node's path in many of the
 * messages, up to the public functions, which log them or hand them back and return null. A
 * picture that cannot be loaded does not stop the build, and a missing or broken included file
 * leaves a blank node, except when includes nest too deep.
 */
#include "engine/ui/LayoutReader.h"

#include <optional>

#include "armature/JsonFields.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

namespace engine::ui {

namespace {

using namespace jsonfields;

const char* const TAG = "LAYOUT";
// The outermost file has depth 0, so a chain of eight includes still loads and the ninth throws.
constexpr int MAX_INCLUDE_DEPTH = 8;

/// Includes that nest too deep (most likely a file that includes itself) break the outermost file.
struct IncludeTooDeep : FormatError {
    using FormatError::FormatError;
};

// Extends the path that error messages carry. A node goes by its quoted name or, without one, by
// its index among its siblings, counted from 0: the third child of "menu" is node "menu"/#2. A
// name that is not a string counts as none here.
std::string nodeWhere(const std::string& parentWhere, const Json& json, size_t index) {
    std::string name;
    if (const Json* value = find(json, "name"); value && value->is_string()) name = value->get<std::string>();
    std::string here = name.empty() ? "#" + std::to_string(index) : "\"" + name + "\"";
    return parentWhere.empty() ? "node " + here : parentWhere + "/" + here;
}

TextHAlignment hAlignment(const Json& json, const std::string& where) {
    std::string value = string(json, "hAlign", "left", where);
    if (value == "left") return TextHAlignment::LEFT;
    if (value == "center") return TextHAlignment::CENTER;
    if (value == "right") return TextHAlignment::RIGHT;
    throw FormatError(where + ": \"hAlign\" must be left, center or right");
}

TextVAlignment vAlignment(const Json& json, const std::string& where) {
    std::string value = string(json, "vAlign", "top", where);
    if (value == "top") return TextVAlignment::TOP;
    if (value == "center") return TextVAlignment::CENTER;
    if (value == "bottom") return TextVAlignment::BOTTOM;
    throw FormatError(where + ": \"vAlign\" must be top, center or bottom");
}

// A static inside the function is built on first use, so the lookup can be set at any time, even
// during static initialisation. It starts out empty, and keyedText() tests for that before calling
// it.
LayoutReader::TextLookup& textLookup() {
    static LayoutReader::TextLookup lookup;
    return lookup;
}

/// The text of a node whose file may name its catalogue key: the catalogue's text for the key (the key
/// kept on the node), else the file's own.
std::string keyedText(Node* node, const Json& json, const char* keyField, const char* textField, const std::string& where) {
    std::string text = string(json, textField, "", where);
    const std::string key = string(json, keyField, "", where);
    if (key.empty()) return text;
    // The key goes on the node even when there is no lookup or it finds nothing, so the node still
    // knows which text it stands for.
    node->setTextKey(key);
    if (textLookup()) {
        // An empty answer counts as not found, and the file's own text is used.
        if (std::string found = textLookup()(key); !found.empty()) return found;
    }
    return text;
}

uint8_t byteValue(const Json& json, const char* key, int fallback, const std::string& where) {
    int value = integer(json, key, fallback, where);
    // Tested while still an int, since the cast would turn 256 into 0 without a word.
    if (value < 0 || value > 255) throw FormatError(where + ": \"" + key + "\" must be 0-255");
    return static_cast<uint8_t>(value);
}

/// Builds one layout file's tree; includes nest through the same builder.
class TreeBuilder {
public:
    explicit TreeBuilder(std::string sourceName) : m_source(std::move(sourceName)) {}

    // The depth is kept in a member because makeInclude() needs it far down the recursion. Only
    // "root" is read here, so a timeline in an included file is not picked up.
    Node* build(const Json& root, int includeDepth) {
        m_includeDepth = includeDepth;
        requireFormat(root, "brakkmarch.layout");
        const Json* tree = find(root, "root");
        if (!tree) throw FormatError("\"root\" is missing");
        return buildNode(*tree, "", 0);
    }

private:
    // Logs and does not throw: one lost picture must not cost the whole layout.
    void missingPicture(const std::string& where, const std::string& file) {
        log::error(TAG, "%s: %s: picture \"%s\" not found", m_source.c_str(), where.c_str(), file.c_str());
    }

    Node* buildNode(const Json& json, const std::string& parentWhere, size_t index) {
        std::string where = nodeWhere(parentWhere, json, index);
        requireObject(json, where);
        std::string type = string(json, "type", "Node", where);
        Node* node = createByType(type, json, where);
        // An Include keeps the size of the layout it brought in. Its other shared fields, such as
        // the position, replace those of the included root where they are given.
        applyCommon(node, json, where, type != "Include");
        const Json& children = array(json, "children", false, where);
        for (size_t i = 0; i < children.size(); ++i) {
            Node* child = buildNode(children[i], where, i);
            // The recursive call has already set the child's z through applyCommon(), so it is
            // read back from the child and not from the JSON.
            node->addChild(child, child->getLocalZOrder());
        }
        return node;
    }

    // Types are matched exactly, case included. An unknown one throws and so fails the whole file,
    // unlike a missing picture.
    Node* createByType(const std::string& type, const Json& json, const std::string& where) {
        if (type == "Node") return Node::create();
        if (type == "Sprite") return makeSprite(json, where);
        if (type == "ImageView") return makeImageView(json, where);
        if (type == "Layout") return makeLayout(json, where);
        if (type == "Button") return makeButton(json, where);
        if (type == "Slider") return makeSlider(json, where);
        if (type == "ScrollView") return makeScrollView(json, where);
        if (type == "Text") return makeText(json, where);
        if (type == "TextAtlas") return makeTextAtlas(json, where);
        if (type == "Include") return makeInclude(json, where);
        throw FormatError(where + ": unknown \"type\" \"" + type + "\"");
    }

    void applySize(Node* node, const Json& json, const std::string& where) {
        // With neither side given, the node keeps the size it has. With one given, the other keeps
        // its current value: a 100x40 node with "width" 200 becomes 200x40.
        if (!find(json, "width") && !find(json, "height")) return;
        const Size& current = node->getContentSize();
        float width = number(json, "width", current.width, where);
        float height = number(json, "height", current.height, where);
        if (width < 0 || height < 0) throw FormatError(where + ": the size must not be negative");
        node->setContentSize(Size(width, height));
    }

    // Runs after the node's own maker and passes the node's current values as fallbacks, so a
    // field left out keeps what the maker or the included root has set. A new shared field should
    // follow the same pattern, or it would reset included nodes.
    void applyCommon(Node* node, const Json& json, const std::string& where, bool withSize) {
        if (find(json, "name")) node->setName(string(json, "name", "", where));
        if (find(json, "tag")) node->setTag(integer(json, "tag", Node::INVALID_TAG, where));
        Vec2 position = node->getPosition();
        node->setPosition(number(json, "x", position.x, where), number(json, "y", position.y, where));
        // Text has already used width and height as its text area in makeText(), and for a Sprite
        // the two fields are not applied. A ScrollView comes through here a second time with the
        // same values, which changes nothing.
        if (withSize && dynamic_cast<Text*>(node) == nullptr && dynamic_cast<Sprite*>(node) == nullptr) applySize(node, json, where);
        Vec2 anchor = node->getAnchorPoint();
        node->setAnchorPoint(Vec2(number(json, "anchorX", anchor.x, where), number(json, "anchorY", anchor.y, where)));
        node->setScaleX(number(json, "scaleX", node->getScaleX(), where));
        node->setScaleY(number(json, "scaleY", node->getScaleY(), where));
        node->setRotation(number(json, "rotation", node->getRotation(), where));
        if (find(json, "opacity")) node->setOpacity(byteValue(json, "opacity", 255, where));
        if (find(json, "color")) node->setColor(color(json, "color", Color3B::WHITE, where));
        node->setVisible(boolean(json, "visible", node->isVisible(), where));
        node->setLocalZOrder(integer(json, "z", node->getLocalZOrder(), where));
        // On nodes that are not widgets these fields are passed over without an error. The test is
        // on the object, not on "type", so an Include whose root is a widget takes them too.
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            widget->setTouchEnabled(boolean(json, "touchEnabled", widget->isTouchEnabled(), where));
            widget->setSwallowTouches(boolean(json, "swallowTouches", widget->isSwallowTouches(), where));
            widget->setEnabled(boolean(json, "enabled", widget->isEnabled(), where));
            widget->setBright(boolean(json, "bright", widget->isBright(), where));
        }
    }

    Node* makeSprite(const Json& json, const std::string& where) {
        std::string image = string(json, "image", "", where);
        std::string frame = string(json, "frame", "", where);
        Sprite* sprite = nullptr;
        // "image" wins when both fields are given; "frame" is then not tried, even if the image
        // fails to load.
        if (!image.empty()) {
            sprite = Sprite::create(image);
            if (!sprite) missingPicture(where, image);
        } else if (!frame.empty()) {
            sprite = Sprite::createWithSpriteFrameName(frame);
            if (!sprite) missingPicture(where, frame);
        }
        // The caller uses the node at once, so a failed picture gives an empty sprite and not
        // null.
        return sprite ? sprite : Sprite::create();
    }

    Node* makeImageView(const Json& json, const std::string& where) {
        ImageView* view = ImageView::create();
        std::string image = string(json, "image", "", where);
        if (!image.empty() && !view->loadTexture(image)) missingPicture(where, image);
        return view;
    }

    void applyBackground(Layout* layout, const Json& json, const std::string& where) {
        // Without a colour the background defaults to opacity 0, with one to 255. An opacity given
        // alone shows white at that strength.
        bool hasColor = find(json, "backgroundColor") != nullptr;
        layout->setBackgroundColor(color(json, "backgroundColor", Color3B::WHITE, where),
                                   byteValue(json, "backgroundOpacity", hasColor ? 255 : 0, where));
        std::string image = string(json, "backgroundImage", "", where);
        if (!image.empty() && !layout->setBackgroundImage(image)) missingPicture(where, image);
    }

    Node* makeLayout(const Json& json, const std::string& where) {
        Layout* layout = Layout::create();
        applyBackground(layout, json, where);
        return layout;
    }

    Node* makeButton(const Json& json, const std::string& where) {
        Button* button = Button::create();
        std::string normal = string(json, "normal", "", where);
        // An absent field skips the load, so leaving out a picture logs nothing, while one that is
        // named and fails is reported. The three states are handled independently.
        if (!normal.empty() && !button->loadTextureNormal(normal)) missingPicture(where, normal);
        std::string pressed = string(json, "pressed", "", where);
        if (!pressed.empty() && !button->loadTexturePressed(pressed)) missingPicture(where, pressed);
        std::string disabled = string(json, "disabled", "", where);
        if (!disabled.empty() && !button->loadTextureDisabled(disabled)) missingPicture(where, disabled);
        button->setPressedActionEnabled(boolean(json, "pressedZoom", false, where));
        // The title's font, size, colour and key are read only when "title" is present; a button
        // with just "titleKey" gets no title.
        if (find(json, "title")) {
            button->setTitleFontName(string(json, "titleFont", "Arial", where));
            button->setTitleFontSize(number(json, "titleSize", 24.0f, where));
            button->setTitleColor(color(json, "titleColor", Color3B::WHITE, where));
            button->setTitleText(keyedText(button, json, "titleKey", "title", where));
        }
        return button;
    }

    Node* makeSlider(const Json& json, const std::string& where) {
        Slider* slider = Slider::create();
        std::string bar = string(json, "bar", "", where);
        if (!bar.empty() && !slider->loadBarTexture(bar)) missingPicture(where, bar);
        std::string progress = string(json, "progress", "", where);
        if (!progress.empty() && !slider->loadProgressBarTexture(progress)) missingPicture(where, progress);
        slider->loadSlidBallTextures(string(json, "ball", "", where), string(json, "ballPressed", "", where),
                                     string(json, "ballDisabled", "", where));
        int percent = integer(json, "percent", 0, where);
        // Out of range is an error and is not clamped, so a mistake in the file shows up.
        if (percent < 0 || percent > 100) throw FormatError(where + ": \"percent\" must be 0-100");
        slider->setPercent(percent);
        return slider;
    }

    Node* makeScrollView(const Json& json, const std::string& where) {
        ScrollView* scroll = ScrollView::create();
        applyBackground(scroll, json, where);
        std::string direction = string(json, "direction", "vertical", where);
        if (direction == "vertical") scroll->setDirection(ScrollView::Direction::VERTICAL);
        else if (direction == "horizontal") scroll->setDirection(ScrollView::Direction::HORIZONTAL);
        else if (direction == "both") scroll->setDirection(ScrollView::Direction::BOTH);
        else throw FormatError(where + ": \"direction\" must be vertical, horizontal or both");
        scroll->setBounceEnabled(boolean(json, "bounce", false, where));
        // The view's size first, then the content, which is never smaller than the view.
        applySize(scroll, json, where);
        // Taken after applySize(), so a missing inner side falls back to the view's new size: a
        // 300x200 view with only "innerHeight" 900 gets 300x900 of content.
        const Size& view = scroll->getContentSize();
        scroll->setInnerContainerSize(Size(number(json, "innerWidth", view.width, where),
                                           number(json, "innerHeight", view.height, where)));
        return scroll;
    }

    Node* makeText(const Json& json, const std::string& where) {
        Text* text = Text::create();
        text->setFontName(string(json, "font", "Arial", where));
        text->setFontSize(number(json, "fontSize", 24.0f, where));
        // The alpha is fixed at 255; a text is made translucent through the shared "opacity"
        // field.
        text->setTextColor(Color4B(color(json, "textColor", Color3B::WHITE, where), 255));
        text->setTextHorizontalAlignment(hAlignment(json, where));
        text->setTextVerticalAlignment(vAlignment(json, where));
        // A side left out is passed as 0. These fields mean the text area here, not the node's
        // size.
        text->setTextAreaSize(Size(number(json, "width", 0.0f, where), number(json, "height", 0.0f, where)));
        text->setString(keyedText(text, json, "textKey", "text", where));
        return text;
    }

    Node* makeTextAtlas(const Json& json, const std::string& where) {
        TextAtlas* atlas = TextAtlas::create();
        // The picture and the cell size have no useful default, so these fields are required. A
        // picture that is named but cannot be used is only logged.
        std::string charMap = requireString(json, "charMap", where);
        int itemWidth = requireInteger(json, "itemWidth", where);
        int itemHeight = requireInteger(json, "itemHeight", where);
        if (itemWidth <= 0 || itemHeight <= 0) throw FormatError(where + ": the item size must be positive");
        std::string startChar = string(json, "startChar", "0", where);
        // size() counts bytes, so this accepts a single ASCII character; one that takes several
        // bytes in UTF-8 is refused.
        if (startChar.size() != 1) throw FormatError(where + ": \"startChar\" must be one character");
        if (!atlas->setProperty(string(json, "text", "", where), charMap, itemWidth, itemHeight, startChar)) {
            missingPicture(where, charMap);
        }
        return atlas;
    }

    Node* makeInclude(const Json& json, const std::string& where) {
        std::string file = requireString(json, "file", where);
        // Checked before the file is read, which is what ends a cycle. It stands outside the try
        // block below, so the exception first meets the handlers of the including file's builder.
        if (m_includeDepth >= MAX_INCLUDE_DEPTH) throw IncludeTooDeep(where + ": includes nest deeper than 8 (a cycle?)");
        std::optional<std::string> text = FileUtils::getInstance().getStringFromFile(file);
        if (!text) {
            log::error(TAG, "%s: %s: included layout \"%s\" not found", m_source.c_str(), where.c_str(), file.c_str());
            return Node::create();
        }
        try {
            // A new builder carries the included file's name, so what it logs names that file. Its
            // node paths start afresh as well.
            TreeBuilder inner(file);
            return inner.build(parseObject(*text), m_includeDepth + 1);
        } catch (const IncludeTooDeep&) {
            // IncludeTooDeep is also a FormatError, so its handler must come before the general
            // one. Without it the innermost include would turn into a blank node, and a file that
            // includes itself would load as a stack of copies instead of failing.
            throw;
        } catch (const FormatError& e) {
            // A broken included file leaves a blank node; this file is still good.
            log::error(TAG, "%s: %s: included layout \"%s\": %s", m_source.c_str(), where.c_str(), file.c_str(), e.what());
        } catch (const nlohmann::json::exception& e) {
            log::error(TAG, "%s: %s: included layout \"%s\": %s", m_source.c_str(), where.c_str(), file.c_str(), e.what());
        }
        // The blank node still gets the Include's own name, position and children from
        // buildNode().
        return Node::create();
    }

    std::string m_source;
    int m_includeDepth = 0;
};

std::shared_ptr<TimelineData> readTimeline(const Json& root) {
    auto data = std::make_shared<TimelineData>();
    const Json* timeline = find(root, "timeline");
    // A layout without a timeline gives data with no tracks, not null, so that null from
    // parseTimeline() can stand for an error.
    if (!timeline) return data;
    requireObject(*timeline, "\"timeline\"");
    const std::string where = "timeline";
    data->duration = requireInteger(*timeline, "duration", where);
    if (data->duration < 0) throw FormatError("timeline: \"duration\" must not be negative");
    const Json& tracks = array(*timeline, "tracks", false, where);
    for (size_t i = 0; i < tracks.size(); ++i) {
        std::string at = where + ", track " + std::to_string(i);
        requireObject(tracks[i], at);
        TimelineTrack track;
        track.nodePath = requireString(tracks[i], "node", at);
        // These pointers lead into the local `track`, and readKeyframes() fills it through them.
        // The track must therefore stay where it is until that call returns, and is moved into the
        // list only afterwards.
        auto prop = [&track](TimelineProperty p) { return &track.properties[static_cast<size_t>(p)]; };
        KeyframeFields fields;
        fields.numbers = {{"x", prop(TimelineProperty::X)},
                          {"y", prop(TimelineProperty::Y)},
                          {"scaleX", prop(TimelineProperty::SCALE_X)},
                          {"scaleY", prop(TimelineProperty::SCALE_Y)},
                          {"rotation", prop(TimelineProperty::ROTATION)},
                          {"opacity", prop(TimelineProperty::OPACITY)}};
        // Visibility is on or off, so it goes into its own list as a bool step and not among the
        // numbers.
        fields.stepKey = "visible";
        fields.step = &track.visible;
        fields.stepIsBool = true;
        // The duration is handed over with the keys, which is why it is read and checked before
        // any track.
        readKeyframes(array(tracks[i], "keys", true, at), data->duration, fields, at);
        data->tracks.push_back(std::move(track));
    }
    return data;
}

// Logs a missing file itself, so callers just return null.
std::optional<std::string> readLayoutFile(const std::string& file) {
    std::optional<std::string> text = FileUtils::getInstance().getStringFromFile(file);
    if (!text) log::error(TAG, "cannot find layout \"%s\"", file.c_str());
    return text;
}

}  // namespace

// The lookup is asked while nodes are being built, so it has to be set before loading; nodes that
// already exist are not changed from here. An empty function turns it off.
void LayoutReader::setTextLookup(TextLookup lookup) { textLookup() = std::move(lookup); }

// Null means the text was refused, and the reason is in the log. `sourceName` serves only to label
// messages; no file of that name is opened. The JSON library throws its own exception type, hence
// the second handler.
Node* LayoutReader::createNodeFromText(const std::string& text, const std::string& sourceName) {
    try {
        TreeBuilder builder(sourceName);
        return builder.build(parseObject(text), 0);
    } catch (const FormatError& e) {
        log::error(TAG, "%s: %s", sourceName.c_str(), e.what());
    } catch (const nlohmann::json::exception& e) {
        log::error(TAG, "%s: %s", sourceName.c_str(), e.what());
    }
    return nullptr;
}

// Builds no nodes and logs nothing: the reason goes to `error`, and the caller decides what to do
// with it. Success is told by the pointer, not null even for a layout without a timeline.
std::shared_ptr<TimelineData> LayoutReader::parseTimeline(const std::string& text, std::string& error) {
    try {
        Json root = parseObject(text);
        requireFormat(root, "brakkmarch.layout");
        // Cleared before the timeline is read, so an exception from readTimeline() can still fill
        // it.
        error.clear();
        return readTimeline(root);
    } catch (const FormatError& e) {
        error = e.what();
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    }
    return nullptr;
}

Node* LayoutReader::createNodeWithFile(const std::string& file) {
    std::optional<std::string> text = readLayoutFile(file);
    return text ? createNodeFromText(*text, file) : nullptr;
}

// Reads and parses the file again, independently of createNodeWithFile(). The tracks name their
// nodes by path, so no tree has to exist yet.
ActionTimeline* LayoutReader::createTimeline(const std::string& file) {
    std::optional<std::string> text = readLayoutFile(file);
    if (!text) return nullptr;
    std::string error;
    std::shared_ptr<TimelineData> data = parseTimeline(*text, error);
    if (!data) {
        log::error(TAG, "%s: %s", file.c_str(), error.c_str());
        return nullptr;
    }
    return ActionTimeline::create(std::move(data));
}

}  // namespace engine::ui
