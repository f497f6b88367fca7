#!/usr/bin/env bash
# Installs the Win64 cross toolchain, Wine and Xvfb, and builds the static Windows libraries Debian's JUCE expects
# from the system (libpng, libjpeg-turbo; zlib comes from libz-mingw-w64-dev) plus GoogleTest, from Debian's own
# sources, into a cache folder outside the repository. Reruns with a filled cache take a second.
#
#   .ci/win64-deps.sh     prints the folder of the libraries: <cache>/<version key>, also linked as <cache>/current
#                         (cache: $ZAVROMEL_WIN64_CACHE or ~/.cache/zavromel-win64-deps)
#
# Each combination of library versions, compiler and script gets its own folder, built aside and moved into place in
# one step, so builds from several checkouts of different ages can share the cache at the same time.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${ZAVROMEL_WIN64_CACHE:-$HOME/.cache/zavromel-win64-deps}"
toolchain="$repo/cmake/mingw-w64-x86_64.cmake"
jobs="${ZAVROMEL_JOBS:-6}"
SUDO=""
if [[ "$(id -u)" != 0 ]]; then SUDO="sudo"; fi

# wine64-preloader reserves Windows address ranges before the loader maps anything: without it Wine now and then
# fails to start a program ("failed to map the shared user data"), which fails a test at random.
packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 wine64-preloader libz-mingw-w64-dev xvfb
          libgtest-dev cmake ninja-build dpkg-dev)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "win64-deps: installing ${missing[*]}" >&2
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}" >/dev/null
fi

# Debian's own sources for the libraries JUCE uses from the system on Linux; newest version first (a mirror may
# lack the newest one's files, so fetching falls back to older ones).
src_versions() { apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -rV | uniq | tr '\n' ' '; }

enable_deb_src() {
    # deb822 entries of Debian's own archive (recognised by its keyring) gain deb-src; one-line lists get a
    # matching deb-src line. Only the running machine's apt setup is touched.
    local changed=0 f
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f $f ]] || continue
        grep -q 'debian-archive-keyring' "$f" || continue
        if grep -q '^Types: deb$' "$f"; then
            $SUDO sed -i 's/^Types: deb$/Types: deb deb-src/' "$f"
            changed=1
        fi
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $f ]] || continue
        if grep -q '^deb .*debian' "$f" && ! grep -q '^deb-src ' "$f"; then
            sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' "$f" | $SUDO tee -a "$f" >/dev/null
            changed=1
        fi
    done
    if ((changed)); then $SUDO apt-get update -qq; fi
}

if [[ -z "$(apt-cache showsrc libpng1.6 2>/dev/null | head -n1)" ]]; then
    enable_deb_src
fi
png_version="$(src_versions libpng1.6)"
jpeg_version="$(src_versions libjpeg-turbo)"
gtest_version="$(dpkg-query -W -f='${Version}' libgtest-dev)"
compiler_version="$(x86_64-w64-mingw32-g++-posix -dumpfullversion)"
if [[ -z $png_version || -z $jpeg_version ]]; then
    echo "win64-deps: source packages libpng1.6/libjpeg-turbo not available from apt" >&2
    exit 1
fi

want="png=${png_version%% *} jpeg=${jpeg_version%% *} gtest=$gtest_version gcc=$compiler_version toolchain=$(grep -E "COMPILER|FLAGS" "$toolchain" | sha1sum | cut -c1-12) script=$(sha1sum < "${BASH_SOURCE[0]}" | cut -c1-12)"
key="$(echo "$want" | sha1sum | cut -c1-12)"
dest="$cache/$key"

point_current_here() {
    ln -sfn "$key" "$cache/.current.$$"
    mv -T "$cache/.current.$$" "$cache/current"
}

if [[ -f "$dest/.stamp" ]]; then
    echo "win64-deps: cached in $dest ($want)" >&2
    point_current_here
    echo "$dest"
    exit 0
fi

echo "win64-deps: building $dest ($want)" >&2
mkdir -p "$cache"
prefix="$cache/.building.$key.$$"
work="$(mktemp -d)"
log="$work/build.log"
trap 'rm -rf "$work" "$prefix"' EXIT
mkdir -p "$prefix"
# Quiet on success; the tail of the log on failure.
run() { "$@" >>"$log" 2>&1 || { tail -n 40 "$log" >&2; echo "win64-deps: failed: $*" >&2; return 1; }; }

export ZAVROMEL_WIN64_DEPS="$prefix"
cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
       -DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER=)

chmod 755 "$work"
fetch_source() {
    local package="$1" version
    shift
    for version in "$@"; do
        (cd "$work" && apt-get source -q "$package=$version" >>"$log" 2>&1) && return 0
        echo "win64-deps: $package $version could not be fetched, trying an older one" >>"$log"
    done
    tail -n 20 "$log" >&2
    echo "win64-deps: no version of source package $package could be fetched" >&2
    return 1
}
# shellcheck disable=SC2086  # version lists split on purpose
fetch_source libpng1.6 $png_version
# shellcheck disable=SC2086
fetch_source libjpeg-turbo $jpeg_version
png_src="$(find "$work" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n1)"
jpeg_src="$(find "$work" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n1)"

# libjpeg-turbo: static, no SIMD (no nasm needed; JUCE's JPEG path is not hot here), no TurboJPEG API or tools.
run cmake -S "$jpeg_src" -B "$work/jpeg-build" "${cross[@]}" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
run cmake --build "$work/jpeg-build" -j "$jobs" --target jpeg-static
mkdir -p "$prefix/lib" "$prefix/include"
cp "$work/jpeg-build/libjpeg.a" "$prefix/lib/"
cp "$jpeg_src/jpeglib.h" "$jpeg_src/jmorecfg.h" "$jpeg_src/jerror.h" "$jpeg_src/jpegint.h" "$work/jpeg-build/jconfig.h" \
   "$prefix/include/"
# JUCE defines JPEG_INTERNALS (needs jpegint.h) and includes jpeglib.h after <windows.h>, whose rpcndr.h already
# typedefs boolean as unsigned char; keep the typedef unconditional so the library and JUCE agree on one type.
sed -i 's/^#ifndef __RPCNDR_H__.*$/#if 1/' "$prefix/include/jconfig.h"
grep -q 'typedef unsigned char boolean;' "$prefix/include/jconfig.h"

# libpng: static, against mingw zlib.
run cmake -S "$png_src" -B "$work/png-build" "${cross[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
run cmake --build "$work/png-build" -j "$jobs"
run cmake --install "$work/png-build"

# GoogleTest from libgtest-dev's sources (the same version the Linux tests use).
run cmake -S /usr/src/googletest -B "$work/gtest-build" "${cross[@]}" -DBUILD_GMOCK=OFF -Dgtest_force_shared_crt=ON
run cmake --build "$work/gtest-build" -j "$jobs"
run cmake --install "$work/gtest-build"

echo "$want" > "$prefix/.stamp"
# Another run may have finished the same folder meanwhile: then keep that one.
mv -T "$prefix" "$dest" 2>/dev/null || [[ -f "$dest/.stamp" ]]
point_current_here
echo "win64-deps: done" >&2
echo "$dest"
