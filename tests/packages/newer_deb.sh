#!/usr/bin/env bash
# Builds in FOLDER the package's next revision, as a later upload would be: a
# new changelog entry and another title in the default menu, from a copy of
# the source; FOLDER/newer.deb leads to it. Usage: newer_deb.sh FOLDER
set -euo pipefail
folder=$(realpath -m "$1")
cd "$(dirname "$0")/../.."
source=$folder/source
rm -rf "$source"
mkdir -p "$source"
tar -c --exclude='./build*' --exclude=./.git . | tar -x -C "$source"
version=$(dpkg-parsechangelog -l resources/debian/changelog -S Version)
revision=${version##*-}
sed -i "s/^set(tesvani_debian_revision $revision)\$/set(tesvani_debian_revision $((revision + 1)))/" \
  "$source/cmake/package-linux.cmake"
{
  printf 'tesvani (%s-%s) unstable; urgency=medium\n\n  * A new title in the default menu.\n\n' \
    "${version%-*}" "$((revision + 1))"
  printf ' -- Tesvani maintainers <maintainers@users.noreply.c-seed-8ebcf779.example>  %s\n\n' \
    "$(date -R -d @"$(dpkg-parsechangelog -l resources/debian/changelog -S Timestamp)")"
  cat resources/debian/changelog
} >"$source/resources/debian/changelog"
iconv -f CP932 -t UTF-8 resources/tesvani.ini | sed 's/^Title=.*/Title=新しい業務メニュー\r/' | iconv -f UTF-8 -t \
  CP932 \
  >"$source/resources/tesvani.ini"
bash "$source/scripts/build-deb.sh" "$folder/deb"
ln -sfn "deb/tesvani_${version%-*}-$((revision + 1))_$(dpkg --print-architecture).deb" "$folder/newer.deb"
