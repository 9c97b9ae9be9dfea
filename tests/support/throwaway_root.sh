# shellcheck shell=bash
# A throwaway copy of the running system for tests that install packages,
# sourced by each one: in_throwaway_root COMMAND... runs COMMAND as root in a
# chroot whose root is an overlay of / in a private mount namespace. What
# COMMAND changes (dpkg's database, /etc, /usr, /opt) lands in a tmpfs that
# vanishes when it ends; /proc, /sys and /dev are the system's, /tmp and /run
# its own. COMMAND starts in the caller's folder, which must hold what it
# reads (the tests run from the checkout).
in_throwaway_root() {
  local layers status=0
  layers=$(mktemp -d /tmp/tesvani-root.XXXXXX)
  unshare --mount --propagation private bash -c '
    layers=$1
    shift
    mount -t tmpfs tmpfs "$layers" &&
      mkdir "$layers/changes" "$layers/work" "$layers/root" &&
      mount -t overlay overlay -o "lowerdir=/,upperdir=$layers/changes,workdir=$layers/work" "$layers/root" &&
      mount --rbind /proc "$layers/root/proc" && mount --rbind /sys "$layers/root/sys" &&
      mount --rbind /dev "$layers/root/dev" &&
      mount -t tmpfs tmpfs "$layers/root/tmp" && mount -t tmpfs tmpfs "$layers/root/run" || exit 125
    # A checkout under /tmp or /run is hidden by the fresh ones: it is
    # mounted back at its own path.
    case $PWD/ in
      /tmp/* | /run/*) mkdir -p "$layers/root$PWD" && mount --rbind "$PWD" "$layers/root$PWD" || exit 125 ;;
    esac
    exec chroot "$layers/root" /bin/bash -c '\''cd "$0" && TESVANI_THROWAWAY_ROOT=1 exec "$@"'\'' "$PWD" "$@"
  ' in_throwaway_root "$layers" "$@" ||
    status=$?
  rmdir "$layers"
  return "$status"
}
