#pragma once
// Numbers drawn from a digit strip: one texture holding the ten digits 0 to 9 side by side.

#include <engine/math/Vec2.h>

namespace engine {
class Node;
class SpriteBatchNode;
class Texture2D;
}  // namespace engine

/// Adds to `layer` at z-order z a batch node with one sprite per decimal digit of number (none for a
/// negative number; the batch is added all the same). Digits run left to right with a pitch of digit
/// width + spacing; anchor.x chooses which end of the row sits at position.x, and every digit sprite
/// takes `anchor` as its anchor point. Returns the batch node (owned by the layer), or null when the
/// texture is missing.
engine::SpriteBatchNode* drawNumber(int number, engine::Texture2D* texture, const engine::Vec2& position,
                                    const engine::Vec2& anchor, int spacing, engine::Node* layer, int z);
