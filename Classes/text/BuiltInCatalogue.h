#pragma once
// The English catalogue (res/lang/en.po) as the build compiled it into the game: what the game shows
// when a catalogue file is missing or damaged.

const char* builtInEnglishCatalogue();
