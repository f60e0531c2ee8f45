/*
 * Puts catalogue texts on labels, text widgets and buttons, handing each node the lookup key along
 * with the finished string. The key, with any number packed into it, is all that showTextsAnew
 * needs later: it walks the tree, turns each kept key back into a string and sets it again by the
 * node's type.
 */
#include "text/SceneTexts.h"

#include <cstdlib>

#include <engine/scene/Label.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>

#include "text/GameTexts.h"

namespace text {

void showText(engine::Label* label, const std::string& key) {
    if (!label) return;
    label->setTextKey(key);
    label->setString(tr(key));
}

void showText(engine::ui::Text* text, const std::string& key) {
    if (!text) return;
    text->setTextKey(key);
    text->setString(tr(key));
}

void showTitle(engine::ui::Button* button, const std::string& key) {
    if (!button) return;
    button->setTextKey(key);
    button->setTitleText(tr(key));
}

std::string keyWithNumber(const std::string& key, long long number) { return key + "|" + std::to_string(number); }

// Undoes keyWithNumber by cutting at the first bar: "score|12" gives trNumber("score", 12), and
// "score" alone gives tr("score"). A catalogue key must therefore hold no bar itself.
std::string textOfNodeKey(const std::string& nodeKey) {
    const size_t bar = nodeKey.find('|');
    if (bar == std::string::npos) return tr(nodeKey);
    return trNumber(nodeKey.substr(0, bar), std::strtoll(nodeKey.c_str() + bar + 1, nullptr, 10));
}

void showText(engine::Label* label, const std::string& key, long long number) {
    if (!label) return;
    label->setTextKey(keyWithNumber(key, number));
    label->setString(trNumber(key, number));
}

void showText(engine::ui::Text* text, const std::string& key, long long number) {
    if (!text) return;
    text->setTextKey(keyWithNumber(key, number));
    text->setString(trNumber(key, number));
}

void showTextsAnew(engine::Node* root) {
    if (!root) return;
    if (const std::string& key = root->getTextKey(); !key.empty()) {
        const std::string shown = textOfNodeKey(key);
        if (auto* label = dynamic_cast<engine::Label*>(root)) label->setString(shown);
        else if (auto* widget = dynamic_cast<engine::ui::Text*>(root)) widget->setString(shown);
        else if (auto* button = dynamic_cast<engine::ui::Button*>(root)) button->setTitleText(shown);
    }
    // A copy: showing a text never changes the tree, but a listener of the walk's caller might.
    const std::vector<engine::Node*> children = root->getChildren();
    // Children are visited even when their parent has no key, so plain containers don't stop the
    // walk.
    for (engine::Node* child : children) showTextsAnew(child);
}

}  // namespace text
