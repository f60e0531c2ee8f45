/*
 * Empties the music folder, then fills it with effects and music.
 */
#include "audio/Sounds.h"

namespace audio {

void makeAll(const art::Pack& pack) {
    pack.clearFolder("music");
    makeEffects(pack);
    makeMusic(pack);
}

}  // namespace audio
