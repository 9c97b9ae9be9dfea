#!/usr/bin/env bash
# Builds in FOLDER the package's next revision, as a later upload would be: a
# new changelog entry and another title in the default menu, from a copy of
# the source; FOLDER/newer.deb leads to it. The build root comes from ROOTS
# (scripts/build-deb.sh). Usage: newer_deb.sh FOLDER ROOTS
set -euo pipefail
folder=$(realpath -m "$1")
roots=$(realpath -m "$2")
cd "$(dirname "$0")/../.."
source=$folder/source
rm -rf "$source"
mkdir -p "$source"
tar -c --exclude='./build*' --exclude=./.git . | tar -x -C "$source"
version=$(dpkg-parsechangelog -S Version)
revision=${version##*-}
newer=${version%-*}-$((revision + 1))
{
  printf 'tesvani (%s) unstable; urgency=medium\n\n  * A new title in the default menu.\n\n' "$newer"
  printf ' -- Tesvani maintainers <maintainers@users.noreply.c-seed-8ebcf779.example>  %s\n\n' \
    "$(date -R -d @"$(dpkg-parsechangelog -S Timestamp)")"
  cat debian/changelog
} >"$source/debian/changelog"
iconv -f CP932 -t UTF-8 resources/tesvani.ini | sed 's/^Title=.*/Title=新しい業務メニュー\r/' | iconv -f UTF-8 -t \
  CP932 \
  >"$source/resources/tesvani.ini"
bash "$source/scripts/build-deb.sh" --roots "$roots" "$folder/deb"
ln -sfn "deb/tesvani_${newer}_$(dpkg --print-architecture).deb" "$folder/newer.deb"
