#pragma once
// TextCatalogue: the player's texts of one language, read from a gettext PO file of our own shape:
//
//     #. Play: the stage-clear ribbon (a picture)
//     msgctxt "picture.stage_clear"
//     msgid "过关！"
//     msgstr "STAGE CLEAR!"
//
// The key is the entry's context (msgctxt), the source text (msgid) is the game's own Chinese, and the
// text shown is msgstr: every PO tool and translator knows this shape, and a changed Chinese text shows
// up as a source that no longer matches. A file is taken whole or not at all: any damage (a line that
// is not PO, a bad escape, bytes that are not UTF-8, an entry without a key, a key twice, plural forms,
// which the game does not use) refuses it with the line that shows it.
// Standalone (no engine): the asset generator reads the same files to letter its pictures.

#include <map>
#include <optional>
#include <string>
#include <vector>

class TextCatalogue {
public:
    struct Entry {
        std::string key;     ///< msgctxt
        std::string source;  ///< msgid: the game's Chinese text
        std::string text;    ///< msgstr: what the player reads; empty when untranslated
        bool fuzzy = false;  ///< flagged "#, fuzzy": a translation not yet checked
        int line = 0;        ///< where the entry starts in the file
    };

    /// Parses a PO file's contents; nothing, with the reason ("line 12: ...") in `error`, when damaged.
    static std::optional<TextCatalogue> parse(const std::string& po, std::string& error);

    /// The shown text for `key`; null when the catalogue has no such key.
    const std::string* find(const std::string& key) const;
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    std::map<std::string, size_t, std::less<>> m_byKey;
};
