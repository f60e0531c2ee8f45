#include "ScratchSave.h"

#include <cstdlib>
#include <vector>

#include <engine/platform/FileUtils.h>
#include <engine/platform/UserDefault.h>

namespace fs = std::filesystem;

std::unique_ptr<ScratchSave> ScratchSave::makeEmpty(std::string& error) {
    std::error_code failed;
    const fs::path base = fs::temp_directory_path(failed);
    const std::string name = ((failed ? fs::path("/tmp") : base) / "brakkmarch-save-XXXXXX").string();
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        error = "cannot make a scratch folder for the saved game in " + name;
        return nullptr;
    }
    // The store opens again from the new path the next time it is asked for.
    engine::UserDefault::destroyInstance();
    std::unique_ptr<ScratchSave> scratch(new ScratchSave(buffer.data()));
    engine::FileUtils::getInstance().setWritablePath(scratch->m_path.string());
    return scratch;
}

std::unique_ptr<ScratchSave> ScratchSave::makeCopyOfCurrent(std::string& error) {
    // Closed first, so that everything the store holds is in its files and none of them changes while
    // they are copied.
    engine::UserDefault::destroyInstance();
    const std::string folder = engine::FileUtils::getInstance().getWritablePath();
    std::unique_ptr<ScratchSave> scratch = makeEmpty(error);
    if (!scratch) return nullptr;
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, failed)) {
        const std::string name = entry.path().filename().string();
        // Damaged stores moved aside earlier are of no use to the copy.
        if (!entry.is_regular_file(failed) || name.find(".corrupt") != std::string::npos) continue;
        fs::copy_file(entry.path(), scratch->m_path / name, failed);
        if (failed) {
            error = "cannot copy the saved game's " + entry.path().string() + " into " + scratch->m_path.string() +
                    ": " + failed.message();
            engine::FileUtils::getInstance().setWritablePath(folder);
            return nullptr;
        }
    }
    return scratch;
}

ScratchSave::~ScratchSave() {
    // The store keeps its file open until it is closed; closed first, so nothing writes after the
    // folder is gone.
    engine::UserDefault::destroyInstance();
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}
