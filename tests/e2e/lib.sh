# Shared by the playthrough scenarios, sourced by each: an X server of the scenario's own,
# the game started in a fresh working folder, real keys and mouse through xdotool, and
# probes of screenshots and save files. Every screenshot a scenario looks at is kept,
# numbered, in its shots folder; when a scenario fails the folder also gets the game's log
# and Save folder.
#
# A scenario script is called as SCRIPT GAME TOOLS MEDIA SHOTS, where TOOLS is the folder
# of shot_probe, window_shot, xim_probe, course_readings and scene_pages, MEDIA holds the
# generated pictures and SHOTS receives the screenshots; it starts with
#   source "$(dirname "$0")/lib.sh"; e2e_begin "$@"
set -uo pipefail

skip=77
xvfb_pid=""
game_pid=""
wm_pid=""
bus_pid=""
ime_pid=""
window=""
window_width=1024
window_height=768
display=""
shot=""
shot_number=0

e2e_begin() {
  [ $# -eq 4 ] || { echo "usage: $0 GAME TOOLS MEDIA SHOTS"; exit 2; }
  game="$(realpath "$1")"
  probe="$(realpath "$2/shot_probe")"
  grabber="$(realpath "$2/window_shot")"
  readings="$(realpath "$2/course_readings")"
  xim_probe="$(realpath "$2/xim_probe")"
  scene_pages="$(realpath "$2/scene_pages")"
  media="$(realpath "$3")"
  shots="$4"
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
  [ -f "$media/PNG_50.png" ] || { echo "no generated media in $media"; exit 1; }
  sheet="$(reference PNG_50.png)"
  start_display
}

e2e_cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$ime_pid" ] && kill "$ime_pid" 2>/dev/null
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}

# A display of our own, 1280 x 1024 so that the largest window and full screen fit; Xvfb
# picks a free number and tells it through a descriptor. Without -noreset it resets when
# its last client leaves and refuses the next one for a moment.
start_display() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    display="$(tr -dc 0-9 <"$work/display")"
    [ -n "$display" ] && break
    sleep 0.1
  done
  [ -n "$display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$display"
}

# start_window_manager: openbox on this display, as a desktop has one. Without a window
# manager nothing answers a window's request to go full screen.
start_window_manager() {
  command -v openbox >/dev/null 2>&1 || fail "openbox is missing (scripts/setup installs it)"
  HOME="$work" openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm_pid=$!
  local _
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not start: $(cat "$work/wm.log")"
}

stop_window_manager() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  wait "$wm_pid" 2>/dev/null
  wm_pid=""
  xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null
}

# start_input_method: a session bus and ibus with the Anthy engine on this display, taking
# keys through XIM as a Japanese desktop does; prints the variables a program started
# afterwards needs to use it. The engine is written in Python and needs the system's own
# interpreter, whatever else is first on the PATH.
start_input_method() {
  local tool address _
  for tool in dbus-daemon ibus-daemon ibus; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (scripts/setup installs ibus and ibus-anthy)"
  done
  [ -f /usr/share/ibus/component/anthy.xml ] || fail "ibus-anthy is missing (scripts/setup installs it)"
  mkdir -p "$work/home"
  address="$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$work/bus.pid")" ||
    fail "no session bus"
  bus_pid="$(cat "$work/bus.pid")"
  ime_env=(HOME="$work/home" PATH=/usr/bin:/bin DBUS_SESSION_BUS_ADDRESS="$address")
  env "${ime_env[@]}" ibus-daemon --xim --panel=disable --replace >"$work/ibus.log" 2>&1 &
  ime_pid=$!
  for _ in $(seq 100); do
    env "${ime_env[@]}" ibus engine anthy >/dev/null 2>&1
    [ "$(env "${ime_env[@]}" ibus engine 2>/dev/null)" = anthy ] &&
      xprop -root XIM_SERVERS 2>/dev/null | grep -q '@server=ibus' && return 0
    sleep 0.2
  done
  fail "ibus with Anthy did not start: $(cat "$work/ibus.log")"
}

# input_method_composes: an ordinary XIM program in this session, with the input method
# switched on by the key a Japanese keyboard has for it, receives "か" for k, a, Return.
input_method_composes() {
  env "${ime_env[@]}" XMODIFIERS=@im=ibus LC_ALL=C.UTF-8 "$xim_probe" >"$work/xim.out" 2>&1 &
  local probe_pid=$! probe_window="" _ result=1
  for _ in $(seq 50); do
    probe_window="$(xdotool search --onlyvisible --name '^xim-probe$' 2>/dev/null | head -n 1)"
    [ -n "$probe_window" ] && grep -q ready "$work/xim.out" && break
    sleep 0.1
  done
  if [ -n "$probe_window" ] && xdotool windowfocus --sync "$probe_window"; then
    xdotool key --delay 150 Zenkaku_Hankaku k a Return
    for _ in $(seq 50); do
      grep -qx 'か' "$work/xim.out" && { result=0; break; }
      sleep 0.1
    done
  fi
  kill "$probe_pid" 2>/dev/null
  wait "$probe_pid" 2>/dev/null
  [ "$result" -eq 0 ] || echo "the XIM program received: $(tr '\n' ' ' <"$work/xim.out")"
  return "$result"
}

fail() {
  echo "FAIL: $*"
  if [ -n "$shot" ] && [ -f "$shot" ]; then keep failed; fi
  cp "$work/game.log" "$shots/" 2>/dev/null
  cp -r "$play/Save" "$shots/Save" 2>/dev/null
  echo "screenshots, log and Save folder: $shots"
  exit 1
}

pass() {
  echo "PASS: $*"
  exit 0
}

# start_game [VARIABLE=VALUE...]: the game in the working folder, on this display, with
# its window found and focused. Extra variables go into the game's environment.
start_game() {
  (cd "$play" && exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$@" "$game") >>"$work/game.log" 2>&1 &
  game_pid=$!
  window=""
  local _ retried=0
  # A minute at most: a sanitizer build on a busy machine takes many seconds to show its
  # window, and the wait ends the moment it does.
  for _ in $(seq 600); do
    window="$(xdotool search --onlyvisible --name '^Velmora Ver1\.00$' 2>/dev/null | head -n 1)"
    [ -n "$window" ] && break
    if ! kill -0 "$game_pid" 2>/dev/null; then
      wait "$game_pid"
      local status=$?
      game_pid=""
      # Xvfb now and then refuses a client right after another one went away; the game then
      # cannot start its platform (exit code 255). Once is the display's doing, twice is ours.
      if [ "$status" -eq 255 ] && [ "$retried" -eq 0 ]; then
        retried=1
        echo "note: the game could not open the display; starting it once more"
        sleep 0.5
        (cd "$play" && exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$@" "$game") >>"$work/game.log" 2>&1 &
        game_pid=$!
        continue
      fi
      fail "the game ended with exit code $status before its window appeared: $(cat "$work/game.log" "$work/xvfb.log")"
    fi
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window titled 'Velmora Ver1.00' appeared"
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

# wait_end [SECONDS]: waits for the game to end; exit_status is its exit code, or empty
# when it is still running.
wait_end() {
  local limit=$(( ${1:-10} * 10 )) _
  exit_status=""
  for _ in $(seq "$limit"); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      wait "$game_pid"
      exit_status=$?
      game_pid=""
      return
    fi
    sleep 0.1
  done
}

# wait_exit [SECONDS]: the game must end by itself, with exit code 0.
wait_exit() {
  local status
  wait_end "${1:-10}"
  status=$exit_status
  [ -n "$status" ] || fail "the game did not end"
  [ "$status" -eq 0 ] || fail "the game ended with exit code $status: $(tail -n 20 "$work/game.log")"
}

# end_game: Escape, as a player leaves, then the game must be gone with exit code 0.
end_game() {
  xdotool keydown --window "$window" Escape 2>/dev/null
  sleep 0.1
  release Escape
  wait_exit 10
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

# press_until NAME KEY COMMAND...: press KEY and wait for COMMAND to hold. A press the game
# did not see in time (a very slow frame) is repeated, at most twice, and said so.
press_until() {
  local name="$1" key="$2" try start
  shift 2
  for try in 1 2 3; do
    press "$key"
    start=$(now_ms)
    while [ $(($(now_ms) - start)) -lt 4000 ]; do
      if snap && "$@" >/dev/null 2>&1; then
        keep "$name"
        return 0
      fi
      game_running || fail "the game ended while waiting for $name"
      sleep 0.1
    done
    echo "note: $key did not lead to $name within 4 s; pressing it again"
  done
  fail "$key never led to $name: $* never held"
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

# --- screenshots -------------------------------------------------------------------------
# snap: the window as it is now into $shot.
snap() {
  shot="$work/now.ppm"
  timeout 10 "$grabber" "$window" "$shot" 2>/dev/null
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

# wait_for NAME SECONDS COMMAND...: snap until COMMAND holds for the snap, then keep it.
wait_for() {
  local name="$1" limit="$2" start
  shift 2
  start=$(date +%s%N)
  while true; do
    if snap && "$@" >/dev/null 2>&1; then
      keep "$name"
      return 0
    fi
    game_running || fail "the game ended while waiting for $name"
    [ $(( ($(date +%s%N) - start) / 1000000000 )) -ge "$limit" ] && break
    sleep 0.1
  done
  fail "waited $limit s for $name: $* never held"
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

# The title menu's marker on row ROW (0 NEW GAME ... 4 practice, 5 QUIT) and on no other.
title_marker_on() {
  local row
  for row in 0 1 2 3 4 5; do
    if [ "$row" -eq "$1" ]; then marker_at 724 $((550 + 35 * row)) || return 1
    else no_marker_at 724 $((550 + 35 * row)) || return 1; fi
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
  wait_for opening 30 opening_or_title
  shows_picture 111 >/dev/null && press space
  wait_for title 10 title_marker_on "${1:-1}"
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
      wait_for "line-$((i + 1))-done" 20 counter_shows $((i + 1)) "$count"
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
