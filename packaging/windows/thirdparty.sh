#!/bin/sh
# Builds the Windows libraries that Velmo links against (Qt from Debian's own sources, of the host's
# version, and GoogleTest) once per machine, into ~/.cache/velmo-windows/<what>-<version>-<key>/.
# The key is a hash of everything that shapes the build (options, toolchain, compiler), so a cache
# built another way is never used. A prefix counts only once its stamp is written, after the install;
# one without a stamp is wiped and built again. Prints the Qt and GoogleTest prefixes at the end.
#
#   thirdparty.sh            the libraries, building what is missing
#   thirdparty.sh --deps     only the Debian packages and the deb-src lines
#   thirdparty.sh --gtest    only GoogleTest (for the core's tests while Qt is still building)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
cache=${VELMO_WINDOWS_CACHE:-$HOME/.cache/velmo-windows}
jobs=${JOBS:-2}
toolchain=$here/mingw-w64.cmake
sudo=
[ "$(id -u)" = 0 ] || sudo=sudo

packages="g++-mingw-w64-x86-64-posix wine64 wine nsis ninja-build zip dpkg-dev cmake
          qt6-base-dev qt6-charts-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n googletest
          xvfb xauth x11-apps imagemagick"

log() { printf '%s\n' "velmo-windows: $*" >&2; }

install_packages() {
    missing=
    for p in $packages; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    log "installing$missing"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

# deb-src entries for the archive that apt already uses, so that `apt-get source` finds Qt.
add_deb_src() {
    list=/etc/apt/sources.list.d/velmo-deb-src.sources
    [ -f "$list" ] && return 0
    if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src ' /etc/apt/sources.list; then
        return 0
    fi
    tmp=$(mktemp)
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && sed -n 's/^Types: *deb *$/Types: deb-src/; p' "$f" >>"$tmp" && echo >>"$tmp"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$tmp.list"
    fi
    log "adding deb-src lines ($list)"
    $sudo install -m 644 "$tmp" "$list"
    [ -s "$tmp.list" ] && $sudo install -m 644 "$tmp.list" /etc/apt/sources.list.d/velmo-deb-src.list
    rm -f "$tmp" "$tmp.list"
    $sudo apt-get update -qq
}

# The unpacked Debian source of a package, at the version the host's build of it came from.
source_of() { # source-package host-binary-package
    version=$(dpkg-query -W -f='${source:Version}' "$2")
    dir=$cache/src/$1-$version
    if [ ! -f "$dir/.complete" ]; then
        rm -rf "$dir" "$cache/src/dl-$1"
        mkdir -p "$cache/src/dl-$1"
        (cd "$cache/src/dl-$1" && apt-get source --download-only -qq "$1=$version" >&2)
        dpkg-source --no-check -x "$cache/src/dl-$1"/*.dsc "$dir" >&2
        rm -rf "$cache/src/dl-$1"
        touch "$dir/.complete"
    fi
    printf '%s\n' "$dir"
}

key_of() { # text...
    {
        printf '%s\n' "$@"
        cat "$toolchain"
        x86_64-w64-mingw32-g++-posix --version | head -n 1
    } | sha256sum | cut -c1-12
}

cmake_module() { # name source-dir prefix options...
    name=$1 src=$2 prefix=$3
    shift 3
    build=$cache/build/$(basename "$prefix")-$name
    log "building $name into $prefix (log: $build/build.log)"
    mkdir -p "$build"
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DVELMO_WIN_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
        "$@" >"$build/configure.log" 2>&1 || { tail -n 40 "$build/configure.log" >&2; exit 1; }
    nice -n 5 cmake --build "$build" -j"$jobs" >"$build/build.log" 2>&1 || { tail -n 40 "$build/build.log" >&2; exit 1; }
    cmake --install "$build" >"$build/install.log" 2>&1
    rm -rf "$build"
}

qt_host="-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake"
# Debian leaves out wintab (tablets; Velmo takes no tablet input). OpenGL stays on: the Windows
# platform plug-in of 6.4 does not build without it.
qtbase_options="-DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF
                -DINPUT_openssl=no -DFEATURE_tabletevent=OFF -DINPUT_opengl=desktop"
qtcharts_options="-DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF"

build_qt() {
    version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
    charts_version=$(dpkg-query -W -f='${source:Version}' qt6-charts-dev)
    prefix=$cache/qt-$(echo "$version" | cut -d+ -f1)-$(key_of "$version" "$charts_version" $qt_host $qtbase_options $qtcharts_options)
    if [ ! -f "$prefix/.complete" ]; then
        if [ ! -f "$prefix/.qtbase-complete" ]; then
            rm -rf "$prefix"
            # shellcheck disable=SC2086
            cmake_module qtbase "$(source_of qt6-base qt6-base-dev)" "$prefix" $qt_host $qtbase_options
            touch "$prefix/.qtbase-complete"
        fi
        # shellcheck disable=SC2086
        cmake_module qtcharts "$(source_of qt6-charts qt6-charts-dev)" "$prefix" $qt_host \
            -DCMAKE_PREFIX_PATH="$prefix" $qtcharts_options
        touch "$prefix/.complete"
    fi
    printf '%s\n' "$prefix"
}

build_googletest() {
    version=$(dpkg-query -W -f='${Version}' googletest)
    options="-Dgtest_disable_pthreads=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON"
    prefix=$cache/googletest-$(echo "$version" | cut -d- -f1)-$(key_of "$version" $options)
    if [ ! -f "$prefix/.complete" ]; then
        rm -rf "$prefix"
        # shellcheck disable=SC2086
        cmake_module googletest /usr/src/googletest "$prefix" $options
        touch "$prefix/.complete"
    fi
    printf '%s\n' "$prefix"
}

install_packages
add_deb_src
[ "${1:-}" = --deps ] && exit 0
# One build at a time: a second `make windows` waits for the first to finish what it builds.
mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9
if [ "${1:-}" = --gtest ]; then
    printf 'GTEST_PREFIX=%s\n' "$(build_googletest)"
    exit 0
fi
qt=$(build_qt)
gtest=$(build_googletest)
printf 'QT_PREFIX=%s\nGTEST_PREFIX=%s\n' "$qt" "$gtest"
