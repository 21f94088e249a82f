#!/bin/sh
# Runs a test program on a real X display (Xvfb) with Openbox, when installed, as its window
# manager, under the qt6ct platform theme with a general font of 20 pt (or DESKTOP_FONT_POINTS),
# the way a desktop that sets its font through qt6ct starts a program.
#
#   [DESKTOP_FONT_POINTS=10] under_desktop.sh PROGRAM [ARGS...]
set -eu
command -v Xvfb >/dev/null || { echo "under_desktop.sh: needs Xvfb (Debian xvfb)" >&2; exit 1; }
work=$(mktemp -d)
xvfb=
wm=
points=${DESKTOP_FONT_POINTS:-20}
cleanup() {
    [ -z "$wm" ] || { kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null || true; }
    [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

mkdir -p "$work/config/qt6ct"
cat >"$work/config/qt6ct/qt6ct.conf" <<CONF
[Appearance]
style=Fusion

[Fonts]
general="IPAPGothic,$points,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
fixed="IPAGothic,$points,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
CONF

# A screen large enough for the main window at more than twice its designed size.
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "under_desktop.sh: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }

export DISPLAY=":$(cat "$work/display")"
if command -v openbox >/dev/null; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm=$!
    sleep 0.5
fi
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$work/config"
unset QT_FONT_DPI QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
# Under the sanitizers, what the desktop's own libraries keep till the end is not a leak of ours.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/desktop_leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$@"
