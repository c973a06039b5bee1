# Shared by the playthrough scenarios, sourced by each: an X server of the scenario's own,
# the game started in a fresh working folder, real keys and mouse through xdotool, and
# probes of screenshots and save files. Every screenshot a scenario looks at is kept,
# numbered, in its shots folder; when a scenario fails the folder also gets the game's log
# and Save folder, and the log shows the game's threads and their stacks.
#
# Nothing here waits with a clock of its own: every wait is for the window, the pixels, a
# file or the game's exit, and a game that ends early is reported at once. ctest's time-out
# is the only limit; a minute before it the scenario fails with what it was waiting for.
# Every process a scenario starts leads a process group of its own, ended with the scenario.
#
# A scenario script is called as SCRIPT GAME TOOLS MEDIA SHOTS, where TOOLS is the folder
# of shot_probe, window_shot, xim_probe, course_readings, scene_pages and replay_check, MEDIA holds the
# generated pictures and SHOTS receives the screenshots; it starts with
#   source "$(dirname "$0")/lib.sh"; e2e_begin "$@"
set -uo pipefail
# A session bus of the scenario's own; in_group, end_group, print_stacks, start_xvfb.
# shellcheck source=tests/desktop_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../desktop_session.sh"

skip=77
waiting_for=""
xvfb_pid=""
game_pid=""
wm_pid=""
watchdog_pid=""
ime_pid=""
window=""
window_width=1024
window_height=768
display=""
shot=""
shot_number=0

e2e_begin() {
  [ $# -eq 4 ] || { echo "usage: $0 GAME TOOLS MEDIA SHOTS"; exit 2; }
  probe="$(realpath "$2/shot_probe")"
  grabber="$(realpath "$2/window_shot")"
  readings="$(realpath "$2/course_readings")"
  xim_probe="$(realpath "$2/xim_probe")"
  scene_pages="$(realpath "$2/scene_pages")"
  replay_check="$(realpath "$2/replay_check")"
  media="$(realpath "$3")"
  e2e_prepare "$1" "$4"
  [ -f "$media/PNG_50.png" ] || fail "no generated media in $media"
  sheet="$(reference PNG_50.png)"
}

# e2e_prepare GAME SHOTS: the part of e2e_begin that needs none of the tools: a fresh
# working folder, the traps that end everything started, and the display.
e2e_prepare() {
  game="$(realpath "$1")"
  shots="$2"
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Xvfb is not installed: skipping (scripts/setup installs it)"
    exit $skip
  fi
  local tool
  for tool in xdotool xwininfo; do
    command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool (scripts/setup installs it)"; exit 1; }
  done
  rm -rf "$shots"
  mkdir -p "$shots"
  shots="$(realpath "$shots")"
  work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-e2e-XXXXXX")"
  play="$work/play"
  mkdir -p "$play/Save"
  trap 'e2e_cleanup' EXIT
  trap 'fail "stopped by a signal, while waiting for ${waiting_for:-nothing}"' TERM INT HUP
  trap 'fail "the time-out of ctest is near: still waiting for ${waiting_for:-nothing}"' USR1
  watch_time_out
  start_display
}

# Everything this scenario started, each with whatever it forked: a game still running
# (the scenario failed) is killed, the rest asked to end.
e2e_cleanup() {
  trap '' TERM INT HUP USR1
  end_group "$watchdog_pid" KILL
  end_group "$game_pid" KILL
  end_group "$wm_pid"
  end_group "$ime_pid"
  end_group "$xvfb_pid"
  rm -rf "$work"
}

# A display of our own (start_xvfb).
start_display() {
  start_xvfb "$work/xvfb.log" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  display="${DISPLAY#:}"
}

# start_window_manager: openbox on this display, as a desktop has one. Without a window
# manager nothing answers a window's request to go full screen.
start_window_manager() {
  command -v openbox >/dev/null 2>&1 || fail "openbox is missing (scripts/setup installs it)"
  in_group env HOME="$work" openbox --sm-disable >"$work/wm.log" 2>&1
  wm_pid=$!
  waiting_for="openbox"
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    kill -0 "$wm_pid" 2>/dev/null || fail "openbox ended as it started: $(cat "$work/wm.log")"
    sleep 0.1
  done
}

stop_window_manager() {
  end_group "$wm_pid"
  wm_pid=""
  xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null
}

# start_input_method: ibus with the Anthy engine on this display and the scenario's session
# bus, taking keys through XIM as a Japanese desktop does; sets ime_env, the variables a
# program started afterwards needs to use it. The engine is written in Python and needs
# the system's own interpreter, whatever else is first on the PATH.
start_input_method() {
  local tool
  for tool in ibus-daemon ibus; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (scripts/setup installs ibus and ibus-anthy)"
  done
  [ -f /usr/share/ibus/component/anthy.xml ] || fail "ibus-anthy is missing (scripts/setup installs it)"
  mkdir -p "$work/home"
  ime_env=(HOME="$work/home" PATH=/usr/bin:/bin)
  in_group env "${ime_env[@]}" ibus-daemon --xim --panel=disable --replace >"$work/ibus.log" 2>&1
  ime_pid=$!
  waiting_for="ibus with Anthy"
  while true; do
    env "${ime_env[@]}" ibus engine anthy >/dev/null 2>&1
    [ "$(env "${ime_env[@]}" ibus engine 2>/dev/null)" = anthy ] &&
      xprop -root XIM_SERVERS 2>/dev/null | grep -q '@server=ibus' && return 0
    kill -0 "$ime_pid" 2>/dev/null || fail "ibus ended as it started: $(cat "$work/ibus.log")"
    sleep 0.2
  done
}

# input_method_composes: an ordinary XIM program in this session, with the input method
# switched on by the key a Japanese keyboard has for it, receives "か" for k, a, Return.
input_method_composes() {
  in_group env "${ime_env[@]}" XMODIFIERS=@im=ibus LC_ALL=C.UTF-8 "$xim_probe" >"$work/xim.out" 2>&1
  local probe_pid=$! probe_window="" result=1
  waiting_for="the XIM probe's window"
  while [ -z "$probe_window" ] || ! grep -q ready "$work/xim.out"; do
    kill -0 "$probe_pid" 2>/dev/null || break
    sleep 0.1
    probe_window="$(xdotool search --onlyvisible --name '^xim-probe$' 2>/dev/null | head -n 1)"
  done
  if [ -n "$probe_window" ] && xdotool windowfocus --sync "$probe_window"; then
    xdotool key --delay 150 Zenkaku_Hankaku k a Return
    # Composed, the three keys give one line, か; else the letters come as they are.
    waiting_for="the XIM probe's text"
    until grep -qvx ready "$work/xim.out"; do
      kill -0 "$probe_pid" 2>/dev/null || break
      sleep 0.1
    done
    grep -qx 'か' "$work/xim.out" && result=0
  fi
  end_group "$probe_pid" KILL
  [ "$result" -eq 0 ] || echo "the XIM program received: $(tr '\n' ' ' <"$work/xim.out")"
  return "$result"
}

# fail MESSAGE: the scenario ends here, with the last screenshot, the game's log and Save
# folder in the shots folder and, while the game still runs, every thread's stack of it.
fail() {
  trap '' TERM INT HUP USR1
  echo "FAIL: $*"
  if [ -n "$shot" ] && [ -f "$shot" ] && [ -n "${probe:-}" ]; then keep failed; fi
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    echo "The game's threads (process group $game_pid):"
    print_stacks "$game_pid" | tee "$shots/game-stacks.txt"
  fi
  if [ -s "$work/game.log" ]; then
    echo "The game's log, its end:"
    tail -n 30 "$work/game.log"
  fi
  cp "$work/game.log" "$shots/" 2>/dev/null
  cp -r "$play/Save" "$shots/Save" 2>/dev/null
  echo "screenshots, log and Save folder: $shots"
  exit 1
}

pass() {
  echo "PASS: $*"
  exit 0
}

# launch_game [VARIABLE=VALUE...]: the game in the working folder, on this display, as a
# process group of its own; sets game_pid.
launch_game() {
  (cd "$play" && exec setsid env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$@" "$game") >>"$work/game.log" 2>&1 &
  game_pid=$!
}

# start_game [VARIABLE=VALUE...]: the game started, with its window found and focused. Extra
# variables go into the game's environment. However long the window takes (a sanitizer
# build on a busy machine takes many seconds), it is waited for; a game that ends first is
# reported at once.
start_game() {
  local status retried=0
  launch_game "$@"
  window=""
  waiting_for="the game's window"
  while true; do
    window="$(xdotool search --onlyvisible --name '^Velmora Ver1\.00$' 2>/dev/null | head -n 1)"
    [ -n "$window" ] && break
    if ! kill -0 "$game_pid" 2>/dev/null; then
      wait "$game_pid"
      status=$?
      game_pid=""
      # Xvfb now and then refuses a client right after another one went away; the game then
      # cannot start its platform (exit code 255). Once is the display's doing, twice is ours.
      if [ "$status" -eq 255 ] && [ "$retried" -eq 0 ]; then
        retried=1
        echo "note: the game could not open the display; starting it once more"
        launch_game "$@"
        continue
      fi
      fail "the game ended with exit code $status before its window appeared: $(cat "$work/xvfb.log")"
    fi
    sleep 0.1
  done
  xdotool windowfocus --sync "$window" || fail "could not focus the window"
  read -r window_width window_height < <(client_size)
}

# client_size: width and height of the window's client area as the X server has it.
client_size() {
  xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}'
}

# client_corner: where the window's client area starts on the screen.
client_corner() {
  xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4} END {print x, y}'
}

# wait_end: waits for the game to end, however long it takes; exit_status is its exit code.
wait_end() {
  waiting_for="the game's exit"
  wait "$game_pid"
  exit_status=$?
  # A signal to this script (ctest's time-out near) interrupts the wait with a status above
  # 128 and runs its trap, which fails the scenario; the game is then still there.
  game_pid=""
}

# wait_exit: the game must end by itself, with exit code 0.
wait_exit() {
  wait_end
  [ "$exit_status" -eq 0 ] || fail "the game ended with exit code $exit_status"
}

# end_game: Escape, as a player leaves, then the game must be gone with exit code 0.
end_game() {
  xdotool keydown --window "$window" Escape 2>/dev/null
  sleep 0.1
  release Escape
  wait_exit
}

# release KEY: lets KEY go. A key that ends the game takes the window away before it is
# released; the display, which never resets, would then hold it down into the next game.
release() {
  xdotool keyup --window "$window" "$1" 2>/dev/null || xdotool keyup "$1" 2>/dev/null || true
}

game_running() { kill -0 "$game_pid" 2>/dev/null; }

# --- input -------------------------------------------------------------------------------
# A key held as a person holds it: the game samples keys once a frame, so a press and
# release within one frame would never be seen, and two presses too close together would
# look like one held key. Frames are 15 ms, but much longer on a busy machine.
press() {
  local key
  for key in "$@"; do
    # One xdotool run for both edges: on a busy machine starting a second process can take
    # long enough for the game to take a held key and repeat it.
    if ! xdotool keydown --window "$window" "$key" sleep 0.15 keyup --window "$window" "$key" \
      2>"$work/xdotool.err"; then
      # A key that ends the game takes the window away before it is released.
      xwininfo -id "$window" >/dev/null 2>&1 && fail "could not press $key: $(cat "$work/xdotool.err")"
      release "$key"
    fi
    sleep 0.15
  done
}

# press_until NAME KEY COMMAND...: press KEY and wait for COMMAND to hold. The game keeps a
# press it has not yet looked at for its next frame, so however slow that frame is, one
# press is enough.
press_until() {
  local name="$1" key="$2"
  shift 2
  press "$key"
  wait_for "$name" "$@"
}

# type_text TEXT [DELAY_MS]: real key strokes, one character at a time.
type_text() {
  xdotool type --window "$window" --delay "${2:-60}" "$1" || fail "could not type $1"
}

# miss_for READING: a letter no spelling of the reading's next kana starts with (a vowel
# starts only the vowel's own kana), for a deliberate miss.
miss_for() { if [ "${1:0:1}" = E ]; then echo O; else echo E; fi; }

# type_focused TEXT [DELAY_MS]: the same through the X server's input path, to whatever
# window has the focus, as a keyboard does (input methods see only these).
type_focused() {
  xdotool type --delay "${2:-60}" "$1" || fail "could not type $1"
}

# point X Y: the pointer over drawing-surface pixel X, Y, wherever the window shows it (a
# window of another size, or full screen, shows the surface scaled and centred).
point() {
  local at
  at="$(awk -v x="$1" -v y="$2" -v w="$window_width" -v h="$window_height" 'BEGIN {
    s = w / 1024; if (h / 768 < s) s = h / 768
    printf "%d %d", (w - 1024 * s) / 2 + (x + 0.5) * s, (h - 768 * s) / 2 + (y + 0.5) * s }')"
  xdotool mousemove --window "$window" $at || fail "could not move the pointer"
  sleep 0.1
}

# click X Y [BUTTON]: a press held for a few frames, at surface pixel X, Y.
click() {
  point "$1" "$2"
  xdotool mousedown "${3:-1}" sleep 0.08 mouseup "${3:-1}" || fail "could not click"
  sleep 0.06
}

# wheel up|down: one notch, away from the player or toward.
wheel() {
  local button=5
  [ "$1" = up ] && button=4
  xdotool click "$button" || fail "could not turn the wheel"
  sleep 0.12
}

# press_keys KEYS...: key codes (with shift+) sent through the X server to the focused
# window, as a keyboard sends them, so an input method sees them first.
press_keys() { xdotool key --delay 60 "$@" || fail "could not press $*"; }

# --- screenshots -------------------------------------------------------------------------
# snap: the window as it is now into $shot.
snap() {
  shot="$work/now.ppm"
  "$grabber" "$window" "$shot" 2>/dev/null
}

# keep NAME: the last snap, numbered, into the shots folder as a PNG.
keep() {
  shot_number=$((shot_number + 1))
  "$probe" convert "$shot" "$(printf '%s/%02d-%s.png' "$shots" "$shot_number" "$1")"
}

# reference FILE: a generated picture or the tile sheet, once turned into a PPM that is
# quick to read again and again.
reference() {
  local copy="$work/${1%.png}.ppm"
  [ -f "$copy" ] || "$probe" convert "$media/$1" "$copy" || fail "cannot read $media/$1"
  echo "$copy"
}

# wait_for NAME COMMAND...: snap until COMMAND holds for the snap, then keep it. A game
# that ends meanwhile fails the scenario at once.
wait_for() {
  local name="$1"
  shift
  # A number here is a time limit of the scenario's own, which the waits no longer take: it
  # would be run as the probe and never succeed.
  [[ "${1:-}" =~ ^[0-9]+$ ]] && fail "wait_for $name: a time limit ($1) where the probe belongs"
  waiting_for="$name ($*)"
  while true; do
    if snap && "$@" >/dev/null 2>&1; then
      keep "$name"
      return 0
    fi
    game_running || fail "the game ended while waiting for $name"
    sleep 0.1
  done
}

# wait_until NAME COMMAND...: the same for what is not on the screen (a file written).
wait_until() {
  local name="$1"
  shift
  waiting_for="$name ($*)"
  until "$@" >/dev/null 2>&1; do
    game_running || fail "the game ended while waiting for $name"
    sleep 0.1
  done
}

# check NAME COMMAND...: the current screen must hold COMMAND now.
check() {
  local name="$1"
  shift
  snap || fail "could not take a screenshot for $name"
  keep "$name"
  "$@" >"$work/probe.out" 2>&1 || fail "$name: $* does not hold ($(cat "$work/probe.out"))"
}

# --- probes of $shot ---------------------------------------------------------------------
pixel() { "$probe" pixel "$shot" "$1" "$2"; }
white_at() { "$probe" white-at "$shot" "$@"; }
white_count() { "$probe" white "$shot" "$@"; }
red_count() { "$probe" red "$shot" "$@"; }
# The practice's focus rows, up to five: each kana in red at x 344, beside its difficulty
# menu before the play and alone on its results, the rows from the first on with no gap;
# kana_named N wants exactly N of them.
kana_named() {
  local want=${1:-0} k named=0 gap=0
  for k in 0 1 2 3 4; do
    if [ "$(red_count 344 $((388 + 32 * k)) 48 24)" -gt 20 ]; then
      [ "$gap" -eq 0 ] || return 1
      named=$((named + 1))
    else
      gap=1
    fi
  done
  [ "$named" -gt 0 ] && { [ "$want" -eq 0 ] || [ "$named" -eq "$want" ]; }
}
practice_menu_on() { kana_named && difficulty_menu_on 0; }
practice_results_on() { kana_named && ! difficulty_menu_on 0 && ! pause_banner; }
# The pause dialog with its marker at x.
dialog_open() { pause_banner && marker_at "$1" 400; }
brightness() { "$probe" mean "$shot" "$@"; }

# The focus marker: a white triangle over the first 22 pixels of a button whose top-left
# corner is X1, Y1.
marker_at() {
  white_at "$(($1 + 2)),$(($2 + 15))" "$(($1 + 12)),$(($2 + 15))" "$(($1 + 2)),$(($2 + 5))" \
    "$(($1 + 2)),$(($2 + 25))"
}
no_marker_at() { ! white_at "$(($1 + 2)),$(($2 + 15))" "$(($1 + 12)),$(($2 + 15))"; }

# The title menu's marker on row ROW (0 NEW GAME ... 4 own texts, 5 practice, 6 QUIT) and on
# no other.
title_marker_on() {
  local row
  for row in 0 1 2 3 4 5 6; do
    if [ "$row" -eq "$1" ]; then marker_at 724 $((515 + 35 * row)) || return 1
    else no_marker_at 724 $((515 + 35 * row)) || return 1; fi
  done
}

# shows_picture ID: a patch right of the middle, free of menus and texts on every screen
# used here, matches the generated full-screen picture CG_ID.
shows_picture() { "$probe" same "$shot" 960 40 56 40 "$(reference "CG_$1.png")"; }

banner() { "$probe" banner "$shot" "$sheet" "$@"; }
clear_banner() { banner 128 18 240; }
perfect_banner() { banner 224 12 320; }
game_over_banner() { banner 32 13 304; }
pause_banner() { banner 45 8 384 veil; }
counter_shows() { "$probe" counter "$shot" "$sheet" "$1" "$2"; }
seconds_at() { "$probe" seconds "$shot" "$sheet" "$1" "$2" "$3"; }

# retries_shown N: N red balls at y 521 and no ball after them.
retries_shown() {
  local i
  for i in 0 1 2; do
    if [ "$i" -lt "$1" ]; then "$probe" tiles "$shot" "$sheet" "14@$((12 + 32 * i)),521" || return 1
    else ! "$probe" tiles "$shot" "$sheet" "14@$((12 + 32 * i)),521" || return 1; fi
  done
}

# --- the save files ----------------------------------------------------------------------
file_size() { stat -c %s "$play/Save/$1" 2>/dev/null || echo 0; }
# Records: 100 little-endian doubles, marks at stage x 4 + difficulty, times from 50.
record_mark() { od -An -tf8 -j $((8 * ($1 * 4 + $2))) -N8 "$play/Save/Save.Dat" | tr -d ' '; }
record_time() { od -An -tf8 -j $((8 * (50 + $1))) -N8 "$play/Save/Save.Dat" | tr -d ' '; }
# Unlock flags and settings: little-endian int32 words.
flag_word() { od -An -td4 -j $((4 * $1)) -N4 "$play/Save/CG.dat" | tr -d ' '; }
option_word() { od -An -td4 -j $((4 * $1)) -N4 "$play/Save/Option.Dat" | tr -d ' '; }
# Scores: 104-byte records at stage x 4 + difficulty; the best first, the play count at 16.
score_best() { od -An -tf8 -j $((104 * ($1 * 4 + $2))) -N8 "$play/Save/Scores.Dat" | tr -d ' '; }
score_plays() { od -An -td4 -j $((104 * ($1 * 4 + $2) + 16)) -N4 "$play/Save/Scores.Dat" | tr -d ' '; }

# Typing preferences: little-endian int32 words, the input method first (2 for kana).
typing_word() { od -An -td4 -j $((4 * $1)) -N4 "$play/Save/Typing.Dat" | tr -d ' '; }
kana_saved() { [ "$(file_size Typing.Dat)" -eq 1024 ] && [ "$(typing_word 0)" = 2 ]; }
# A player's texts: Texts.Dat's records from 16, each method's 104-byte score record with
# the best first, the accuracy at 8 and the play count at 16 (0 romaji, 1 kana).
text_best() { od -An -tf8 -j $((16 + 104 * $1)) -N8 "$play/Save/Texts.Dat" | tr -d ' '; }
text_accuracy() { od -An -tf8 -j $((24 + 104 * $1)) -N8 "$play/Save/Texts.Dat" | tr -d ' '; }
text_plays() { od -An -td4 -j $((32 + 104 * $1)) -N4 "$play/Save/Texts.Dat" | tr -d ' '; }

# write_records 'PERL LIST' 'PERL LIST': marks then times, into a fresh Save.Dat.
write_records() {
  perl -e 'my @r = (0) x 100; my @m = eval $ARGV[0]; my @t = eval $ARGV[1];
           $r[$_] = $m[$_] for 0 .. $#m; $r[50 + $_] = $t[$_] for 0 .. $#t;
           print pack("d<100", @r);' "$1" "$2" >"$play/Save/Save.Dat"
}

# write_options SIZE TEXT MUSIC VOICE AUTO DELAY VOLUME: a fresh Option.Dat.
write_options() {
  perl -e 'print pack("l<20", @ARGV[0 .. 6], 1, (0) x 12)' "$@" >"$play/Save/Option.Dat"
}

# The opening skipped with Space once its picture shows, and the title menu reached. Space
# does nothing on the title menu, so a press that comes after the opening has ended by
# itself is harmless.
opening_or_title() { shows_picture 111 || shows_picture 112; }
skip_to_title() {
  wait_for opening opening_or_title
  shows_picture 111 >/dev/null && press space
  wait_for title title_marker_on "${1:-1}"
}

# new_game_at_easy LINES: from a game just started to the first stage at EASY, its counter
# at 0 of LINES.
new_game_at_easy() {
  skip_to_title
  press_until title-marker-on-new-game Up title_marker_on 0
  press_until stage-select z stage_menu_on 0
  press_until difficulty-menu z difficulty_menu_on 0
  press_until typing-screen z counter_shows 0 "$1"
}

# The settings screen with its marker at (x, y).
settings_on() { [ "$(brightness 850 300 170 400)" -eq 0 ] && marker_at "$1" "$2"; }

# choose_kana_input: from the title with its marker on the gallery (row 2), 「かな入力」,
# third in the settings' input row, chosen by key and written, and back to the title.
choose_kana_input() {
  press_until title-on-option Down title_marker_on 3
  press_until settings-screen z settings_on 0 0
  press_until on-smallest-window Down settings_on 0 135
  press_until on-louder Down settings_on 0 240
  press_until on-free-romaji Down settings_on 0 345
  press_until on-strict-romaji Right settings_on 205 345
  press_until on-kana-input Right settings_on 410 345
  press z
  wait_for kana-written kana_saved
  click 75 15
  wait_for title-after-settings title_marker_on 3
}

# --- じぶんの文章 ------------------------------------------------------------------------
# The own-texts menu's marker (最初から, 続きから, 読みを確認・修正, 戻る from y 352, in a
# panel 312 pixels wide), and the difficulty menu's (262 wide).
text_menu_on() { marker_at 32 $((352 + 35 * ${1:-0})) && white_at 336,420; }
difficulty_on() { marker_at 32 352 && white_at 286,420 && ! white_at 336,420; }

need_xclip() {
  command -v xclip >/dev/null || { echo "skipped: xclip is missing (scripts/setup installs it)"; exit 77; }
}

# paste_from_clipboard FILE: FILE put on the X clipboard and pasted with Ctrl+V on the list,
# which copies it into Texts/paste.txt at once. xclip stays in the foreground (-quiet) to
# answer the game's request, and is ended after.
paste_from_clipboard() {
  xclip -quiet -selection clipboard -t UTF8_STRING -i "$1" >"$work/xclip.log" 2>&1 &
  local xclip_pid=$!
  sleep 0.3
  press ctrl+v
  wait_until pasted test -s "$play/Texts/paste.txt"
  kill "$xclip_pid" 2>/dev/null
  cmp -s "$play/Texts/paste.txt" "$1" || fail "Texts/paste.txt is not the pasted text"
}

# back_to_text_menu: Space past the clear and the PERFECT banner, when there is one, until
# the text's menu is back.
back_to_text_menu() {
  until snap && text_menu_on 0; do
    game_running || fail "the game ended after the clear"
    press space
    sleep 0.3
  done
  keep menu-after-play
}

# type_lines DELAY_MS LINE...: the course's lines typed one after the other, each waited for
# on the counter but the last, whose end is the clear the caller waits for.
type_lines() {
  local delay=$1
  shift
  local lines=("$@")
  local count=${#lines[@]} i
  for ((i = 0; i < count; i++)); do
    type_text "${lines[i]}" "$delay"
    if [ "$i" -lt $((count - 1)) ]; then
      wait_for "line-$((i + 1))-done" counter_shows $((i + 1)) "$count"
    fi
  done
}

# The stage menu with its marker on stage S (0 when not given), the difficulty menu not
# over it.
stage_menu_on() { marker_at 32 $((352 + 35 * ${1:-0})) && ! difficulty_menu_on; }
# The difficulty menu, whose panel is opaque black where the stage menu shows the picture
# through, with its marker on difficulty D.
difficulty_menu_on() { [ "$(brightness 204 390 24 20)" -eq 0 ] && marker_at 32 $((352 + 35 * ${1:-0})); }

# The gallery with its marker on the button whose top-left corner is X1, Y1.
gallery_on() { shows_picture 113 && marker_at "$@"; }
# Event entry K: an unlocked entry shows its label in opaque white; a locked one shows
# "？？？？" half transparent, without any white.
entry_unlocked() { [ "$(white_count 74 $((118 + 35 * $1)) 330 24)" -gt 100 ]; }
entry_locked() { [ "$(white_count 74 $((118 + 35 * $1)) 330 24)" -eq 0 ]; }
# entries_unlocked K...: these entries unlocked, the other of the nine locked.
entries_unlocked() {
  local k
  for k in 0 1 2 3 4 5 6 7 8; do
    if [[ " $* " == *" $k "* ]]; then entry_unlocked "$k" || return 1
    else entry_locked "$k" || return 1; fi
  done
}

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Each of the five title entries shows its white label inside the title panel.
title_labels_shown() {
  local row
  for row in 0 1 2 3 4; do
    [ "$(white_count 740 $((553 + 35 * row)) 220 24)" -gt 20 ] || return 1
  done
}
