#!/usr/bin/env bash
# The X server goes away under a running game (a desktop session ended, a remote display
# dropped). The game cannot draw any more and ends; it must end as a program that is
# closed, not abort with a core dump, and it must leave the files it already wrote whole.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

settings_on() { [ "$(brightness 850 300 170 400)" -eq 0 ] && marker_at "$1" "$2"; }

start_game
skip_to_title
# A volume step, so that there is a settings file the lost display must not spoil.
press_until title-on-gallery Down title_marker_on 2
press_until title-on-option Down title_marker_on 3
press_until settings-screen z settings_on 0 0
click 100 255
for _ in $(seq 50); do [ "$(file_size Option.Dat)" -eq 80 ] && break; sleep 0.1; done
[ "$(file_size Option.Dat)" -eq 80 ] || fail "the volume step wrote no Option.Dat"
volume="$(option_word 6)"

kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""

wait_end 10
status=$exit_status
[ -n "$status" ] || fail "the game went on without its display"
[ "$status" -lt 128 ] || fail "the game was ended by signal $((status - 128)): $(tail -n 5 "$work/game.log")"
! grep -q "terminate called" "$work/game.log" || fail "the game aborted: $(tail -n 5 "$work/game.log")"
[ "$(file_size Option.Dat)" -eq 80 ] && [ "$(option_word 6)" = "$volume" ] ||
  fail "Option.Dat changed after the display was lost"
pass "the game ended with exit code $status when its display went away; Option.Dat kept"
