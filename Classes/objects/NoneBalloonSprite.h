#pragma once
// NoneBalloonSprite: a flyer that shows its symbol without a balloon: the magic ball, the gold
// helicopter and the airship's bombs. The symbol is painted as the second display of one bone of its
// animation; `balloons` stays empty.

#include <string>

#include <engine/math/Vec2.h>

#include "objects/GameSprite.h"

class NoneBalloonSprite : public GameSprite {
public:
    static NoneBalloonSprite* create();

    virtual GestureRecognizer::GestureSymbolType getSymbolType() const { return symbolType; }
    virtual void setSymbolType(GestureRecognizer::GestureSymbolType v) { symbolType = v; }

    /// Shows `symbol`'s icon on the bone `boneName` (as display 1). A helicopter counts its repaints.
    void changeSymbol(const std::string& boneName, GestureRecognizer::GestureSymbolType symbol);
    /// The box of the symbol as drawn, in world coordinates; without a symbol picture on its bone (none
    /// painted yet, or the helicopter's bag gone with it) the flyer's own position, as an empty box.
    engine::Rect symbolWorldBox() const;

    /// The name of the smoke puff a helicopter shows while its next symbol is painted. Behind it the
    /// old symbol is spent: no stroke hits the helicopter until the puff is gone.
    static constexpr const char* REPAINT_SMOKE = "repaintSmoke";
    bool isRepainting() const { return getChildByName(REPAINT_SMOKE) != nullptr; }

    std::string getDescription() const override { return "NoneBalloonSprite"; }

protected:
    template <class T, class Init>
    friend T* engine::makeAutoreleased(Init&& init);
    NoneBalloonSprite() = default;
    ~NoneBalloonSprite() override = default;

private:
    GestureRecognizer::GestureSymbolType symbolType = GestureRecognizer::Unknown;
    std::string symbolBone;  ///< the bone the symbol was last painted on
};
