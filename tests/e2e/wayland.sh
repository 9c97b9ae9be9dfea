#!/usr/bin/env bash
# The launcher on a Wayland compositor of the test's own (weston, headless):
# the toplevel it asks for, as the Wayland protocol log shows it, and, through
# a Qt test program on the same compositor, that it places no window.
#
# Usage: wayland.sh TESVANI WAYLAND_QT_TEST APP_ID
set -u
program=$1
qt_test=$2
app_id=$3
work=$(mktemp -d)
weston_pid=
launcher_pid=

cleanup() {
  [[ -n "$launcher_pid" ]] && kill "$launcher_pid" 2>/dev/null
  [[ -n "$weston_pid" ]] && kill "$weston_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../support/checks.sh"

export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"
mkdir -p "$work/app"
export WAYLAND_DISPLAY=tesvani-test
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --use-pixman --width=1280 --height=1024 \
  >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]] && break; sleep 0.1; done
check "weston runs headless" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || {
  cat "$work/weston.log" >&2
  report wayland
  exit 1
}
export QT_QPA_PLATFORM=wayland

# The toplevel's requests, once the window has shown.
cp "$program" "$work/app/tesvani"
protocol=$work/protocol.log
(cd "$work/app" && WAYLAND_DEBUG=1 exec ./tesvani) >/dev/null 2>"$protocol" &
launcher_pid=$!
toplevel_requests() { sed -n 's/.*-> xdg_toplevel@[0-9]*\.//p' "$protocol"; }
requested() { toplevel_requests | grep -qxF -- "$1"; }
shown() { toplevel_requests | grep -q '^set_app_id('; }
fixed_size() { requested 'set_min_size(296, 419)' && requested 'set_max_size(296, 419)'; }
for _ in $(seq 100); do shown && break; sleep 0.1; done
check "the launcher shows a toplevel window" shown
check "titled Tesvani" requested 'set_title("Tesvani")'
check "with the app id $app_id" requested "set_app_id(\"$app_id\")"
check "of fixed size 296x419" fixed_size
kill "$launcher_pid" 2>/dev/null
wait "$launcher_pid" 2>/dev/null
launcher_pid=

# Under LeakSanitizer only the test program's own leaks count, not what Qt's
# Wayland platform keeps.
check "the launcher leaves its window and its box where Qt puts them" \
  env LSAN_OPTIONS="suppressions=$(dirname "$0")/wayland-leaks.supp" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" "$qt_test" --gtest_brief=1

report wayland
