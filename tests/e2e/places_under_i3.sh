#!/usr/bin/env bash
# Under i3, which maps a floating window two pixels right of and eighteen
# below the place it asked for, every window still ends at its place: each
# tool at the screen's bottom-right corner, as its tray entry asks, and the
# About windows at their stored places. The place is the top-left corner of
# the window's frame, the title bar's top included where i3 draws one.
#
#   places_under_i3.sh OMBRIX
set -u
source "$(dirname "$0")/lib/lib.sh"
ombrix=$1

# Opener (the table's), then where the window's frame belongs on the
# 1024 x 768 screen.
PLACES=(
  "Quillo Calculator"           835 381
  "Bexolan"                     488 395
  "F1 in Bexolan"               443 306
  "Квадратне Рівняння"          544 533
  "Степінь"                     560 580
  "Тригонометричні рівняння"    541 569
  "Про Ombrix"                  626 384
)

# Prints "X Y" of the frame that holds window $1: i3's window, the child of
# the root window that the window is in.
frame_place() {
  local id=$1 root parent x y
  root=$(xwininfo -root | awk '/Window id:/ {print $4; exit}')
  while parent=$(xwininfo -id "$id" -tree | awk '/Parent window id:/ {print $4}') && ((parent != root)); do
    id=$parent
  done
  read -r _ _ x y <<<"$(geometry "$id")"
  echo "$x $y"
}

framed_at() { [[ $(frame_place "$1") == "$2 $3" ]]; }

start_program "$ombrix"
for ((row = 0; row < ${#PLACES[@]}; row += 3)); do
  opener=${PLACES[row]} place="${PLACES[row + 1]} ${PLACES[row + 2]}"
  open_tool "$opener"
  # The window may reach its place a moment after it maps; there it stays.
  within 10 framed_at "$win" $place
  settle
  framed_at "$win" $place || fail "the window of $opener is framed at $(frame_place "$win"), expected $place"
done
echo "PASS: every window at its place under i3"
