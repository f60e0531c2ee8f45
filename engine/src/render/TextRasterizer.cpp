#include "engine/render/TextRasterizer.h"

#include "ApproximateTextRasterizer.h"

namespace engine {

namespace {

std::unique_ptr<TextRasterizer>& installed() {
    // Never destroyed: a backend rasterizer holds fonts that must not be closed after their library.
    static auto* rasterizer = new std::unique_ptr<TextRasterizer>(std::make_unique<ApproximateTextRasterizer>());
    return *rasterizer;
}

}  // namespace

TextRasterizer& TextRasterizer::get() { return *installed(); }

void TextRasterizer::set(std::unique_ptr<TextRasterizer> rasterizer) {
    installed() = rasterizer ? std::move(rasterizer) : std::make_unique<ApproximateTextRasterizer>();
}

}  // namespace engine
