# shellcheck shell=bash
# A private desktop for a shell test, sourced by each one that needs it.
# private_desktop FOLDER [--when MARK] [--contents] TYPE...: XDG folders of
# their own under FOLDER, and a recording program registered as the default
# application of each MIME TYPE: it appends each file it is given, a line each,
# to FOLDER/opened, once the file MARK exists if given (so that a file opened
# by a press is written down only after the test has seen the launcher end),
# and with --contents the file's contents after its line, as the program reads
# them.
private_desktop() {
  local folder=$1 mark="" contents="" type
  shift
  if [[ "${1:-}" == --when ]]; then
    mark=$2
    shift 2
  fi
  if [[ "${1:-}" == --contents ]]; then
    contents=1
    shift
  fi
  export XDG_RUNTIME_DIR=$folder/runtime XDG_DATA_HOME=$folder/data XDG_CONFIG_HOME=$folder/config
  export XDG_CACHE_HOME=$folder/cache
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"
  mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
  cat >"$folder/recorder" <<RECORDER
#!/bin/sh
${mark:+for _ in \$(seq 200); do [ -e \"$mark\" ] && break; sleep 0.05; done}
for file do
  printf '%s\n' "\$file" >>"$folder/opened"
  ${contents:+cat -- \"\$file\" >>\"$folder/opened\"}
done
RECORDER
  chmod +x "$folder/recorder"
  {
    printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s %%f\nNoDisplay=true\nMimeType=' \
      "$folder/recorder"
    printf '%s;' "$@"
    printf '\n'
  } >"$XDG_DATA_HOME/applications/tesvani-recorder.desktop"
  {
    printf '[Default Applications]\n'
    for type; do printf '%s=tesvani-recorder.desktop\n' "$type"; done
  } >"$XDG_CONFIG_HOME/mimeapps.list"
}
