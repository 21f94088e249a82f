#!/bin/sh
# Runs a Windows program of the build under Wine, for ctest and for the discovery of the tests.
# build.sh sets WINEPREFIX and WINEPATH; Wine's own messages are left out unless WINEDEBUG says.
export WINEDEBUG="${WINEDEBUG:--all}"
exec wine "$@"
