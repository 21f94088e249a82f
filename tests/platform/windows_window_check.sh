#!/bin/sh
# The Windows program in a real window: velmo.exe under Wine on the X display of the tests (Xvfb)
# opens its main window, which is saved as a picture (to look at the month's calendar and its
# Japanese text), and closes cleanly when asked as a user would: it ends with status 0 and writes
# its settings on the way out.
#   windows_window_check.sh <velmo.exe> <picture.png>
set -u
exe=$1 picture=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$(dirname "$exe")"/. "$work/"
unset QT_QPA_PLATFORM
export LANG=ja_JP.UTF-8

wine "$work/velmo.exe" >"$work/out.log" 2>&1 &
pid=$!
found=
for _ in $(seq 1 120); do
    if xwininfo -root -tree 2>/dev/null | grep -q '"Velmo"'; then
        found=yes
        break
    fi
    sleep 1
done
if [ -z "$found" ]; then
    echo "no window named Velmo appeared" >&2
    kill "$pid" 2>/dev/null
    cat "$work/out.log" >&2
    exit 1
fi
sleep 3  # the first paint
window=$(xwininfo -root -tree | grep '"Velmo"' | head -n 1 | awk '{print $1}')
xwd -silent -id "$window" | /usr/bin/convert xwd:- "$picture" || xwd -silent -root | /usr/bin/convert xwd:- "$picture"
# WM_CLOSE, as the window's close box sends it.
wine taskkill /im velmo.exe >/dev/null 2>&1
status=124
for _ in $(seq 1 60); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        break
    fi
    sleep 1
done
[ "$status" = 0 ] || { echo "velmo.exe ended with $status" >&2; cat "$work/out.log" >&2; exit 1; }
grep -q '^\[Location\]' "$work/Velmo.ini" || { echo "no settings written at the end" >&2; exit 1; }
echo "window seen, closed cleanly, settings written; picture: $picture"
