#pragma once
// LineBreaker: where a paragraph of label text may break, and where it does at a given width. Both
// text rasterizers and the game's own text layout use it, so a label wraps the same way whatever
// measures it.
//
// The rules, which follow the text rather than a language setting (a Chinese description with a Greek
// letter in it, an English tip with a number):
//  - Latin text breaks at spaces only; the spaces at a break are dropped. A word wider than the whole
//    line is cut between characters, as many on each line as fit.
//  - Chinese text breaks between any two characters, except that closing punctuation (，。！？、：；
//    ）》」… and their ASCII forms) never starts a line and opening punctuation (（《「“) never ends
//    one: each keeps to the character beside it.
//  - No single word or character is left alone on the last line where the line before it can give it
//    company: the last unit of the line before moves down when the line before keeps two units or more
//    and the moved unit still fits.

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The width of a run of text in the label's font, in design units.
using TextMeasure = std::function<float(const std::string&)>;

/// The units a paragraph (no '\n') breaks between, in order: each is a word or one Chinese character
/// with the punctuation that keeps to it, and with the spaces in front of it.
std::vector<std::string> breakUnits(const std::string& paragraph);

/// Breaks one paragraph into lines no wider than maxWidth (0 or less: one line, unbroken). Always at
/// least one line, empty for an empty paragraph.
std::vector<std::string> breakParagraph(const std::string& paragraph, float maxWidth, const TextMeasure& measure);

/// Whether a wrapped paragraph's last line holds a single word or character (with its punctuation)
/// while the paragraph has more lines: what breakParagraph avoids where it can.
bool endsWithLoneUnit(const std::vector<std::string>& lines);

}  // namespace engine
