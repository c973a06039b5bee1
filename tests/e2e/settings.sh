#!/usr/bin/env bash
# The settings screen. From an empty Save folder the game opens a 1024 x 768 window. Each
# volume step, by click or by key, is written to Save/Option.Dat at once and shown. Choosing
# a size ends the program; the next start opens at that size: full screen fills the X
# screen with the picture scaled and black bars above and below, where a click still finds
# its button, and "1280×960" gives a 1280 x 960 client area. Full screen is asked of a
# window manager, so that part runs one, as every desktop has.
source "$(dirname "$0")/lib.sh"
e2e_begin "$@"

# The settings screen (black behind its buttons) with the marker on the button at X1, Y1.
settings_on() {
  [ "$(brightness 850 300 170 400)" -eq 0 ] && marker_at "$1" "$2"
}
# The title menu, then OPTION, from the CONTINUE the title starts on.
open_settings() {
  skip_to_title
  press_until title-on-gallery Down title_marker_on 2
  press_until title-on-option Down title_marker_on 3
  press_until settings-screen z settings_on 0 0
}
volume_is() { [ "$(file_size Option.Dat)" -eq 80 ] && [ "$(option_word 6)" = "$1" ]; }
# wait_volume VALUE: the file comes to say so after the step.
wait_volume() { wait_until "volume-$1-written" volume_is "$1"; }
# The volume display (the caption right of "音ボリューム") as it is now.
remember_volume_display() { cp "$shot" "$work/volume.ppm"; }
volume_display_changed() { ! "$probe" same "$shot" 205 205 200 30 "$work/volume.ppm" 100; }

start_game
[ "$(client_size)" = "1024 768" ] || fail "the first start opened $(client_size), not 1024 768"
open_settings
remember_volume_display
[ ! -e "$play/Save/Option.Dat" ] || fail "Option.Dat was written before any change"

# "大" by click: 50 becomes 51, written at once.
click 100 255
wait_volume 51
wait_for volume-51-shown volume_display_changed
remember_volume_display

# "小" by key, twice.
press_until on-smallest-window Down settings_on 0 135
press_until on-louder Down settings_on 0 240
press_until on-softer Right settings_on 205 240
press z
wait_volume 50
wait_for volume-50-shown volume_display_changed
remember_volume_display
press z
wait_volume 49
wait_for volume-49-shown volume_display_changed

# Full screen by key: the program ends and the file holds the choice.
press_until on-1024 Up settings_on 205 135
press_until on-1280 Right settings_on 410 135
press_until on-full-screen Right settings_on 615 135
press z
wait_exit
[ "$(option_word 0)" = 3 ] || fail "Option.Dat holds size choice $(option_word 0), not 3"
volume_is 49 || fail "the volume did not survive the size choice"

# Full screen: the window covers the 1280 x 1024 screen; the 4:3 picture leaves black bars.
# A desktop's window manager carries out the request for full screen.
start_window_manager
start_game
[ "$(client_size)" = "1280 1024" ] || fail "full screen is $(client_size), not the screen's 1280 1024"
[ "$(client_corner)" = "0 0" ] || fail "full screen starts at $(client_corner), not 0 0"
wait_for full-screen-opening opening_or_title
bars="$("$probe" margins "$shot")"
[ "${bars%% *}" = 0 ] || fail "the bars beside the picture are not black: $bars"
open_settings
# "1280×960" by click, through the full-screen scaling.
click 510 150
wait_exit
[ "$(option_word 0)" = 2 ] || fail "Option.Dat holds size choice $(option_word 0), not 2"
stop_window_manager

start_game
[ "$(client_size)" = "1280 960" ] || fail "the window is $(client_size), not 1280 960"
skip_to_title
end_game
[ "$(option_word 0)" = 2 ] && volume_is 49 || fail "Option.Dat changed at the end: $(od -An -td4 "$play/Save/Option.Dat")"

pass "volume steps written at once, full screen and 1280 x 960 taken at the next start"
