#!/usr/bin/env bash
# The X server goes away under a running game (a desktop session ended, a remote display
# dropped). The game cannot draw any more and ends; it must end as a program that is
# closed, not abort with a core dump, and it must leave the files it already wrote whole.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"


start_game
skip_to_title
# A volume step, so that there is a settings file the lost display must not spoil.
press_until title-on-gallery Down title_marker_on 2
press_until title-on-option Down title_marker_on 3
press_until settings-screen z settings_on 0 0
click 100 255
settings_written() { [ "$(file_size Option.Dat)" -eq 80 ]; }
wait_until settings-written settings_written
volume="$(option_word 6)"

end_group "$xvfb_pid"
xvfb_pid=""

# A game that went on without its display is still waited for: the scenario fails at
# ctest's time-out, with the game's stacks.
wait_end
status=$exit_status
[ "$status" -lt 128 ] || fail "the game was ended by signal $((status - 128)): $(tail -n 5 "$work/game.log")"
! grep -q "terminate called" "$work/game.log" || fail "the game aborted: $(tail -n 5 "$work/game.log")"
[ "$(file_size Option.Dat)" -eq 80 ] && [ "$(option_word 6)" = "$volume" ] ||
  fail "Option.Dat changed after the display was lost"
pass "the game ended with exit code $status when its display went away; Option.Dat kept"
