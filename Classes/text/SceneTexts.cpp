#include "text/SceneTexts.h"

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

void showTextsAnew(engine::Node* root) {
    if (!root) return;
    if (const std::string& key = root->getTextKey(); !key.empty()) {
        if (auto* label = dynamic_cast<engine::Label*>(root)) label->setString(tr(key));
        else if (auto* widget = dynamic_cast<engine::ui::Text*>(root)) widget->setString(tr(key));
        else if (auto* button = dynamic_cast<engine::ui::Button*>(root)) button->setTitleText(tr(key));
    }
    // A copy: showing a text never changes the tree, but a listener of the walk's caller might.
    const std::vector<engine::Node*> children = root->getChildren();
    for (engine::Node* child : children) showTextsAnew(child);
}

}  // namespace text
