#!/usr/bin/env bash
# The Windows launcher under Wine end to end, one scenario a run, so that each
# is a CTest entry of its own (tesvani_win32_end_to_end.SCENARIO) that runs
# alone: `ctest --test-dir build-win32 -R tesvani_win32_end_to_end.keys`.
# What they share, from the recording program to starting the launcher, is
# in tests/support/windows_launcher.sh.
#
# Usage: end_to_end.sh SCENARIO TESVANI_EXE OPEN_RECORDER_EXE WINDOW_PROBE_EXE MSAA_PROBE_EXE
set -uo pipefail

scenario=$1
shift
# shellcheck source=tests/support/windows_launcher.sh
source "$(dirname "$0")/../support/windows_launcher.sh"

# --- without a settings file ---------------------------------------------------
scenario_bare() {
  if start_launcher bare; then
    f=$(form)
    check "the window is titled Tesvani" equals "$(value "$f.text")" "Tesvani"
    check "the heading keeps its design caption" equals "$(value "$f.child0.text")" "Ormelin データベース "
    captions=$(for i in $(seq 1 10); do value "$f.child$i.text"; done | paste -sd' ')
    check "the buttons keep their design captions" \
      equals "$captions" "$(seq -f 'Button%g' 1 10 | paste -sd' ')"
    stop_launcher
  else
    check "the launcher starts without a settings file" false
  fi
}

# --- the window, the vacant entry, the heading and an access key ---------------
scenario_controls() {
  if start_launcher menu "$menu"; then
    f=$(form)
    client=$(value "$f.client")
    check "the client area is 296x419" equals "$(rect_field "$client" 3)x$(rect_field "$client" 4)" "296x419"
    check "the window is centred on the screen" centred_on_screen "$f"
    check "the window has a caption and a system menu" style_has "$f.style" $((WS_CAPTION | WS_SYSMENU))
    check "the window is neither sizable nor has minimise or maximise boxes" \
      style_lacks "$f.style" $((WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX))
    check "the window has a dialog frame" style_has "$f.exstyle" $WS_EX_DLGMODALFRAME
    check "the title stays Tesvani" equals "$(value "$f.text")" "Tesvani"
    check "the heading comes from the settings file" \
      equals "$(value "$f.child0.text")" "業務データベース メニュー・テスト用の長い見出し"
    heading=$(client_bounds child0)
    check "the heading keeps its left edge at 56, top 8" equals "${heading%,*,*}" "56,8"
    check "a longer heading widens the label to the right of the design heading's 177 pixels" \
      test "$(rect_field "$heading" 3)" -gt 177
    expected_bounds=("16,40" "16,77" "16,114" "16,152" "16,189" "16,226" "16,264" "16,301" "15,338" "15,376")
    bounds_ok=true
    for i in $(seq 1 10); do
      b=$(client_bounds "child$i")
      [[ "$b" == "${expected_bounds[i - 1]},265,32" ]] || { echo "  Button$i at $b" >&2; bounds_ok=false; }
      style_has "$f.child$i.style" $WS_TABSTOP || { echo "  Button$i is no tab stop" >&2; bounds_ok=false; }
      (((0x$(value "$f.child$i.style") & BS_TYPEMASK) != BS_DEFPUSHBUTTON)) || {
        echo "  Button$i is a default button" >&2
        bounds_ok=false
      }
    done
    check "the buttons lie where the layout puts them, tab stops, none default" $bounds_ok
    check "captions come from the settings file" \
      equals "$(value "$f.child1.text") $(value "$f.child3.text")" \
      "売上台帳 &Gamma"
    check "Button1 holds the focus" equals "$(value "$f.focus")" "売上台帳"
    import -window root "$screenshot"
    check "the heading has a silver background" has_colour "$f.child0.rect" "#c0c0c0"
    check "the heading's text is blue" has_colour "$f.child0.rect" "#0000ff"
    check "Button1's text is navy" has_colour "$f.child1.rect" "#000080"
    check "Button9's text has the window-text colour, not navy" \
      bash -c '[[ $0 -gt 0 && $1 -eq 0 ]]' "$(colour_count "$f.child9.rect" "#000000")" \
        "$(colour_count "$f.child9.rect" "#000080")"
  
    xdotool key Tab
    check "Tab moves the focus to Button2" wait_until 5 focus_is "在庫一覧"
    xdotool key shift+Tab
    check "Shift+Tab moves it back to Button1" wait_until 5 focus_is "売上台帳"

    form_hwnd=$(value "$f.hwnd")
    click "$f.child1.rect"
    check "Non shows a message box" wait_until 10 box_shown
    b=$(box)
    check "the box is titled Tesvani" equals "$(value "$b.text")" "Tesvani"
    check "the box belongs to the launcher window" equals "$(value "$b.owner")" "$form_hwnd"
    check "the box says that no file is set" test -n "$(child_with_text "$b" "$vacant_message")"
    buttons=$(grep -c "^$b\.child[0-9]*\.class=Button$" "$probe_file")
    check "the box has only an OK button" \
      equals "$buttons $(child_with_text "$b" OK | sed 's/.*\.child[0-9]*/yes/')" "1 yes"
    check "the box shows no icon" bash -c '! grep -q "^$0\.child[0-9]*\.icon=1$" "$1"' "$b" "$probe_file"
    check "the box is centred on the screen" centred_on_screen "$b"
    xdotool key Return
    check "Enter closes the box and the launcher stays" wait_until 10 box_gone
    check "the focus is back on Button1" wait_until 10 focus_is "売上台帳"
    xdotool key space
    check "Space presses the vacant entry again: the box comes again" wait_until 10 box_shown
    window_probe "$probe_exe" "$probe_file"
    click "$(child_with_text "$(box)" OK).rect"
    check "its OK closes it" wait_until 10 box_gone
    check "a vacant entry hands nothing to the shell" no_requests

    settings_path=$(windows_path "$run_folder/tesvani.ini")
    wait_until 10 focus_is "売上台帳"
    f=$(form)
    double_click "$f.child0.rect"
    check "a double-click on the heading opens the settings file" wait_until 15 requests_are "$settings_path"
    check "the launcher stays after a double-click" launcher_running
    double_click "$f.child0.rect"
    check "each double-click opens it once more" \
      wait_until 15 requests_are "$settings_path"$'\n'"$settings_path"

    rm -f "$requests"
    wait_until 10 focus_is "売上台帳"
    xdotool key alt+g
    check "Alt and an access key press that button" wait_until 15 requests_are "$gamma_file"
    check "a press ends the launcher" wait_until 15 launcher_ended
    stop_launcher
  else
    check "the launcher starts with a settings file" false
  fi
}

# --- a mouse press and Enter ------------------------------------------------------
scenario_presses() {
  if start_launcher mouse "$menu"; then
    click "$(form).child2.rect"
    check "a click hands exactly the named file to the shell" wait_until 15 requests_are "$jp_file"
    check "and ends the launcher" wait_until 15 launcher_ended
    # Every start the launcher asked for has begun by its end.
    wait_until 15 recorders_ended
    check "the file is handed over once" equals "$(request_count)" 1
    stop_launcher
  fi
  if start_launcher enter "$menu"; then
    xdotool key Tab Tab Tab
    wait_until 5 focus_is "Button4"
    xdotool key Return
    check "Enter presses the focused button" wait_until 15 requests_are "$four_file"
    check "and ends the launcher" wait_until 15 launcher_ended
    stop_launcher
  fi
}

# --- a menu saved as UTF-8, as Notepad and Linux editors save it --------------
scenario_utf8() {
  for encoding in utf8 utf8-bom; do
    if start_launcher "$encoding" "$menu" "$encoding"; then
      f=$(form)
      check "$encoding: the heading reads as from code page 932" \
        equals "$(value "$f.child0.text")" "業務データベース メニュー・テスト用の長い見出し"
      check "$encoding: so do the captions" \
        equals "$(value "$f.child1.text") $(value "$f.child2.text") $(value "$f.child3.text")" \
          "売上台帳 在庫一覧 &Gamma"
      click "$f.child2.rect"
      check "$encoding: a click hands the Japanese file name to the shell" \
        wait_until 15 requests_are "$jp_file"
      check "$encoding: and ends the launcher" wait_until 15 launcher_ended
      stop_launcher
    else
      check "the launcher starts with a menu saved as $encoding" false
    fi
  done
}

# --- a file that does not exist ---------------------------------------------------
scenario_missing() {
  if start_launcher missing "$menu"; then
    f=$(form)
    form_hwnd=$(value "$f.hwnd")
    click "$f.child5.rect"
    check "the shell shows its own error box" wait_until 15 box_shown
    b=$(box)
    check "the error box belongs to the launcher window" equals "$(value "$b.owner")" "$form_hwnd"
    check "it is the shell's box, not the launcher's" test "$(value "$b.text")" != "Tesvani"
    check "the launcher waits while the box is up" launcher_running
    ok=$(sed -n "s/^\($b\.child[0-9]*\)\.class=Button$/\1/p" "$probe_file" | head -n 1)
    click "$ok.rect"
    check "once the box is closed the launcher ends" wait_until 15 launcher_ended
    check "nothing was opened" no_requests
    stop_launcher
  fi
}

# --- access keys alone, the focus mark, the hot face, a screen reader ----------
scenario_access() {
  keys_menu="[Form]
  Title=売上 &Menu
  [DBName]
  1=売上台帳
  2=&Vacant
  3=&Other
  [DBFile]
  1=Non
  2=Non
  3=Non"
  # The crop of a child's rectangle, and whether two screenshots agree there.
  crop_of() {
    local r
    r=$(value "$1")
    echo "$(rect_field "$r" 3)x$(rect_field "$r" 4)+$(rect_field "$r" 1)+$(rect_field "$r" 2)"
  }
  same_in() {  # same_in PROBE_KEY_OF_RECT PNG PNG
    [[ "$(compare -metric AE -crop "$(crop_of "$1")" "$2" "$3" null: 2>&1)" == 0 ]]
  }
  differ_in() { ! same_in "$@"; }
  # A dotted focus frame: in the left part of the child, a column whose pixels
  # turn between dark and light at nearly every step down.
  has_dotted_frame() {  # has_dotted_frame PROBE_KEY_OF_RECT PNG
    local r
    r=$(value "$1")
    convert "$2" -crop "12x$(rect_field "$r" 4)+$(rect_field "$r" 1)+$(rect_field "$r" 2)" +repage \
      -colorspace gray -threshold 50% -depth 8 txt:- |
      awk -v height="$(rect_field "$r" 4)" -F'[,: ]+' '
        /^[0-9]/ { colour = $NF; if ($2 > 0 && last[$1] != colour) turns[$1]++; last[$1] = colour }
        END { for (x in turns) if (turns[x] >= height / 2) found = 1; exit !found }'
  }
  msaa_file=$work/msaa.txt
  msaa_value() { sed -n "s/^$1=//p" "$msaa_file" | head -n 1; }

  # The window comes up with the pointer off it, so that no button starts hot.
  xdotool mousemove 0 0
  if start_launcher keys "$keys_menu"; then
    f=$(form)
    # The pointer rests on the heading, off the buttons and in the window, which
    # without a window manager is where the keys go.
    rest_pointer() { point_at "$f.child0.rect"; }
    rest_pointer
    check "Button1 shows a dotted focus frame from the first paint" \
      shot_until 5 "$work/first-paint.png" has_dotted_frame "$f.child1.rect" "$work/first-paint.png"
    xdotool key Tab
    wait_until 5 focus_is "&Vacant"
    xdotool key shift+Tab
    wait_until 5 focus_is "売上台帳"
    check "the same as once keys have moved the focus" \
      shot_until 5 "$work/after-keys.png" \
        same_in "$f.child1.rect" "$work/first-paint.png" "$work/after-keys.png"

    # Button5 never has the focus here.
    point_at "$f.child5.rect"
    check "the button under the mouse shows its hot face" \
      shot_until 5 "$work/hot.png" differ_in "$f.child5.rect" "$work/hot.png" "$work/after-keys.png"
    cp "$work/hot.png" "$screenshot"
    check "the hot face keeps the caption's navy" has_colour "$f.child5.rect" "#000080"
    rest_pointer
    check "the plain face comes back once the mouse leaves" \
      shot_until 5 "$work/left.png" same_in "$f.child5.rect" "$work/left.png" "$work/after-keys.png"

    wine "$msaa_probe_exe" 2>/dev/null | tr -d '\r' >"$msaa_file"
    check "a screen reader reads the window as Tesvani" equals "$(msaa_value "$f.name")" "Tesvani"
    check "and the heading's caption without its access-key mark" equals "$(msaa_value "$f.child0.name")" \
      "売上 Menu"
    check "and each button's caption without its mark" \
      equals "$(msaa_value "$f.child1.name") $(msaa_value "$f.child2.name")" "売上台帳 Vacant"
    check "and each button's number as its description, said after the caption" \
      equals "$(msaa_value "$f.child1.description") $(msaa_value "$f.child10.description")" "ボタン 1 ボタン 10"

    xdotool key v
    check "a marked letter alone presses its button" wait_until 10 box_shown
    xdotool key Return
    check "which then holds the focus" wait_until 10 focus_is "&Vacant"
    wait_until 10 box_gone
    xdotool key alt+o
    check "Alt and a marked letter press its button" wait_until 10 box_shown
    xdotool key Return
    check "which then holds the focus" wait_until 10 focus_is "&Other"
    check "no access key handed anything to the shell" no_requests
    stop_launcher
  fi
}

# --- the arrows and Escape ---------------------------------------------------------
scenario_arrows() {
  if start_launcher arrows "$menu"; then
    xdotool key Down
    check "Down moves the focus to the next button" wait_until 5 focus_is "在庫一覧"
    xdotool key Right
    check "Right too" wait_until 5 focus_is "&Gamma"
    xdotool key Up Left
    check "Up and Left move it back" wait_until 5 focus_is "売上台帳"
    xdotool key Up
    check "Up on the first button goes round to the last" wait_until 5 focus_is "Button10"
    xdotool key Down
    check "Down on the last goes round to the first" wait_until 5 focus_is "売上台帳"
    # Down after Escape: once the focus has moved on, Escape has been handled.
    xdotool key Escape Down
    wait_until 5 focus_is "在庫一覧"
    check "Escape, with no cancel button, leaves the launcher open" launcher_running
    check "shows no box and keeps the focus" bash -c '[[ -z "$0" && "$1" == "$2" ]]' \
      "$(box)" "$(value "$(form).focus")" "在庫一覧"
    xdotool key Up
    wait_until 5 focus_is "売上台帳"
    xdotool key Return
    check "Enter on the vacant entry shows its box" wait_until 10 box_shown
    xdotool key Escape
    check "Escape closes the box and the launcher stays" wait_until 10 box_gone
    check "no key handed anything to the shell" no_requests
    stop_launcher
  fi
}

# --- paths at the limits of the Windows buffers -------------------------------------
scenario_long_paths() {
  cp932_length() { printf '%s' "$1" | cp932 | wc -c; }
  # long_folder BASE BYTES: folders under BASE named with 表, whose second byte
  # in code page 932 is "\", so that BASE's Windows path and theirs, each with
  # a "\" after it, take BYTES bytes in code page 932; prints the deepest.
  long_folder() {
    local folder=$1 left length name
    left=$(($2 - $(cp932_length "$(windows_path "$1")\\")))
    while ((left > 0)); do
      length=$((left > 151 ? 150 : left - 1))
      ((left - length - 1 == 1)) && length=$((length - 1))
      name=$( ((length % 2)) && printf a; printf '表%.0s' $(seq 1 $((length / 2))))
      folder=$folder/$name
      left=$((left - length - 1))
    done
    mkdir -p "$folder"
    echo "$folder"
  }
  # A file named by a value of 249 bytes, the longest the press's 250-byte
  # buffer delivers whole; the same with one byte more arrives cut to it.
  long_file_folder=$(long_folder "$data/long" $((249 - 9)))
  : >"$long_file_folder/f.tsvtest"
  long_file=$(windows_path "$long_file_folder/f.tsvtest")
  check "the file's Windows path is 249 bytes" equals "$(cp932_length "$long_file")" 249
  limits_menu="[Form]
  Title=長いパス
  [DBFile]
  1=$long_file
  2=${long_file}x"
  # The program's own path at 259 bytes fills GetModuleFileNameA's MAX_PATH
  # buffer with its NUL; at 260 and 300 the first buffer cuts it (at 300 into
  # the folder's name, where a cut path would name another settings file) and
  # a larger one is asked for.
  for length in 259 260 300; do
    folder=$(long_folder "$work/exe-$length" $((length - 11)))
    check "the program's Windows path is $length bytes" \
      equals "$(cp932_length "$(windows_path "$folder/tesvani.exe")")" "$length"
    for button in 1 2; do
      if start_launcher "${folder#"$work"/}" "$limits_menu"; then
        check "at $length bytes the settings file beside it is read" \
          equals "$(value "$(form).child0.text")" "長いパス"
        click "$(form).child$button.rect"
        if ((button == 1)); then
          check "a value of 249 bytes reaches the shell whole" wait_until 15 requests_are "$long_file"
        else
          check "a value of 250 bytes reaches it cut to 249" wait_until 15 requests_are "$long_file"
        fi
        stop_launcher
      else
        check "the launcher starts from a path of $length bytes" false
      fi
    done
  done
}

# --- the close box's key ---------------------------------------------------------
scenario_close() {
  if start_launcher close "$menu"; then
    xdotool key alt+F4
    check "Alt+F4 ends the launcher" wait_until 15 launcher_ended
    check "closing opens nothing" no_requests
    stop_launcher
  fi
}

# --- another DPI ------------------------------------------------------------------
scenario_dpi() {
  local heading=
  if start_launcher dpi-96 "$menu"; then
    heading=$(client_bounds child0)
    stop_launcher
  fi
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
  wineserver -k
  if start_launcher dpi "$menu"; then
    f=$(form)
    client=$(value "$f.client")
    check "the client area scales to 444x629" equals "$(rect_field "$client" 3)x$(rect_field "$client" 4)" \
      "444x629"
    check "Button10 scales with it" equals "$(value "$f.child10.rect" | cut -d, -f3,4)" "398,48"
    # The heading of the run at 96 DPI, in a font half as large again: its
    # left edge and top scale, and its size follows its text, which grows by
    # about as much (text does not scale exactly: 447x18 became 635x28 here).
    about_half_as_large_again() {  # about_half_as_large_again W,H W,H: by 1.25 to 1.75
      local w=${1%,*} h=${1#*,} scaled_w=${2%,*} scaled_h=${2#*,}
      ((w > 0 && h > 0 && 4 * scaled_w >= 5 * w && 4 * scaled_w <= 7 * w &&
        4 * scaled_h >= 5 * h && 4 * scaled_h <= 7 * h)) ||
        { echo "  $1 at 96 DPI, $2 at 144" >&2; return 1; }
    }
    heading_at_144=$(client_bounds child0)
    check "the heading's left edge and top scale to 84,12" equals "${heading_at_144%,*,*}" "84,12"
    check "the heading's size follows its text, about half as large again as at 96 DPI" \
      about_half_as_large_again "${heading#*,*,}" "${heading_at_144#*,*,}"
    check "the scaled window is centred" centred_on_screen "$f"
    stop_launcher
  fi
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
  wineserver -k
}

declare -F "scenario_$scenario" >/dev/null || { echo "no scenario $scenario" >&2; exit 2; }
"scenario_$scenario"
report "end to end: $scenario"
