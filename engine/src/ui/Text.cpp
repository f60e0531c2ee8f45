/*
 * Shows a string through a Label that the widget owns and draws itself. init creates the label,
 * and every setter relies on it without a check, so a widget whose init failed must not be used.
 * Setters that can change the layout pass the value on and then refit the widget to the label.
 * Changing between a system font and a font file swaps the label for a new one that keeps the
 * text, style and colour.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Label.h"

namespace engine::ui {

namespace {

// Goes by the ending alone and is case-sensitive. A bare ".ttf" does not count, since at least one
// character must come before it.
bool isTrueTypeFile(const std::string& font) {
    return font.size() > 4 && font.compare(font.size() - 4, 4, ".ttf") == 0;
}

// The result is not retained here; a caller that keeps it must do so. Returns null when the label
// cannot be created.
Label* makeLabel(const std::string& text, const TextStyle& style, const Color4B& color) {
    Label* label = isTrueTypeFile(style.font)
                       ? Label::createWithTTF(text, style.font, style.fontSize, style.dimensions, style.hAlignment, style.vAlignment)
                       : Label::createWithSystemFont(text, style.font, style.fontSize, style.dimensions, style.hAlignment,
                                                     style.vAlignment);
    if (!label) return nullptr;
    label->setTextColor(color);
    // The widget draws the label with its own transform, so the label's lower left corner has to
    // sit on the widget's origin.
    label->setAnchorPoint(Vec2(0, 0));
    return label;
}

}  // namespace

Text::Text() = default;

Text::~Text() {
    // The label is null when init failed before creating it.
    if (m_label) m_label->release();
}

Text* Text::create() { return makeAutoreleased<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* widget = create();
    if (!widget) return nullptr;
    widget->setFontName(fontName);
    widget->setFontSize(fontSize);
    widget->setString(text);
    return widget;
}

bool Text::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    TextStyle style;
    style.font = "Arial";
    style.fontSize = 24.0f;
    m_label = makeLabel("", style, Color4B(255, 255, 255, 255));
    if (!m_label) return false;
    m_label->retain();
    fitToLabel();
    return true;
}

// Must follow each change that can alter the label's size, or hit tests and anchoring would use
// the old box.
void Text::fitToLabel() { setContentSize(m_label->getContentSize()); }

void Text::setString(const std::string& text) {
    m_label->setString(text);
    fitToLabel();
}

const std::string& Text::getString() const { return m_label->getString(); }

void Text::setFontName(const std::string& fontName) {
    // The label already handles this kind of font, so it only needs the new name.
    if (isTrueTypeFile(fontName) == isTrueTypeFile(m_label->getSystemFontName())) {
        m_label->setSystemFontName(fontName);
    } else {
        // Switching between a system font and a font file needs a label of the other kind.
        TextStyle style = m_label->getStyle();
        style.font = fontName;
        Label* replacement = makeLabel(m_label->getString(), style, m_label->getTextColor());
        // On failure the old label stays, with its old font and size.
        if (!replacement) return;
        replacement->retain();
        // The old label is let go only now, because its text, style and colour were needed to
        // build the replacement.
        m_label->release();
        m_label = replacement;
    }
    fitToLabel();
}

void Text::setFontSize(float size) {
    m_label->setSystemFontSize(size);
    fitToLabel();
}

float Text::getFontSize() const { return m_label->getSystemFontSize(); }

void Text::setTextColor(const Color4B& color) { m_label->setTextColor(color); }

void Text::setTextAreaSize(const Size& size) {
    m_label->setDimensions(size);
    fitToLabel();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    m_label->setHorizontalAlignment(alignment);
    fitToLabel();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    m_label->setVerticalAlignment(alignment);
    fitToLabel();
}

void Text::draw(Renderer& renderer, const AffineTransform& transform) {
    // Colour and opacity are passed on before each visit, so changes to the widget's displayed
    // values show in the next drawing.
    m_label->setColor(getDisplayedColor());
    m_label->setOpacity(getDisplayedOpacity());
    m_label->visit(renderer, transform);
}

}  // namespace engine::ui
