#!/usr/bin/env bash
# End to end: the real game under its own Xvfb, in a fresh working folder whose settings
# ask for the 1024 x 768 window. The window must appear with that client area and caption,
# a real Escape key must end the game with exit code 0, and the settings file must be
# written. A failed run keeps its screenshots and log in the folder it names. It needs
# none of the scenarios' tools, only the harness of lib.sh.
# Usage: escape_ends_game.sh path/to/velmora artifacts-folder
source "$(dirname "$0")/lib.sh"
command -v import >/dev/null 2>&1 || { echo "missing import (scripts/setup installs imagemagick)"; exit 1; }
e2e_prepare "$@"

# Settings: window size choice 1 (1024 x 768), otherwise the game's own initial record.
write_options 1 0 0 0 0 2000 50
[ "$(file_size Option.Dat)" -eq 80 ] || fail "could not prepare Option.Dat"
before="$(stat -c %Y.%s "$play/Save/Option.Dat")"
sleep 1   # so that the rewrite shows in the modification time

start_game
[ "$(client_size)" = "1024 768" ] || fail "client area is $(client_size), not 1024 768"

# Let the game run a moment, then press Escape as a person would: down, held, up.
sleep 1
game_running || fail "the game ended by itself"
import -window "$window" "$shots/running.png" 2>/dev/null
end_game

[ "$(file_size Option.Dat)" -eq 80 ] || fail "Option.Dat is not 80 bytes after the run"
[ "$(stat -c %Y.%s "$play/Save/Option.Dat")" != "$before" ] || fail "Option.Dat was not written"
[ "$(option_word 0)" = 1 ] || fail "Option.Dat lost its size choice"

pass "window 1024 x 768, Escape ended the game with 0, Option.Dat written"
