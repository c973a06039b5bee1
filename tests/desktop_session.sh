# Sourced by every script that starts the game or SDL on an X server (the end-to-end
# scenarios through tests/e2e/lib.sh, tests/gl_run.sh, tests/test_install.sh, scripts/bench):
# the session a desktop gives a program, and the care that a test leaves nothing running.
#
# A desktop always has a session bus. Without one (DBUS_SESSION_BUS_ADDRESS unset, as in CI),
# libdbus inside SDL's start-up autolaunches a bus and forks to do it; a fork taken while
# another thread of the game holds a lock (AddressSanitizer's allocator, say) can leave the
# child hung before its exec, and the game waiting for it. So the script starts itself
# again inside dbus-run-session, which gives it a bus of its own and ends that bus when the
# script ends. Sourced without arguments, this file sees the script's own.
if [ -z "${VELMORA_TEST_BUS:-}" ] || [ "$VELMORA_TEST_BUS" != "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  if ! command -v dbus-run-session >/dev/null 2>&1; then
    echo "dbus-run-session is missing (scripts/setup installs dbus-daemon)"
    exit 1
  fi
  exec dbus-run-session -- bash -c 'VELMORA_TEST_BUS=$DBUS_SESSION_BUS_ADDRESS exec bash "$0" "$@"' "$0" "$@"
fi

# in_group COMMAND...: COMMAND in the background as a process group of its own (its pid is
# the group's), so that whatever it forks is ended with it. The caller takes $!.
in_group() { setsid "$@" & }

# end_group PID [SIGNAL]: the group PID leads, ended (TERM unless told) and waited for.
end_group() {
  [ -n "${1:-}" ] || return 0
  kill "-${2:-TERM}" -- "-$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# print_stacks PID: every thread's stack of each process in the group PID leads (the game
# and anything it forked, such as a child hung before its exec).
print_stacks() {
  local pid
  [ -n "${1:-}" ] && kill -0 "$1" 2>/dev/null || return 0
  if ! command -v gdb >/dev/null 2>&1; then
    echo "gdb is missing (scripts/setup installs it): no stacks"
    return 0
  fi
  for pid in $(pgrep -g "$1"); do
    echo "--- process $pid: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    gdb -batch -nx -iex 'set debuginfod enabled off' -p "$pid" -ex 'thread apply all bt' 2>&1 |
      grep -v '^\[New LWP\|^\[Thread debugging\|^Using host libthread_db\|^warning: \|No such file or directory\.$\|^$'
  done
}

# start_xvfb LOG: an X server of the script's own, 1280 x 1024 so that the largest window
# and full screen fit; Xvfb picks a free number and tells it through a descriptor. Without
# -noreset it resets when its last client leaves and refuses the next one for a moment.
# Sets xvfb_pid and DISPLAY; returns non-zero, its log in LOG, when Xvfb ended instead.
start_xvfb() {
  local log=$1 number=""
  in_group Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$log.display" >"$log" 2>&1
  xvfb_pid=$!
  while [ -z "$number" ]; do
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    sleep 0.05
    number="$(tr -dc 0-9 <"$log.display")"
  done
  export DISPLAY=":$number"
}

# watch_time_out: when ctest gave the test's time-out (VELMORA_TEST_TIMEOUT, set with the
# TIMEOUT property), SIGUSR1 comes a minute before it, so that the script can still say
# what it was waiting for and print the game's stacks before ctest kills it. The script
# traps USR1; the time-out itself stays ctest's. Sets watchdog_pid.
watch_time_out() {
  watchdog_pid=""
  [ -n "${VELMORA_TEST_TIMEOUT:-}" ] || return 0
  local margin=60
  [ "$VELMORA_TEST_TIMEOUT" -ge $((4 * margin)) ] || margin=$((VELMORA_TEST_TIMEOUT / 4))
  in_group bash -c 'sleep "$1"; kill -USR1 "$2"' watchdog $((VELMORA_TEST_TIMEOUT - margin)) $$ \
    >/dev/null 2>&1
  watchdog_pid=$!
}
