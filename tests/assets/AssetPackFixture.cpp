/*
 * Points the engine's shared FileUtils at the pack once for the suite, then serves name lookups
 * and JSON reads through it. The controller is a local that sets the search paths and goes, while
 * the tests read through the FileUtils singleton.
 */
#include "AssetPackFixture.h"

#include <engine/base/LoadedResources.h>
#include <engine/base/Ref.h>
#include <engine/platform/FileUtils.h>
#include <engine/render/Texture2D.h>

#include "app/GameController.h"

namespace {
/// A controller that has not run its initialisation: only the search paths are set up.
struct SearchPathsOnly : GameController {};
}  // namespace

void AssetPackTest::SetUpTestSuite() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.purge();
    files.setDefaultResourceRootPath(BRAKKMARCH_ASSETS_DIR);
    SearchPathsOnly controller;
    controller.setResourcePath();
}

void AssetPackTest::TearDownTestSuite() {
    engine::releaseLoadedResources();
}

void AssetPackTest::TearDown() { engine::AutoreleasePool::getInstance().drain(); }

std::string AssetPackTest::find(const std::string& name) {
    return engine::FileUtils::getInstance().fullPathForFilename(name);
}

std::optional<nlohmann::json> AssetPackTest::readJson(const std::string& name) {
    auto text = engine::FileUtils::getInstance().getStringFromFile(name);
    if (!text) return std::nullopt;
    // The false argument turns parse exceptions off, so malformed text comes back as a discarded
    // value and the caller gets nullopt.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}
