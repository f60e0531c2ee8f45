#pragma once
// Forgetting what a launch loaded, for code that launches the game more than once in one process
// (tests, benchmarks, fuzzers): the registered animations, the sprite frames and textures, the objects
// waiting in the autorelease pool and the file lookups already made. The next launch loads afresh.

namespace engine {

void releaseLoadedResources();

}  // namespace engine
