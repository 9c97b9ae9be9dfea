# shellcheck shell=bash
# A session bus of a shell test's own with the accessibility bus on it, for
# AT-SPI; sourced by each test that needs it. start_accessibility_bus: starts
# both, exports DBUS_SESSION_BUS_ADDRESS and adds their processes to the
# caller's pids array, which its EXIT trap ends.
start_accessibility_bus() {
  local bus_address bus_pid
  read -r bus_address bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null |
    paste -sd' ')
  [[ -n "${bus_pid:-}" ]] || { echo "no session bus" >&2; return 1; }
  pids+=("$bus_pid")
  export DBUS_SESSION_BUS_ADDRESS=$bus_address
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  pids+=($!)
}
