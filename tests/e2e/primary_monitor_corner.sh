#!/usr/bin/env bash
# Two monitors, the primary one right of the other and smaller: the tools
# that go to the screen's corner go to the primary monitor's bottom-right
# corner, not to the corner that its size alone names on the monitor at the
# origin; the power window does so whenever it shows.
#
#   primary_monitor_corner.sh OMBRIX
set -u
source "$(dirname "$0")/lib/lib.sh"
ombrix=$1

# The primary monitor: 1024 x 768 at (1280, 0).
PRIMARY_RIGHT=2304
PRIMARY_BOTTOM=768

start_program "$ombrix"
for tool in "Quillo Calculator" "Bexolan" "Квадратне Рівняння" "Степінь" "Тригонометричні рівняння"; do
  open_tool "$tool"
  IFS=x read -r w h <<<"${WINDOW_SIZE[$tool]}"
  expect_place "$win" $((PRIMARY_RIGHT - w)) $((PRIMARY_BOTTOM - h))
done
echo "PASS: every tool in the primary monitor's corner"
