#!/usr/bin/env bash
# Builds the game for web browsers (WebAssembly, from the same sources as the
# desktop) into build/web/: index.html, emberkin.js, emberkin.wasm and
# emberkin.data (the media), installing what it needs on the way.
#
#   bash scripts/web.sh                 build
#   bash scripts/web.sh --serve [PORT]  build, then serve it on 127.0.0.1
#   bash scripts/web.sh --test [DIR]    build, then play it in headless Chromium
#                                       (tests/web/browser_test.py, then as a
#                                       phone: tests/web/phone_test.py and
#                                       tests/web/media_test.py; output in DIR)
#
# SDL2, SDL2_image (stb_image), SDL2_mixer (stb_vorbis and WAV) and pugixml are
# built for the web once, from Debian's source packages of the versions the
# desktop build uses, and kept in ${XDG_CACHE_HOME:-~/.cache}/emberkin-web/ in
# a folder named by those versions and emscripten's.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

mode=build port=8080 test_out=$root/build/web-test
case "${1:-}" in
    "") ;;
    --serve)
        mode=serve
        port=${2:-8080}
        ;;
    --test)
        mode=test
        test_out=${2:-$test_out}
        ;;
    *)
        sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
        exit 2
        ;;
esac

step_started=$SECONDS
step() {
    echo "== $* (at ${SECONDS}s)"
}
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# The node first on PATH may not be Debian's; emscripten's JavaScript tools need Debian's modules.
export NODE_PATH=/usr/share/nodejs

# --- packages -----------------------------------------------------------------
install_missing() {
    local p missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}
step "packages"
# The media tool and the icon run on the host, with the desktop's libraries.
bash scripts/deps.sh --runtime-only
install_missing emscripten python3 xz-utils brotli optipng
[ "$mode" = test ] && install_missing chromium

# --- SDL2, SDL2_image, SDL2_mixer and pugixml for the web, once -----------------
source_version() { dpkg-query -W -f='${source:Version}' "$1"; }
sdl_v=$(source_version libsdl2-dev)
image_v=$(source_version libsdl2-image-dev)
mixer_v=$(source_version libsdl2-mixer-dev)
pugi_v=$(source_version libpugixml-dev)
emcc_v=$(dpkg-query -W -f='${Version}' emscripten)
# The last part names this recipe: change it when the flags below change.
key="sdl2-${sdl_v}_image-${image_v}_mixer-${mixer_v}_pugixml-${pugi_v}_emscripten-${emcc_v}_r1"
key=${key//[:~]/_}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/emberkin-web
deps=$cache/$key

# Debian's source packages come from a deb-src entry beside the binary one.
ensure_deb_src() {
    if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return
    fi
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "Adding a deb-src entry for $codename"
    $sudo tee /etc/apt/sources.list.d/emberkin-deb-src.sources >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    $sudo apt-get update -qq
}

# logged LOG COMMAND...: runs COMMAND with its output appended to LOG; every
# 15 s it says how long it has run and the log's last line (the build's
# progress), and on failure it shows the log's last lines and stops.
logged() {
    local log=$1 pid status=0 waited=0
    shift
    "$@" >>"$log" 2>&1 &
    pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        sleep 1
        waited=$((waited + 1))
        if [ $((waited % 15)) -eq 0 ] && kill -0 "$pid" 2>/dev/null; then
            echo "   ... ${waited}s: $(tail -n 1 "$log" | cut -c1-110)"
        fi
    done
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "web.sh: \"$*\" failed (exit $status); the last lines of $log:" >&2
        tail -n 30 "$log" >&2
        exit 1
    fi
}

# compile_all OUT COMPILER FLAGS...: compiles the C files named on stdin into
# OUT/NAME.o, $jobs at a time.
compile_all() {
    local out=$1
    shift
    xargs -P "$jobs" -I{} sh -c 'f=$0 o=$1; shift; exec "$@" -c "$f" -o "$o/$(basename "$f").o"' \
        {} "$out" "$@"
}

build_deps() {
    local work=$deps.tmp prefix=$deps.tmp/prefix
    rm -rf "$work"
    mkdir -p "$work/src" "$prefix/lib" "$prefix/include/SDL2"
    ensure_deb_src
    (cd "$work/src" && apt-get source --download-only -qq "libsdl2=$sdl_v" "libsdl2-image=$image_v" \
        "libsdl2-mixer=$mixer_v" "pugixml=$pugi_v" 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
    local tarball
    for tarball in "$work"/src/*.orig.tar.*; do tar -C "$work/src" -xf "$tarball"; done
    local sdl image mixer pugi
    sdl=$(echo "$work"/src/SDL2-[0-9]*/) image=$(echo "$work"/src/SDL2_image-*/)
    mixer=$(echo "$work"/src/SDL2_mixer-*/) pugi=$(echo "$work"/src/pugixml-*/)
    for d in "$sdl" "$image" "$mixer" "$pugi"; do
        [ -d "$d" ] || { echo "web.sh: a source package is missing ($d)" >&2; exit 1; }
    done

    step "SDL2 for the web (log: $work/sdl2.log)"
    logged "$work/sdl2.log" emcmake cmake -S "$sdl" -B "$work/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
    logged "$work/sdl2.log" cmake --build "$work/sdl2" -j "$jobs"
    logged "$work/sdl2.log" cmake --install "$work/sdl2"

    # The two libraries are a handful of C files each: compiled directly, with
    # only their built-in decoders (no libpng, libjpeg or libvorbis to port).
    local cflags=(-O2 -I"$prefix/include/SDL2")
    step "SDL2_image for the web (stb_image: PNG, JPEG)"
    mkdir -p "$work/image"
    ls "$image"/IMG*.c | grep -v IMG_WIC.c | compile_all "$work/image" \
        emcc "${cflags[@]}" -DUSE_STBIMAGE -DLOAD_PNG -DLOAD_JPG
    emar rcs "$prefix/lib/libSDL2_image.a" "$work"/image/*.o
    cp "$image/SDL_image.h" "$prefix/include/SDL2/"

    step "SDL2_mixer for the web (stb_vorbis, WAV)"
    mkdir -p "$work/mixer"
    ls "$mixer"/src/*.c "$mixer"/src/codecs/*.c | compile_all "$work/mixer" \
        emcc "${cflags[@]}" -DBUILD_SDL -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB -I"$mixer/include" \
        -I"$mixer/src" -I"$mixer/src/codecs"
    emar rcs "$prefix/lib/libSDL2_mixer.a" "$work"/mixer/*.o
    cp "$mixer/include/SDL_mixer.h" "$prefix/include/SDL2/"

    step "pugixml for the web"
    em++ -O2 -fexceptions -c "$pugi/src/pugixml.cpp" -o "$work/pugixml.o"
    emar rcs "$prefix/lib/libpugixml.a" "$work/pugixml.o"
    cp "$pugi/src/pugixml.hpp" "$pugi/src/pugiconfig.hpp" "$prefix/include/"

    rm -rf "$deps"
    mkdir -p "$cache"
    mv "$prefix" "$deps"
    rm -rf "$work"
}
if [ ! -f "$deps/lib/libSDL2.a" ] || [ ! -f "$deps/lib/libpugixml.a" ]; then
    step "building the web libraries into $deps"
    build_deps
else
    echo "== web libraries: $deps"
fi

# --- the media, drawn by the native media tool ------------------------------------
# EMBERKIN_WEB_HOST_BUILD may name a configured native build folder (CI reuses
# build/test) instead of a build of its own.
step "media (native media tool)"
host=${EMBERKIN_WEB_HOST_BUILD:-build/web-host}
mkdir -p "$(dirname "$host")"
host=$(cd "$(dirname "$host")" && echo "$PWD/$(basename "$host")")
if [ ! -f "$host/CMakeCache.txt" ]; then
    cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DEMBERKIN_TESTS=OFF \
        -DEMBERKIN_BENCH=OFF >/dev/null
fi
cmake --build "$host" -j "$jobs" --target emberkin_media emberkin_icon emberkin_icon_png

# --- the game ----------------------------------------------------------------------
step "the game for the web"
emcmake cmake -S . -B build/web-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DEMBERKIN_WEB_DEPS="$deps" -DEMBERKIN_HOST_BUILD="$host" \
    -DEMBERKIN_WEB_OUTPUT="$root/build/web" -DEMBERKIN_WERROR=OFF >/dev/null
cmake --build build/web-wasm -j "$jobs"
echo "== built in $((SECONDS - step_started))s:"
ls -l build/web | awk 'NR > 1 { printf "   %-14s %9d bytes\n", $9, $5 }'

case "$mode" in
    serve)
        echo "Serving build/web; open the address below (Ctrl+C stops):"
        exec python3 web/serve.py build/web "$port"
        ;;
    test)
        step "browser test"
        python3 tests/web/browser_test.py build/web "$test_out"
        step "phone test"
        python3 tests/web/phone_test.py build/web "$test_out/phone"
        step "media test"
        python3 tests/web/media_test.py build/web "$test_out/media"
        ;;
esac
