# shellcheck shell=bash
# The Japanese users' locale for a shell test, sourced by each one that needs it.
# japanese_locale FOLDER: makes ja_JP.UTF-8 usable, compiled into
# FOLDER/locale (and LOCPATH exported) where the system lacks it; fails, with
# a note, where it can't be made (package locales).
japanese_locale() {
  locale -a 2>/dev/null | grep -qix 'ja_JP.utf-\?8' && return 0
  mkdir -p "$1/locale"
  if localedef -i ja_JP -f UTF-8 "$1/locale/ja_JP.UTF-8" 2>/dev/null; then
    export LOCPATH=$1/locale
  else
    echo "note: no ja_JP.UTF-8 locale (package locales)" >&2
    return 1
  fi
}
