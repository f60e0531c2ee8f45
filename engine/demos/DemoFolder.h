#pragma once
// DemoFolder: a scratch folder for demos that show loading from files (character maps, particle
// property lists). The files are generated when the demo starts, found through the search paths like
// packaged assets, and removed when the demo ends.

#include <filesystem>
#include <string>

namespace engine {
class Texture2D;
}

namespace demo {

class DemoFolder {
public:
    /// Makes a fresh folder under the system's temporary folder and adds it to the search paths.
    DemoFolder();
    ~DemoFolder();
    DemoFolder(const DemoFolder&) = delete;
    DemoFolder& operator=(const DemoFolder&) = delete;

    /// Writes the texture's pixels as `name` (a PNG); false when it cannot.
    bool writePng(const std::string& name, const engine::Texture2D& texture) const;
    bool writeText(const std::string& name, const std::string& text) const;
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

}  // namespace demo
