# X windows: where they are, whether they show, their titles; the program's
# windows among them; clicks and typing. Windows of the program are those of
# X class "ombrix", told apart by size; nothing here knows Qt.

# Prints "W H X Y" of a window (X, Y relative to the root).
geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF}
    END {print w, h, x, y}'
}

is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }

is_top_level() {
  local root parent
  root=$(xwininfo -root | awk '/Window id:/ {print $4; exit}')
  parent=$(xwininfo -id "$1" -tree 2>/dev/null | awk '/Parent window id:/ {print $4}')
  [[ -n $parent && $((parent)) == $((root)) ]]
}

# Pop-ups (menus, tooltips, the tray balloon) bypass the window manager.
is_override_redirect() { xwininfo -id "$1" 2>/dev/null | grep -q "Override Redirect State: yes"; }

# Succeeds when the rectangles $1 and $2 ("W H X Y" each, as geometry
# prints them) share a pixel.
overlap() {
  local w1 h1 x1 y1 w2 h2 x2 y2
  read -r w1 h1 x1 y1 <<<"$1"
  read -r w2 h2 x2 y2 <<<"$2"
  ((x1 < x2 + w2 && x2 < x1 + w1 && y1 < y2 + h2 && y2 < y1 + h1))
}

# The titles that X holds for window $1, one line each: _NET_WM_NAME, which
# task bars and window lists show, then WM_NAME.
x_titles() {
  # An empty title comes without quotes; a missing one gives no line.
  LC_ALL=C.UTF-8 xprop -id "$1" -notype _NET_WM_NAME WM_NAME |
    sed -e '/^[A-Z_]* = /!d' -e 's/^[A-Z_]* = //' -e 's/^"\(.*\)"$/\1/'
}

# Fails unless window $1 holds exactly $2 as _NET_WM_NAME and $3 (by
# default $2 as well) as WM_NAME.
expect_title() {
  local -a titles
  mapfile -t titles < <(x_titles "$1")
  ((${#titles[@]} == 2)) && [[ ${titles[0]} == "$2" && ${titles[1]} == "${3-$2}" ]] ||
    fail "window $1 titled [${titles[0]-}] [${titles[1]-}], expected [$2] [${3-$2}]"
}

# Viewable top-level windows of the program, one id per line.
program_windows() { xdotool search --onlyvisible --class ombrix 2>/dev/null; }

# The program's viewable top-level windows (its tools, About windows,
# reports), pop-ups left out; one id per line.
shown_windows() {
  local id
  for id in $(program_windows); do
    is_top_level "$id" && ! is_override_redirect "$id" && echo "$id"
  done
}

# A viewable program window of size $1 ("493x360"); prints its id.
window_of_size() {
  local id w h
  for id in $(program_windows); do
    read -r w h _ <<<"$(geometry "$id")"
    [[ "${w}x${h}" == "$1" ]] && { echo "$id"; return 0; }
  done
  return 1
}

# Waits up to $2 seconds (default 10) for a viewable program window of size
# $1; prints its id.
wait_window() { within "${2:-10}" window_of_size "$1"; }

# The error report on screen: a dialog titled with the application title;
# prints its id. (The untitled splash and pop-ups carry that title too.)
report_window() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Ombrix$' 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && { echo "$id"; return 0; }
  done
  return 1
}
report_shown() { report_window >/dev/null; }
report_gone() { ! report_shown; }

# Clicks inside window $1 at offset ($2, $3) with button $4.
click_in() {
  read -r _ _ x y <<<"$(geometry "$1")"
  xdotool mousemove $((x + $2)) $((y + $3)) click "$4"
}

# Replaces the text of the edit field at ($2, $3) of window $1 by typing $4.
# The text is selected with End and Shift+Home, keys of every layout:
# xdotool would type Ctrl+A under a layout without the letter A by mapping
# it onto a spare key for a moment, which the program may read after the
# mapping is gone.
retype() {
  click_in "$1" "$2" "$3" 1
  xdotool key End shift+Home
  xdotool type --delay 30 -- "$4"
}

# The text of the edit field at ($2, $3) of window $1, which must not be
# empty, read as a user's selection: a click, End, Shift+Home, then the X
# primary selection, which the field takes over from a marker put there
# first. Needs xclip.
field_text() {
  local marker="(nothing selected yet)"
  printf %s "$marker" | xclip -selection primary -i
  click_in "$1" "$2" "$3" 1
  xdotool key End shift+Home
  within 10 primary_other_than "$marker" || fail "the field at $2,$3 selected nothing"
}

# Prints the X primary selection when it holds other than $1.
primary_other_than() {
  local text
  text=$(xclip -o -selection primary 2>/dev/null) && [[ $text != "$1" ]] && printf '%s\n' "$text"
}

# Shows the triangle window from the tray menu (entry 2) and sets win to it,
# and the offsets in it, the 20-pixel menu bar included, of the fields of
# the sides a, b and c (A, B, C) and of the row of the perimeter and area
# results (RESULTS).
open_triangle() {
  choose_entry 2
  win=$(wait_window 536x373) || fail "no 536x373 window after the triangle entry"
  A=(130 219)
  B=(350 216)
  C=(237 332)
  RESULTS=(536 20 0 66)
}
