/*
 * Lays out scene nodes in a captioned grid and saves it as a PNG. Contents are collected first,
 * each retained until the sheet is destroyed; saving then sizes an offscreen renderer to the grid,
 * hangs the contents in a temporary tree, draws one frame and detaches them again. Cells fill row
 * by row, and a row can be closed early with empty cells.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>

#include <engine/backend/sdl/SdlRenderer.h>
#include <engine/platform/Log.h>
#include <engine/scene/Label.h>
#include <engine/scene/Scene.h>

namespace gallery {

namespace {

constexpr float MARGIN = 12.0f;
constexpr float CAPTION_HEIGHT = 36.0f;
constexpr float TITLE_HEIGHT = 56.0f;
const engine::Color4B SHEET_COLOR{38, 42, 54, 255};
const engine::Color4B CELL_COLOR{92, 100, 118, 255};

// Can return null when the label cannot be created, so callers check before placing it. The fixed
// width centres the text.
engine::Label* caption(const std::string& text, float size, float width) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", size, engine::Size(width, 0),
                                                               engine::TextHAlignment::CENTER);
    if (label) label->setTextColor(engine::Color4B(236, 240, 245, 255));
    return label;
}

}  // namespace

// At least one column, because the column count is used as a divisor.
ContactSheet::ContactSheet(std::string title, int columns, float cellWidth, float cellHeight)
    : m_title(std::move(title)), m_columns(std::max(1, columns)), m_cellWidth(cellWidth), m_cellHeight(cellHeight) {}

// Balances the retain in add; padding cells have no content.
ContactSheet::~ContactSheet() {
    for (Cell& cell : m_cells) {
        if (cell.content) cell.content->release();
    }
}

// The caller states the size, which is used to fit the content into its cell.
void ContactSheet::add(engine::Node* content, const engine::Size& size, const std::string& text, float maxScale) {
    if (content) content->retain();
    m_cells.push_back({content, size, text, maxScale});
}

// Adds nothing when the last row is already full or the sheet is empty.
void ContactSheet::endRow() {
    while (m_cells.size() % size_t(m_columns) != 0) m_cells.push_back({nullptr, {}, "", 1.0f});
}

bool ContactSheet::save(const std::string& pngPath) const {
    // Rounds up, so 7 cells in 3 columns take 3 rows.
    const int rows = int((m_cells.size() + size_t(m_columns) - 1) / size_t(m_columns));
    const float width = MARGIN + m_columns * (m_cellWidth + MARGIN);
    const float height = TITLE_HEIGHT + rows * (m_cellHeight + CAPTION_HEIGHT + MARGIN) + MARGIN;
    std::unique_ptr<engine::SdlRenderer> renderer =
        engine::SdlRenderer::createOffscreen(int(std::ceil(width)), int(std::ceil(height)));
    // Leaves before any content has been moved, and without logging.
    if (!renderer) return false;

    // The cells are drawn through a throw-away tree, so the contents keep their own parents' settings.
    engine::Node* root = engine::Node::create();
    root->retain();
    root->addChild(engine::LayerColor::create(SHEET_COLOR, width, height));
    if (engine::Label* title = caption(m_title, 26, width - 2 * MARGIN)) {
        title->setPosition(width / 2, height - TITLE_HEIGHT / 2);
        root->addChild(title);
    }
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const Cell& cell = m_cells[i];
        // An empty cell draws nothing but still uses up its index, so the following cells keep
        // their places.
        if (!cell.content) continue;
        const int column = int(i % size_t(m_columns)), row = int(i / size_t(m_columns));
        const float left = MARGIN + column * (m_cellWidth + MARGIN);
        // The y axis points up, so row 0 has the largest value. For one row of height 100 the
        // sheet is 216 high and bottom is 24: the caption takes 24 to 60, the cell 60 to 160, the
        // title the rest.
        const float bottom = height - TITLE_HEIGHT - (row + 1) * (m_cellHeight + CAPTION_HEIGHT + MARGIN) + MARGIN;
        engine::LayerColor* back = engine::LayerColor::create(CELL_COLOR, m_cellWidth, m_cellHeight);
        back->setPosition(left, bottom + CAPTION_HEIGHT);
        root->addChild(back);

        // Starts at the largest allowed scale and only shrinks, keeping 4 units free on each side.
        // A 304 by 100 content in a 160 by 120 cell gets min(1, 0.5, 1.12) = 0.5. A zero size sets
        // no limit.
        float scale = cell.maxScale;
        if (cell.size.width > 0) scale = std::min(scale, (m_cellWidth - 8) / cell.size.width);
        if (cell.size.height > 0) scale = std::min(scale, (m_cellHeight - 8) / cell.size.height);
        // The holder carries position and scale, so the content's own values stay untouched.
        engine::Node* holder = engine::Node::create();
        holder->setPosition(left + m_cellWidth / 2, bottom + CAPTION_HEIGHT + m_cellHeight / 2);
        holder->setScale(scale);
        // A node can have only one parent. It is not put back under the old one afterwards.
        if (cell.content->getParent()) cell.content->removeFromParentAndCleanup(false);
        holder->addChild(cell.content);
        root->addChild(holder);
        if (engine::Label* label = caption(cell.caption, 14, m_cellWidth)) {
            label->setPosition(left + m_cellWidth / 2, bottom + CAPTION_HEIGHT / 2);
            root->addChild(label);
        }
    }
    renderer->beginFrame(SHEET_COLOR);
    root->visit(*renderer, engine::AffineTransform::identity());
    renderer->endFrame();
    const bool saved = renderer->saveScreenshot(pngPath);
    // Give the contents back before the tree goes, so a content can go on another sheet.
    for (const Cell& cell : m_cells) {
        if (cell.content && cell.content->getParent()) cell.content->removeFromParentAndCleanup(false);
    }
    // Frees the temporary tree; the contents survive through the sheet's own retain.
    root->release();
    if (!saved) engine::log::error("GALLERY", "cannot write %s", pngPath.c_str());
    return saved;
}

}  // namespace gallery
