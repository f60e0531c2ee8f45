#pragma once
// ItemBar: one row of the magic house while the shop builds it: the row's node in the layout, its buy
// button and, for a magic row, the gesture it teaches. The shop makes one per row, fills the row from
// it and lets it go at the end of the frame; it is never added to a scene.
//
// Ownership: it only observes the row and the button, which belong to the shop's layout.

#include <engine/base/Ref.h>
#include <engine/scene/Node.h>

#include "gesture/GestureSymbolType.h"

namespace engine::ui {
class Button;
}

class ItemBar : public engine::Node {
public:
    static ItemBar* create();
    bool init() override;

    virtual engine::Node* getLayout() const { return layout; }
    virtual void setLayout(engine::Node* v) { layout = v; }
    virtual engine::ui::Button* getBuyBtn() const { return buyBtn; }
    virtual void setBuyBtn(engine::ui::Button* v) { buyBtn = v; }
    virtual GestureRecognizer::GestureSymbolType getType() const { return type; }
    virtual void setType(GestureRecognizer::GestureSymbolType v) { type = v; }

    std::string getDescription() const override { return "ItemBar"; }

protected:
    template <class T, class Init>
    friend T* engine::makeAutoreleased(Init&& init);
    ItemBar() = default;
    ~ItemBar() override = default;

private:
    engine::Node* layout = nullptr;
    engine::ui::Button* buyBtn = nullptr;
    GestureRecognizer::GestureSymbolType type = GestureRecognizer::Unknown;
};
