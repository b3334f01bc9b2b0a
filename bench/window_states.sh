#!/usr/bin/env bash
# The real window's cost per state: for each of the main menu left alone, a mission waiting for
# the shot, a quick match in play and the same match paused, a fresh kickoff is started in a
# virtual X display, driven there with the keyboard, and then watched for a while: the CPU time
# it took (user and system, all its threads) as a fraction of one core, and its peak resident
# memory (VmHWM). Needs Xvfb and xdotool.
#
#   bench/window_states.sh [KICKOFF] [software|opengl|default] [SECONDS]
#
# "software" is SDL's software renderer presenting straight to the X window; "opengl" forces
# SDL's OpenGL renderer, which on a machine without a GPU is Mesa's software OpenGL; "default"
# leaves the choice to the game. With SHOTS=DIR set, the window in each state is saved there as an
# X window dump (needs xwd), to check that the keys led where they should.
set -euo pipefail

kickoff=${1:-build/bench/app/kickoff}
renderer=${2:-software}
seconds=${3:-20}
# BENCH_DISPLAY picks the virtual display's number (on a shared machine, one's own); otherwise a
# free one is found.
if [ -n "${BENCH_DISPLAY:-}" ]; then
    display=:${BENCH_DISPLAY#:}
else
    display=:$((50 + RANDOM % 40))
    while [ -e "/tmp/.X11-unix/X${display#:}" ]; do display=:$((50 + RANDOM % 40)); done
fi

Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
game=
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1
export DISPLAY=$display
case $renderer in
    software) export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 ;;
    opengl) export SDL_RENDER_DRIVER=opengl ;;
esac

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
keys() {
    local window
    window=$(xdotool search --sync --name '^Kickoff$' | head -1)
    for key in "$@"; do
        case $key in
            wait*) sleep "${key#wait}" ;;
            # A click at a point of the 1280x720 canvas, letterboxed into the 1280x720 window
            # with the advert strip below it: nine tenths the size, 64 pixels in from the left.
            click:*)
                IFS=, read -r x y <<<"${key#click:}"
                xdotool mousemove --window "$window" $((64 + x * 9 / 10)) $((y * 9 / 10)) click 1
                sleep 0.3
                ;;
            *) xdotool key --window "$window" "$key"; sleep 0.3 ;;
        esac
    done
}

# Each state: its name and the keys that lead there from the boot screen.
states=(
    "menu idle|wait13"
    "mission aiming|wait13 Tab Tab Tab Tab Return wait2 Tab Return wait10"
    "match in play|wait13 Tab Tab Tab Return wait1 Tab Return wait1 Tab Return wait10 Tab Return wait3"
    "match paused|wait13 Tab Tab Tab Return wait1 Tab Return wait1 Tab Return wait10 Tab Return wait3 click:1225,54 wait1"
)
hz=$(getconf CLK_TCK)
printf '| state | CPU (share of a core) | peak RSS (MB) |\n|---|---|---|\n'
for entry in "${states[@]}"; do
    name=${entry%%|*}
    read -r -a road <<<"${entry#*|}"
    "$kickoff" --memory-store --seed 1 >/dev/null 2>&1 &
    game=$!
    keys "${road[@]}"
    if [ -n "${SHOTS:-}" ]; then
        xwd -silent -name Kickoff >"$SHOTS/${name// /-}.xwd"
    fi
    before=$(ticks "$game")
    sleep "$seconds"
    after=$(ticks "$game")
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$game/status")
    kill "$game"
    wait "$game" 2>/dev/null || true
    game=
    awk -v n="$name" -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v p="$peak" \
        'BEGIN { printf "| %s | %.1f%% | %.0f |\n", n, 100 * t / hz / s, p / 1024 }'
done
