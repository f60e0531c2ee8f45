#include "LabelLines.h"

#include <engine/scene/Label.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>

#include "remote/SceneWalk.h"

nlohmann::json describeLabelLines(const engine::Node& root) {
    nlohmann::json labels = nlohmann::json::array();
    visitInDrawingOrder(root, [&labels](const engine::Node& node) {
        // A text widget and a button draw a label of their own that is not among their children.
        const engine::Label* label = dynamic_cast<const engine::Label*>(&node);
        if (const auto* text = dynamic_cast<const engine::ui::Text*>(&node)) label = text->getLabel();
        if (const auto* button = dynamic_cast<const engine::ui::Button*>(&node)) label = button->getTitleLabel();
        if (!label || label->getString().empty()) return;
        labels.push_back({{"path", namePath(node)}, {"text", label->getString()}, {"lines", label->getLayout().lines}});
    });
    return labels;
}
