#!/usr/bin/env bash
# Builds the C libraries the browser build links, for WebAssembly, from Debian's source packages of the
# versions the desktop links: SDL2 (surfaces and pixel formats, for the text path), FreeType, HarfBuzz
# and SDL2_ttf (the desktop's text path, so labels measure and wrap exactly as they do there), and
# SQLite (the save store). Nothing here is committed and nothing comes from anywhere but Debian's
# mirrors: the source packages are fetched with apt-get source through a private apt configuration in
# the build tree (a deb-src list of its own), so the machine's apt sources stay untouched.
#
#   proj.web/build-deps.sh DEPS_DIR
#
# What is built is kept in DEPS_DIR/prefix with a stamp per library naming its version and flags, so a
# second run that finds every stamp current does nothing.
set -euo pipefail

deps=${1:?usage: build-deps.sh DEPS_DIR}
mkdir -p "$deps"
deps=$(cd "$deps" && pwd)
prefix=$deps/prefix
jobs=${BRAKKMARCH_WEB_JOBS:-4}
# The flags every library is compiled with; a change of them rebuilds everything.
CFLAGS_WEB="-O2 -fwasm-exceptions -msimd128"
mkdir -p "$prefix/include" "$prefix/lib" "$deps/src" "$deps/build"

: "${EM_CACHE:?EM_CACHE must name a writable emscripten cache (scripts/web sets it)}"
command -v emcc >/dev/null || { echo "build-deps: emcc not found (scripts/bootstrap installs emscripten)" >&2; exit 1; }

# --- the private apt configuration: Debian's sources, for source packages only ---------------------
apt_dir=$deps/apt
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
apt_ready=false
prepare_apt() {
    $apt_ready && return
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    # The suites and mirrors the machine installs its packages from, as deb-src.
    local suite
    suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    cat >"$apt_dir/sources.list.d/debian-src.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    echo "build-deps: reading Debian's source lists"
    apt-get "${apt_opts[@]}" -qq update
    apt_ready=true
}

# The version of the binary package installed here: the source of that very version is what is built.
installed_version() {
    dpkg-query -W -f='${Version}' "$1" 2>/dev/null || true
}

# fetch SOURCE_PACKAGE VERSION NAME: unpacks the source package into $deps/src/NAME.
fetch() {
    local package=$1 version=$2 name=$3
    if [[ -f $deps/src/$name.version && $(cat "$deps/src/$name.version") == "$version" ]]; then return; fi
    prepare_apt
    local work
    work=$(mktemp -d "$deps/src/fetch.XXXXXX")
    local wanted=$package
    [[ -n $version ]] && wanted="$package=$version"
    echo "build-deps: fetching the source of $wanted"
    if ! (cd "$work" && apt-get "${apt_opts[@]}" -qq source --download-only "$wanted" >/dev/null 2>"$work/apt.log"); then
        # The installed version may have left the mirror; the suite's current one is as good.
        (cd "$work" && apt-get "${apt_opts[@]}" -qq source --download-only "$package" >/dev/null)
    fi
    (cd "$work" && dpkg-source -x --no-check ./*.dsc unpacked >/dev/null)
    rm -rf "${deps:?}/src/$name"
    mv "$work/unpacked" "$deps/src/$name"
    rm -rf "$work"
    echo "$version" >"$deps/src/$name.version"
}

# current NAME KEY: true when NAME was built with KEY (its version and the flags).
current() { [[ -f $deps/$1.stamp && $(cat "$deps/$1.stamp") == "$2" ]]; }
# Once a library is in the prefix its sources and objects go: only the prefix is kept (a few MB).
stamp() {
    echo "$2" >"$deps/$1.stamp"
    rm -rf "${deps:?}/src/$1" "$deps/src/$1.version" "$deps/build/$1" "$deps/build/$1".*.log
}

cmake_web() {
    local source=$1 build=$2
    shift 2
    rm -rf "$build"
    emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS="$CFLAGS_WEB" -DCMAKE_CXX_FLAGS="$CFLAGS_WEB" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$build.configure.log" 2>&1 ||
        { tail -30 "$build.configure.log" >&2; return 1; }
    cmake --build "$build" -j "$jobs" >"$build.build.log" 2>&1 || { tail -30 "$build.build.log" >&2; return 1; }
    cmake --install "$build" >/dev/null
}

# --- SDL2 ------------------------------------------------------------------------------------------
v=$(installed_version libsdl2-dev)
key="SDL2 $v $CFLAGS_WEB"
if ! current SDL2 "$key"; then
    fetch libsdl2 "$v" SDL2
    echo "build-deps: building SDL2 $v"
    # Only what the text path needs: surfaces, pixel formats, blits. The browser's own window, input and
    # sound are the web backend's, so SDL's are left out.
    cmake_web "$deps/src/SDL2" "$deps/build/SDL2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
        -DSDL_HIDAPI=OFF -DSDL_THREADS=OFF -DSDL_TIMERS=ON -DSDL_LOCALE=OFF -DSDL_MISC=OFF
    stamp SDL2 "$key"
fi

# --- FreeType --------------------------------------------------------------------------------------
v=$(installed_version libfreetype-dev)
[[ -n $v ]] || v=$(installed_version libfreetype6)
key="freetype $v $CFLAGS_WEB"
if ! current freetype "$key"; then
    fetch freetype "$v" freetype
    echo "build-deps: building FreeType $v"
    cmake_web "$deps/src/freetype" "$deps/build/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    stamp freetype "$key"
fi

# --- HarfBuzz: Debian's SDL2_ttf shapes with it, so the browser's does too --------------------------
v=$(installed_version libharfbuzz0b)
key="harfbuzz $v $CFLAGS_WEB"
if ! current harfbuzz "$key"; then
    fetch harfbuzz "$v" harfbuzz
    echo "build-deps: building HarfBuzz $v"
    hb=$deps/src/harfbuzz
    mkdir -p "$deps/build/harfbuzz"
    # HarfBuzz builds as one translation unit; with FreeType for the font functions SDL2_ttf uses.
    em++ $CFLAGS_WEB -std=c++11 -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT -I"$prefix/include/freetype2" \
        -c "$hb/src/harfbuzz.cc" -o "$deps/build/harfbuzz/harfbuzz.o"
    emar rcs "$prefix/lib/libharfbuzz.a" "$deps/build/harfbuzz/harfbuzz.o"
    mkdir -p "$prefix/include/harfbuzz"
    cp "$hb"/src/hb*.h "$prefix/include/harfbuzz/"
    stamp harfbuzz "$key"
fi

# --- SDL2_ttf --------------------------------------------------------------------------------------
v=$(installed_version libsdl2-ttf-dev)
key="SDL2_ttf $v $CFLAGS_WEB harfbuzz"
if ! current SDL2_ttf "$key"; then
    fetch libsdl2-ttf "$v" SDL2_ttf
    echo "build-deps: building SDL2_ttf $v"
    # Built by hand: its CMake wants harfbuzz and freetype as CMake packages, which these are not.
    out=$deps/build/SDL2_ttf
    rm -rf "$out" && mkdir -p "$out"
    emcc $CFLAGS_WEB -DTTF_USE_HARFBUZZ=1 -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" \
        -I"$prefix/include/harfbuzz" -c "$deps/src/SDL2_ttf/SDL_ttf.c" -o "$out/SDL_ttf.o"
    emar rcs "$prefix/lib/libSDL2_ttf.a" "$out/SDL_ttf.o"
    cp "$deps/src/SDL2_ttf/SDL_ttf.h" "$prefix/include/SDL2/"
    stamp SDL2_ttf "$key"
fi

# --- SQLite ----------------------------------------------------------------------------------------
v=$(installed_version libsqlite3-dev)
# No WAL in the browser: the store is one file in memory whose whole image is kept in IndexedDB at each
# frame's end, and a rollback journal leaves that file complete after every commit.
SQLITE_DEFINES="-DSQLITE_OMIT_WAL=1 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION=1 -DSQLITE_DEFAULT_MEMSTATUS=0"
key="sqlite $v $CFLAGS_WEB $SQLITE_DEFINES"
if ! current sqlite "$key"; then
    fetch sqlite3 "$v" sqlite
    echo "build-deps: building SQLite $v"
    out=$deps/build/sqlite
    if [[ ! -f $out/amalgamation/sqlite3.c || $(cat "$out/amalgamation/version" 2>/dev/null) != "$v" ]]; then
        # The single-file amalgamation is generated by the source tree's own native tools (tcl).
        command -v tclsh >/dev/null || { echo "build-deps: tclsh not found (scripts/bootstrap installs tcl)" >&2; exit 1; }
        rm -rf "$out" && mkdir -p "$out/native" "$out/amalgamation"
        (cd "$out/native" && "$deps/src/sqlite/configure" >/dev/null && make sqlite3.c >/dev/null 2>&1)
        cp "$out/native/sqlite3.c" "$out/native/sqlite3.h" "$out/amalgamation/"
        echo "$v" >"$out/amalgamation/version"
    fi
    emcc $CFLAGS_WEB $SQLITE_DEFINES -c "$out/amalgamation/sqlite3.c" -o "$out/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
    cp "$out/amalgamation/sqlite3.h" "$prefix/include/"
    stamp sqlite "$key"
fi

# --- header-only libraries the game uses, from the machine's Debian packages --------------------------
# Linked in by name, not by adding /usr/include, whose headers are the machine's C library's.
for header_dir in /usr/include/nlohmann /usr/include/stb; do
    [[ -d $header_dir ]] || { echo "build-deps: $header_dir not found (scripts/bootstrap installs it)" >&2; exit 1; }
    ln -sfn "$header_dir" "$prefix/include/$(basename "$header_dir")"
done

rm -rf "$apt_dir"
echo "build-deps: the browser's libraries are in $prefix"
