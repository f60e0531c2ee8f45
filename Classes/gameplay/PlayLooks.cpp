/*
 * Gives an orc kind its animation and scale, two kinds drawn larger.
 */
#include "gameplay/PlayLooks.h"

namespace playlooks {

OrcLook orcLook(SpriteType kind) {
    switch (kind) {
    case Warlock: return {"shouren2", 1.2f};
    case FatOrc: return {"shouren3", 1.2f};
    default: return {"shouren1", 1.0f};
    }
}

}  // namespace playlooks
