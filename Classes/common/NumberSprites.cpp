/*
 * Builds a number as a batch of digit sprites that share one texture. The decimal text supplies
 * the digits, each digit picks its tenth of the strip, and the sprites are placed from the units
 * digit leftwards.
 */
#include "common/NumberSprites.h"

#include <string>

#include <engine/render/Texture2D.h>
#include <engine/scene/Sprite.h>
#include <engine/scene/SpriteBatchNode.h>

engine::SpriteBatchNode* drawNumber(int number, engine::Texture2D* texture, const engine::Vec2& position,
                                    const engine::Vec2& anchor, int spacing, engine::Node* layer, int z) {
    if (!texture) return nullptr;
    const std::string digits = number < 0 ? std::string() : std::to_string(number);
    const int count = static_cast<int>(digits.size());
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(texture, static_cast<unsigned>(count));
    if (!batch) return nullptr;
    if (layer) layer->addChild(batch, z);

    const int w = texture->getPixelsWide() / 10;
    const int h = texture->getPixelsHigh();
    const float pitch = static_cast<float>(w + spacing);
    for (int k = 0; k < count; ++k) {  // k = 0 is the units digit
        const int digit = digits[static_cast<size_t>(count - 1 - k)] - '0';
        engine::Sprite* sprite = engine::Sprite::createWithTexture(
            texture, engine::Rect(static_cast<float>(digit * w), 0.0f, static_cast<float>(w), static_cast<float>(h)));
        if (!sprite) continue;
        sprite->setAnchorPoint(anchor);
        // With three digits, a pitch of 20 and anchor.x 0, the units digit stands at position.x +
        // 40 and the hundreds at position.x; with anchor.x 1 the units stand at position.x and the
        // others to its left.
        sprite->setPosition(position.x + pitch * static_cast<float>(count - 1) * (1.0f - anchor.x) - static_cast<float>(k) * pitch,
                            position.y + anchor.y * static_cast<float>(h));
        batch->addChild(sprite);
    }
    return batch;
}
