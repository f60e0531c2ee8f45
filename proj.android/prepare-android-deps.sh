#!/usr/bin/env bash
# Puts the sources the Android build compiles into build/android-deps (or the folder given):
#   SDL2, SDL2_image, SDL2_mixer, SDL2_ttf (with FreeType in SDL2_ttf/external/freetype), sqlite.
# They are Debian's source packages of the versions the desktop build links, fetched with apt-get
# source, so the phone runs the same SDL as the desktop. Needs deb-src lines in the apt sources, and
# tcl to generate SQLite's single-file amalgamation.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps=${1:-$root/build/android-deps}
mkdir -p "$deps"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# fetch PACKAGE NAME: the source package unpacked as $deps/NAME.
fetch() {
    local package=$1 name=$2
    if [[ -e $deps/$name ]]; then
        echo "$name: already in $deps"
        return
    fi
    (cd "$work" && apt-get source --download-only "$package" >/dev/null && dpkg-source -x --no-check ./"$package"_*.dsc "$name" >/dev/null)
    mv "$work/$name" "$deps/$name"
    echo "$name: $(cd "$deps/$name" && dpkg-parsechangelog -S Version 2>/dev/null || echo unpacked)"
}

fetch libsdl2 SDL2
fetch libsdl2-image SDL2_image
fetch libsdl2-mixer SDL2_mixer
fetch libsdl2-ttf SDL2_ttf
if [[ ! -e $deps/SDL2_ttf/external/freetype ]]; then
    fetch freetype freetype
    mkdir -p "$deps/SDL2_ttf/external"
    mv "$deps/freetype" "$deps/SDL2_ttf/external/freetype"
fi
if [[ ! -f $deps/sqlite/sqlite3.c ]]; then
    fetch sqlite3 sqlite-src
    (cd "$deps/sqlite-src" && ./configure >/dev/null && make sqlite3.c >/dev/null)
    mkdir -p "$deps/sqlite"
    cp "$deps/sqlite-src/sqlite3.c" "$deps/sqlite-src/sqlite3.h" "$deps/sqlite/"
fi

if [[ ! -d $deps/SDL2/android-project/app/src/main/java/org/libsdl/app ]]; then
    echo "warning: $deps/SDL2 has no android-project/.../org/libsdl/app (SDLActivity); see docs/android.md" >&2
fi
echo "Android sources are in $deps"
