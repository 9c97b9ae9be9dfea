#!/usr/bin/env bash
# Prints the Debian mirror this machine's apt takes bookworm from, for the
# roots that the package build and tests make: the project names no mirror of
# its own.
set -euo pipefail
mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Codename: bookworm' 'Created-By: Packages' | head -n 1)
if [[ -z "$mirror" ]]; then
  echo "debian-mirror.sh: apt has no bookworm source (see /etc/apt/sources.list.d)" >&2
  exit 1
fi
echo "$mirror"
