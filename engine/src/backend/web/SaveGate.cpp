#include "engine/backend/web/SaveGate.h"

#include "engine/platform/Log.h"

namespace engine {

bool SaveGate::beginSave() {
    if (m_saving || !m_changed) return false;
    m_changed = false;
    m_saving = true;
    return true;
}

void SaveGate::saveFinished(bool committed) {
    if (!m_saving) return;
    m_saving = false;
    if (committed) return;
    // The folder is written whole, so the next try keeps this frame's changes too.
    m_changed = true;
    if (++m_failures == 1) log::error("STORE", "the browser did not keep the saved game; trying again every frame");

}

}  // namespace engine
