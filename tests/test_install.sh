#!/usr/bin/env bash
# The Debian package as a player's desktop gets it: CPack builds it, it is unpacked into a
# scratch root (the real system is never touched), the desktop entry, metainfo, icons and
# dependencies are checked, lintian finds no error in it, the launcher is tried with a stand-in game, and then the
# unpacked game itself is started under Xvfb until its window appears and closed with
# Escape, on a session bus of its own as on a desktop. No wait has a clock of its own:
# ctest's time-out is the only limit.  Usage: test_install.sh BUILD_FOLDER
set -euo pipefail
# shellcheck source=tests/desktop_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/desktop_session.sh"

build=$(cd "$1" && pwd)
app_id=io.github.velmora.Velmora
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in cpack dpkg-deb desktop-file-validate appstreamcli lintian Xvfb xdotool xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing; scripts/setup installs it" >&2
        exit 1
    fi
done

# Spaces in every path the launcher and the game see.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora install.XXXXXX")
xvfb_pid=
game_pid=
watchdog_pid=
cleanup() {
    trap '' TERM INT HUP USR1
    end_group "$watchdog_pid" KILL
    end_group "$game_pid" KILL
    end_group "$xvfb_pid"
    rm -rf -- "$scratch"
}
trap cleanup EXIT
trap 'exit 1' TERM INT HUP
# A minute before ctest's time-out: the game's stacks, if one is running.
trap 'echo "FAIL: the time-out of ctest is near" >&2; print_stacks "$game_pid" >&2; exit 1' USR1
watch_time_out

# --- The package --------------------------------------------------------------------------
if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack could not build the package" >&2
    exit 1
fi
debs=("$scratch"/package/*.deb)
if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "FAIL: expected one .deb, found: ${debs[*]}" >&2
    exit 1
fi
deb=${debs[0]}

[ "$(dpkg-deb --field "$deb" Package)" = velmora ] || fail "package name"
[ "$(dpkg-deb --field "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
depends=$(dpkg-deb --field "$deb" Depends)
for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libpng16-16 libvorbisfile3 libfontconfig1 \
    fonts-ipafont-gothic libmecab2 mecab-ipadic-utf8; do
    # Each dependency is a whole name in the comma-separated list, maybe with a version.
    if ! printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx -- "$needed"; then
        fail "Depends lacks $needed: $depends"
    fi
done

# Everything belongs to root and lies under /usr.
while read -r _mode owner _size _date _time path; do
    [ "$owner" = root/root ] || fail "$path is owned by $owner"
    case $path in
        ./usr/*|./) ;;
        *) fail "$path lies outside /usr" ;;
    esac
done < <(dpkg-deb --contents "$deb")

# Debian's own checker: an error (E:) fails, warnings are shown. It says it would rather not
# run as root, which is no finding about the package.
if ! lintian --no-tag-display-limit "$deb" >"$scratch/lintian.log" 2>&1; then
    grep -q '^E: ' "$scratch/lintian.log" || { cat "$scratch/lintian.log" >&2; fail "lintian could not check the package"; }
fi
if grep -q '^E: ' "$scratch/lintian.log"; then
    grep '^E: ' "$scratch/lintian.log" >&2
    fail "lintian finds errors in the package"
fi
grep '^W: ' "$scratch/lintian.log" >&2 || true

root="$scratch/root with spaces"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"

[ -x "$usr/bin/velmora" ] || fail "no launcher in /usr/bin"
[ -x "$usr/libexec/velmora/velmora" ] || fail "no game in /usr/libexec/velmora"
[ "$(readlink -- "$usr/games/velmora")" = ../bin/velmora ] || fail "/usr/games/velmora does not lead to the launcher"
grep -q '^License: Expat$' "$usr/share/doc/velmora/copyright" 2>/dev/null || fail "no copyright file naming the licence"
gzip -dc -- "$usr/share/doc/velmora/changelog.gz" 2>/dev/null | head -n1 | grep -q "^velmora ($(dpkg-deb --field "$deb" Version))" ||
    fail "the changelog does not start with this version"
gzip -dc -- "$usr/share/man/man6/velmora.6.gz" 2>/dev/null | grep -q '^\.TH VELMORA 6' || fail "no manual page"
head -c 4 "$usr/libexec/velmora/velmora" | grep -q 'ELF' || fail "the game is not an ELF executable"

desktop="$usr/share/applications/$app_id.desktop"
metainfo="$usr/share/metainfo/$app_id.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
    { cat "$scratch/appstream.log" >&2; fail "appstreamcli rejects the metainfo"; }
grep -qx "Exec=velmora" "$desktop" || fail "the desktop entry does not start the launcher"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry names another icon"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not point at the desktop entry"

# PNG width and height are the big-endian words at bytes 16 and 20.
png_size() {
    od -An -tu1 -j16 -N8 -- "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}
for size in 16 24 32 48 64 128 256; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    if [ ! -f "$icon" ]; then
        fail "no ${size}x${size} icon"
    elif [ "$(png_size "$icon")" != "${size}x${size}" ]; then
        fail "the ${size}x${size} icon is $(png_size "$icon")"
    fi
done
svg="$usr/share/icons/hicolor/scalable/apps/$app_id.svg"
grep -q '<svg ' "$svg" 2>/dev/null || fail "no scalable icon"

# --- The launcher, with a stand-in game that records where and how it was started --------
fake="$scratch/fake tree"
mkdir -p "$fake/usr/bin" "$fake/usr/libexec/velmora"
cp -- "$usr/bin/velmora" "$fake/usr/bin/velmora"
cat >"$fake/usr/libexec/velmora/velmora" <<'STANDIN'
#!/bin/sh
{ pwd; [ -d Save ] && echo "Save present"; echo "args:$#"; } >"$VELMORA_TEST_REPORT"
STANDIN
chmod +x "$fake/usr/libexec/velmora/velmora"
mkdir -p "$scratch/links"
ln -s "$fake/usr/bin/velmora" "$scratch/links/velmora"

# run_launcher EXPECTED_FOLDER LAUNCHER [VAR=VALUE...]: the game runs in EXPECTED_FOLDER
# with Save/ made beforehand, and gets no arguments.
run_launcher() {
    local expected=$1 launcher=$2
    shift 2
    local report="$scratch/report"
    rm -f -- "$report"
    if ! env -u XDG_DATA_HOME VELMORA_TEST_REPORT="$report" "$@" "$launcher" ignored-argument; then
        fail "launcher failed ($*)"
        return
    fi
    local expected_report
    expected_report=$(printf '%s\nSave present\nargs:0' "$expected")
    [ "$(cat -- "$report" 2>/dev/null)" = "$expected_report" ] ||
        fail "launcher ($*): game ran as '$(cat -- "$report" 2>/dev/null)', expected in $expected"
}
home="$scratch/home dir"
mkdir -p "$home"
run_launcher "$scratch/data home/velmora" "$fake/usr/bin/velmora" HOME="$home" XDG_DATA_HOME="$scratch/data home"
run_launcher "$home/.local/share/velmora" "$fake/usr/bin/velmora" HOME="$home"
run_launcher "$home/.local/share/velmora" "$fake/usr/bin/velmora" HOME="$home" XDG_DATA_HOME=""
# A relative XDG_DATA_HOME is invalid and ignored.
run_launcher "$home/.local/share/velmora" "$fake/usr/bin/velmora" HOME="$home" XDG_DATA_HOME="relative/data"
# Started through a symbolic link elsewhere, it still finds the game beside itself.
run_launcher "$home/.local/share/velmora" "$scratch/links/velmora" HOME="$home"
# An existing folder with saves in it is used as it is.
printf 'keep' >"$home/.local/share/velmora/Save/Save.Dat" || fail "no Save folder to keep a save in"
run_launcher "$home/.local/share/velmora" "$fake/usr/bin/velmora" HOME="$home"
[ "$(cat -- "$home/.local/share/velmora/Save/Save.Dat")" = keep ] || fail "the launcher touched an existing save"
# Without HOME or XDG_DATA_HOME there is nowhere to save: refuse instead of writing to /.
if env -u HOME -u XDG_DATA_HOME VELMORA_TEST_REPORT="$scratch/report" "$fake/usr/bin/velmora" 2>/dev/null; then
    fail "the launcher started the game without HOME"
fi

# --- The unpacked game under Xvfb ---------------------------------------------------------
start_xvfb "$scratch/xvfb.log" || { cat "$scratch/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }

# play_and_quit LAUNCHER NAME: the game started through LAUNCHER opens its window, keeps
# running, ends with Escape, and has written only into Save/ in the player's data folder.
play_and_quit() {
    local launcher=$1 player="$scratch/player $2"
    mkdir -p "$player/home"
    in_group env -u XDG_DATA_HOME HOME="$player/home" XDG_DATA_HOME="$player/data" SDL_VIDEODRIVER=x11 \
        SDL_AUDIODRIVER=dummy "$launcher" >"$player/game.log" 2>&1
    game_pid=$!

    # However long the window takes; a game that ends first is reported at once.
    local window=
    while [ -z "$window" ]; do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
        window=$(xdotool search --onlyvisible --name '^Velmora Ver1\.00$' 2>/dev/null | head -n1) || true
    done
    if [ -z "$window" ]; then
        cat "$player/game.log" >&2
        fail "$2: the game ended before it opened its window"
        end_group "$game_pid" KILL
        game_pid=
        return
    fi
    # The desktop matches the window to its entry by the class.
    xprop -id "$window" WM_CLASS | grep -q '"velmora"' ||
        fail "$2: the window's class does not match StartupWMClass=velmora"

    # Let it reach its first frames, then Escape ends it from any screen. The key is held
    # a moment, as a person holds it; the game keeps a press for its next frame, however
    # slow, so one press is enough.
    sleep 1
    kill -0 "$game_pid" 2>/dev/null || fail "$2: the game stopped by itself"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool keydown --window "$window" Escape 2>/dev/null || true
    sleep 0.15
    # It may be gone already; the display, which never resets, must not keep the key down.
    xdotool keyup --window "$window" Escape 2>/dev/null || xdotool keyup Escape 2>/dev/null || true
    local status=0
    wait "$game_pid" || status=$?
    if [ "$status" -ne 0 ]; then
        cat "$player/game.log" >&2
        fail "$2: the game ended with status $status"
    fi
    game_pid=

    [ "$(ls -A -- "$player/data/velmora")" = Save ] ||
        fail "$2: the data folder holds more than Save/: $(ls -A -- "$player/data/velmora")"
    [ -f "$player/data/velmora/Save/Option.Dat" ] || fail "$2: the settings were not written to Save/Option.Dat"
    [ -z "$(ls -A -- "$player/home")" ] || fail "$2: the game wrote into HOME: $(ls -A -- "$player/home")"
}

# Through the link Debian looks for, which leads back to the launcher.
play_and_quit "$usr/games/velmora" "from the package"

# A plain install under another prefix starts the same way.
prefix="$scratch/prefix with spaces"
if cmake --install "$build" --prefix "$prefix" --strip >"$scratch/install.log" 2>&1; then
    play_and_quit "$prefix/bin/velmora" "from cmake --install"
else
    cat "$scratch/install.log" >&2
    fail "cmake --install failed"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install_package: the package installs, validates and starts"
