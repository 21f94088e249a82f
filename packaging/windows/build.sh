#!/bin/sh
# The Windows build, cross-compiled here (`make windows`, `make test-windows`):
#
#   build.sh package   velmo.exe, then build-windows/velmo-<version>-win64.zip and
#                      build-windows/velmo-<version>-setup.exe
#   build.sh test      the whole test suite for Windows, run under Wine with ctest
#
# The libraries come from thirdparty.sh, built once per machine into ~/.cache/velmo-windows/.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${WINDOWS_BUILD:-$root/build-windows}
case "$out" in /*) ;; *) out=$root/$out ;; esac
jobs=${JOBS:-2}
what=${1:-package}
cache=${VELMO_WINDOWS_CACHE:-$HOME/.cache/velmo-windows}

log() { printf '%s\n' "velmo-windows: $*" >&2; }

started=$(date +%s)
prefixes=$(JOBS=$jobs "$here/thirdparty.sh")
QT_PREFIX=$(printf '%s\n' "$prefixes" | sed -n 's/^QT_PREFIX=//p')
GTEST_PREFIX=$(printf '%s\n' "$prefixes" | sed -n 's/^GTEST_PREFIX=//p')
version=$(sed -n 's/^project(Velmo VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")

launcher=
command -v ccache >/dev/null && launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
# shellcheck disable=SC2086
cmake -S "$root" -B "$out" -G Ninja $launcher \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DVELMO_WIN_PREFIX="$QT_PREFIX;$GTEST_PREFIX" -DCMAKE_PREFIX_PATH="$QT_PREFIX;$GTEST_PREFIX" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine-run.sh" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >"$out.configure.log" 2>&1 ||
    { tail -n 40 "$out.configure.log" >&2; exit 1; }
rm -f "$out.configure.log"

# Where Wine finds the DLLs of Qt and of the compiler's run time, and Qt its plug-ins.
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
export WINEPREFIX="${VELMO_WINEPREFIX:-$cache/wine}"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEPATH="$QT_PREFIX/bin;$GTEST_PREFIX/bin;$gcc_dlls;/usr/x86_64-w64-mingw32/lib"
export QT_PLUGIN_PATH="$QT_PREFIX/plugins"

# The DLLs that `file` needs, found in the folders of WINEPATH, and theirs in turn.
dll_closure() {
    pending="$*" seen=
    while [ -n "$pending" ]; do
        set -- $pending
        pending=
        for file in "$@"; do
            for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
                case " $seen " in *" $dll "*) continue ;; esac
                seen="$seen $dll"
                for dir in "$QT_PREFIX/bin" "$gcc_dlls" /usr/x86_64-w64-mingw32/lib; do
                    if [ -f "$dir/$dll" ]; then
                        printf '%s\n' "$dir/$dll"
                        pending="$pending $dir/$dll"
                        break
                    fi
                done
            done
        done
    done
}

package() {
    cmake --build "$out" -j"$jobs" --target velmo_windows
    name=velmo-$version-win64
    stage=$out/stage/$name
    rm -rf "$out/stage"
    mkdir -p "$stage/plugins" "$stage/translations" "$stage/licenses"
    cp "$out/bin/velmo.exe" "$out/bin/qt.conf" "$out/bin/ride_point_rules.txt" "$stage/"
    [ -f "$out/bin/velmo.chm" ] && cp "$out/bin/velmo.chm" "$stage/"
    cp -r "$out/bin/html" "$stage/"
    # Plug-ins: the Windows platform, its styles, pictures and printing.
    for kind in platforms styles imageformats printsupport; do
        [ -d "$QT_PREFIX/plugins/$kind" ] && cp -r "$QT_PREFIX/plugins/$kind" "$stage/plugins/"
    done
    rm -f "$stage/plugins/platforms/qminimal.dll" "$stage/plugins/platforms/qoffscreen.dll" \
        "$stage/plugins/platforms/qdirect2d.dll"
    # Qt's own Japanese texts (dialog buttons and the like); the program's English is built in.
    for qm in qtbase_ja.qm qtbase_en.qm; do
        [ -f "/usr/share/qt6/translations/$qm" ] && cp "/usr/share/qt6/translations/$qm" "$stage/translations/"
    done
    # shellcheck disable=SC2046
    for dll in $(dll_closure "$stage/velmo.exe" $(find "$stage/plugins" -name '*.dll') | sort -u); do
        cp "$dll" "$stage/"
    done
    licenses
    x86_64-w64-mingw32-strip "$stage/velmo.exe" "$stage"/*.dll
    find "$stage/plugins" -name '*.dll' -exec x86_64-w64-mingw32-strip {} +

    rm -f "$out/$name.zip"
    (cd "$out/stage" && zip -qr9 "$out/$name.zip" "$name")
    # The uninstaller removes exactly these, deepest folders last.
    (
        cd "$stage"
        find . -type f | sed 's|^\./||' | sort | tr / '\\' | sed 's/.*/Delete "$INSTDIR\\&"/'
        find . -mindepth 1 -type d | sed 's|^\./||' | sort -r | tr / '\\' | sed 's/.*/RMDir "$INSTDIR\\&"/'
    ) >"$out/uninstall-files.nsh"
    makensis -V2 -DUNINSTALL="$out/uninstall-files.nsh" -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DICON="$here/velmo.ico" \
        -DLICENSE="$root/LICENSE" -DOUTFILE="$out/velmo-$version-setup.exe" "$here/velmo.nsi"
    log "built $out/$name.zip ($(du -h "$out/$name.zip" | cut -f1)) and" \
        "$out/velmo-$version-setup.exe ($(du -h "$out/velmo-$version-setup.exe" | cut -f1))" \
        "in $(($(date +%s) - started)) s"
}

# The licences of what the zip ships: Velmo's own, Qt's (from the Debian sources it was built
# from), and those of the compiler's run-time DLLs.
licenses() {
    lic=$stage/licenses
    cp "$root/LICENSE" "$lic/Velmo.txt"
    for src in "$cache"/src/qt6-base-* "$cache"/src/qt6-charts-*; do
        [ -f "$src/debian/copyright" ] || continue
        cp "$src/debian/copyright" "$lic/$(basename "$src" | sed 's/-[0-9].*//')-copyright.txt"
        for f in "$src"/LICENSES/LGPL-3.0-only.txt "$src"/LICENSES/GPL-3.0-only.txt "$src"/LICENSES/GPL-2.0-only.txt; do
            [ -f "$f" ] && cp "$f" "$lic/"
        done
    done
    for doc in gcc-mingw-w64-base mingw-w64-common; do
        [ -f "/usr/share/doc/$doc/copyright" ] && cp "/usr/share/doc/$doc/copyright" "$lic/$doc-copyright.txt"
    done
    return 0
}

run_tests() {
    cmake --build "$out" -j"$jobs"
    log "starting Wine (the first start of a new prefix takes a while)"
    timeout 300 wineboot -i >/dev/null 2>&1 || true
    # The single tests of the skip list (Suite.Test, * for any part), left out by name.
    skipped=$(grep -v '^#' "$root/tests/windows_skips.txt" | awk '$1 ~ /\./ {print $1}' |
        sed 's/\./\\./g; s/\*/.*/g; s/.*/^&$/' | paste -sd '|')
    status=0
    (cd "$out" && QT_QPA_PLATFORM=offscreen xvfb-run -a -s "-screen 0 1280x1024x24" \
        ctest --output-on-failure --timeout 600 -j"$jobs" ${skipped:+-E "$skipped"}) || status=$?
    printf '\n%s\n' "Tests skipped on Windows (tests/windows_skips.txt):"
    grep -v '^#' "$root/tests/windows_skips.txt" | grep -v '^$' | sed 's/^/  /'
    log "tests done in $(($(date +%s) - started)) s"
    return $status
}

case "$what" in
package) package ;;
test) run_tests ;;
*) echo "usage: $0 package|test" >&2; exit 2 ;;
esac
