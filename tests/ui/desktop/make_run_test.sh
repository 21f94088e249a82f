#!/bin/bash
# `make run` without a display: Velmo's main window is mapped on the VNC server's screen, under
# its window manager; ending it ends the VNC server and the window manager as well.
#
#   make_run_test.sh SOURCE_DIR BUILD_DIR
set -u
source_dir=$1
build_dir=$2
for tool in Xvnc openbox xprop xwininfo; do
    command -v $tool >/dev/null ||
        { echo "make_run_test.sh: needs $tool (make deps installs tigervnc-standalone-server openbox x11-utils)" >&2; exit 1; }
done
run_dir=$(realpath -m --relative-to="$source_dir" "$build_dir/make-run-test")
rm -rf "$source_dir/$run_dir"
mkdir -p "$source_dir/$run_dir"
log="$source_dir/$run_dir/make.log"

unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR QT_QPA_PLATFORM MAKEFLAGS MFLAGS MAKELEVEL
setsid make -C "$source_dir" --no-print-directory run BUILD="$build_dir" RUN_DIR="$run_dir" >"$log" 2>&1 &
session=$!
display=
cleanup() {
    kill -TERM -- "-$session" 2>/dev/null
    for _ in $(seq 50); do kill -0 -- "-$session" 2>/dev/null || break; sleep 0.1; done
    kill -KILL -- "-$session" 2>/dev/null
}
trap cleanup EXIT INT TERM

fail() {
    echo "make_run_test.sh: $1; make run said:" >&2
    cat "$log" >&2
    exit 1
}

# The build is done, so `make run` only checks it: a minute is ample.
mapped=
for _ in $(seq 600); do
    kill -0 "$session" 2>/dev/null || fail "make run ended early"
    [ -n "$display" ] || display=$(cat "$source_dir/$run_dir/.display" 2>/dev/null)
    if [ -n "$display" ] && xwininfo -display ":$display" -name Velmo 2>/dev/null | grep -q 'Map State: IsViewable'; then
        mapped=yes
        break
    fi
    sleep 0.1
done
[ -n "$mapped" ] || fail "no mapped window named Velmo within a minute"
xprop -display ":$display" -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "no window manager"

cleanup
trap - EXIT INT TERM
# The VNC server removes its socket as it ends.
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] || break; sleep 0.1; done
[ ! -e "/tmp/.X11-unix/X$display" ] || { echo "make_run_test.sh: the VNC server on :$display is still running" >&2; exit 1; }
rm -rf "${source_dir:?}/$run_dir"
echo "make run: Velmo mapped on :$display under Openbox, and all of it ended"
