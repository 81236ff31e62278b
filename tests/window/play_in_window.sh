#!/bin/sh
# Plays a short road in a real X window with real mouse events, as a player at a desktop
# would: the game runs in its window (under the X server that xvfb-run started) with a
# script that only waits and takes screenshots; this driver moves and clicks the mouse with
# xdotool. First launch: the privacy notice is accepted, Play pressed, the middle hand chosen,
# nail 2 opened and painted with a drag.
#
#   play_in_window.sh GAME FOLDER SCRIPT [WINDOW_SIZE]
#
# FOLDER receives the game's log (game.txt), its settings (data/) and the screenshots.
# WINDOW_SIZE (for example 1200x675) resizes the window first: a landscape window letterboxes
# the game. Exit status: the game's (0 when its script passed), 3 when the road could not
# be played.
set -u
game=$1 folder=$2 script=$3 size=${4:-}
log=$folder/game.txt

unset SDL_VIDEODRIVER   # a real window
export SDL_AUDIODRIVER=dummy
cd "$folder" || exit 3
"$game" --data-dir data --gallery-dir "" --seed 5 --script "$script" >"$log" 2>&1 &
pid=$!

fail() {
  echo "play_in_window: $1" >&2
  kill "$pid" 2>/dev/null
  exit 3
}
running() { kill -0 "$pid" 2>/dev/null; }
seen() { grep -qxF "$1" "$log"; }
# Waits up to 60 s for a log line of the game.
wait_line() {
  n=0
  until seen "$1"; do
    running || fail "the game ended before it wrote \"$1\""
    n=$((n + 1)); [ "$n" -le 600 ] || fail "no \"$1\" within 60 s"
    sleep 0.1
  done
}

window=$(xdotool search --sync --onlyvisible --name '^Lacquerly$' | head -n 1)
[ -n "$window" ] || fail "no Lacquerly window"
# What the desktop reads of the window: its icon and its class (the menu entry's id).
xprop -id "$window" _NET_WM_ICON WM_CLASS >"$folder/window-properties.txt" 2>&1
if [ -n "$size" ]; then
  xdotool windowsize --sync "$window" "${size%x*}" "${size#*x}" || fail "cannot resize the window to $size"
fi

# The window's point for a point of the 1080 x 1920 view (top-left origin), letterboxed.
point() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  awk -v x="$1" -v y="$2" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
    s = w / 1080; if (h / 1920 < s) s = h / 1920
    printf "%d %d", (w - 1080 * s) / 2 + x * s, (h - 1920 * s) / 2 + y * s }'
}
click() {
  set -- $(point "$1" "$2")
  xdotool mousemove --window "$window" "$1" "$2" click 1
}
# A drag along a row of the view, in small steps.
drag_row() {
  set -- $(point "$1" "$3") $(point "$2" "$3")
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "$window" $(($1 + ($3 - $1) * i / 10)) "$2"
    sleep 0.03
  done
  xdotool mouseup 1
}

# Main menu: accept the privacy notice and press Play, until the hand choice opens.
wait_line "MenuMusic Played"
tries=0
until seen "ShowPopUpMenu::PopUpHandSelection"; do
  tries=$((tries + 1)); [ "$tries" -le 20 ] || fail "Play never opened the hand choice"
  sleep 0.5
  click 540 1497   # OK, got it
  sleep 0.5
  click 540 1020   # Play
  sleep 1
done
# The script photographs the hand choice; then Choose, nail 2, and a stroke across it,
# until the nail editor paints.
n=0
until [ -f choose.png ]; do
  running || fail "the game ended before it photographed the hand choice"
  n=$((n + 1)); [ "$n" -le 600 ] || fail "no photograph of the hand choice"
  sleep 0.1
done
tries=0
until seen "In Mouse Paint"; do
  tries=$((tries + 1)); [ "$tries" -le 10 ] || fail "the nail editor never painted"
  click 540 1460   # Choose
  sleep 2
  click 572 454    # nail 2
  sleep 2
  drag_row 360 720 750
  sleep 0.5
done
wait "$pid"
