#pragma once
// Cover: the title screen. The "fengmian" layout with its entrance timeline, the start button that
// opens the loading overlay, a sky that scrolls behind it for as long as the title is shown, and the
// health notice at the top (in the Chinese game only). The title music is the controller's: it starts it when it shows this screen.
//
// Ownership: the layout, the sky copies and the notice are children of the layer; the pointers below
// only observe them and live exactly as long as the layer. The entrance timeline belongs to the action
// manager while it runs on the layout and is found again by its tag, never kept.

#include <engine/scene/Scene.h>
#include <engine/ui/Widget.h>

namespace engine {
class Sprite;
}

class Cover : public engine::Layer {
public:
    static Cover* create();
    /// Builds the title (initCoverUI); always true: a damaged pack gives a plainer title, never none.
    bool init() override;
    void initCoverUI();

    /// The start button's handler: on release it hides the button and opens the loading overlay.
    void startButtonCallB(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    /// One frame of the sky's scroll (the frame time is not used: the sky moves per frame).
    void bgScroll(float dt);

    std::string getDescription() const override { return "Cover"; }

    /// Tag of the layout's entrance timeline among the layout node's actions.
    static constexpr int ENTRANCE_TIMELINE_TAG = 4;
    /// The entrance runs over these frames of the layout's timeline, once.
    static constexpr int ENTRANCE_FIRST_FRAME = 0;
    static constexpr int ENTRANCE_LAST_FRAME = 60;

private:
    void addLayout();
    void addSky();
    void addHealthNotice();
    /// The start button of a layout that could not be read: plain, but it lets the player in.
    engine::ui::Widget* addFallbackStartButton();

    engine::Node* root = nullptr;  ///< the "fengmian" layout, or null when it could not be read
    engine::Sprite* skyA = nullptr;
    engine::Sprite* skyB = nullptr;
};
