# shellcheck shell=bash
# A private X server for a shell test, sourced by each one that needs it.
# start_xserver [SCREEN [OPTION...]]: starts Xvfb (SCREEN, default
# 1024x768x24; the further Xvfb options given) on a display it chooses
# itself and reports through -displayfd, so two tests never race for one
# number; exports DISPLAY, and as TESVANI_X_DISPLAY for
# the tests that run on it. stop_xserver ends it; callers call it from their
# EXIT trap.
xserver_pid=

start_xserver() {
  local display_fd number
  # Both ends of one anonymous pipe: Xvfb writes the number, we read it.
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 "${1:-1024x768x24}" -nolisten tcp "${@:2}" >/dev/null 2>&1 &
  xserver_pid=$!
  if ! read -r -t 30 number <&"$display_fd"; then
    exec {display_fd}>&-
    echo "start_xserver: Xvfb did not start" >&2
    return 1
  fi
  exec {display_fd}>&-
  export DISPLAY=:$number TESVANI_X_DISPLAY=:$number
}

stop_xserver() {
  [[ -n "$xserver_pid" ]] || return 0
  kill "$xserver_pid" 2>/dev/null
  wait "$xserver_pid" 2>/dev/null
  xserver_pid=
}
