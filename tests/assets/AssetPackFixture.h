#pragma once
// The generated asset pack, reached the way the game reaches it: FileUtils' default root is the pack's
// root and the search paths are the controller's own.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class AssetPackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void TearDown() override;

    /// Full path of a file found through the search paths, or empty.
    static std::string find(const std::string& name);
    /// The file's JSON (found through the search paths), or nothing when it is missing or unreadable.
    static std::optional<nlohmann::json> readJson(const std::string& name);
};
