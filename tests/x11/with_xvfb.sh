#!/bin/sh
# Runs a command on a virtual X display of its own: tests that grab keys never meet another
# test's grabs, however many run at once.
set -u
dir=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 640x480x24 3>"$dir/display" >"$dir/log" 2>&1 &
xvfb=$!
tries=0
while [ ! -s "$dir/display" ]; do
  if ! kill -0 "$xvfb" 2>/dev/null || [ "$tries" -ge 200 ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.05
done
DISPLAY=":$(head -n1 "$dir/display")"
export DISPLAY
status=0
"$@" || status=$?
exit "$status"
