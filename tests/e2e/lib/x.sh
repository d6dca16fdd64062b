# X windows: where they are, whether they show, their titles; the program's
# windows among them; clicks and typing. Windows of the program are those of
# X class "ombrix", told apart by their titles; nothing here knows Qt.

# Prints "W H X Y" of a window (X, Y relative to the root).
geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF}
    END {print w, h, x, y}'
}

# Succeeds when window $1 is $2 ("189x387") in size.
has_size() {
  local w h
  read -r w h _ <<<"$(geometry "$1")"
  [[ "${w}x${h}" == "$2" ]]
}

# Fails unless window $1 has its top-left corner at ($2, $3) on the screen.
expect_place() {
  local x y
  read -r _ _ x y <<<"$(geometry "$1")"
  [[ "$x,$y" == "$2,$3" ]] || fail "the window titled [$(x_titles "$1" | head -n1)] is at $x,$y, expected $2,$3"
}

is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }

# A client's top-level window: a child of the root window, or one that a
# window manager has taken into a frame of its own, which marks it with
# WM_STATE (an icon embedded in a tray has neither).
is_top_level() {
  local root parent
  root=$(xwininfo -root | awk '/Window id:/ {print $4; exit}')
  parent=$(xwininfo -id "$1" -tree 2>/dev/null | awk '/Parent window id:/ {print $4}')
  [[ -n $parent ]] || return 1
  (($((parent)) == $((root)))) || xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state:"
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

# Viewable windows of the program, the embedded tray icon and pop-ups
# included; one id per line.
program_windows() { xdotool search --onlyvisible --class ombrix 2>/dev/null; }

# The program's viewable top-level windows (its tools, About windows,
# reports), pop-ups left out; one id per line.
shown_windows() {
  local id
  for id in $(program_windows); do
    is_top_level "$id" && ! is_override_redirect "$id" && echo "$id"
  done
}

# The program's shown windows, for a failure message: "[TITLE] WxH" each.
shown_window_list() {
  local id w h list=
  for id in $(shown_windows); do
    read -r w h _ <<<"$(geometry "$id")"
    list+="[$(x_titles "$id" | head -n1)] ${w}x$h; "
  done
  echo "${list:-no window shown}"
}

# A shown window of the program titled exactly $1, both as _NET_WM_NAME and
# as WM_NAME, and with $2 (DIALOG, NORMAL), if given, as its
# _NET_WM_WINDOW_TYPE; prints its id. An empty $1 stands for an untitled
# window: its WM_NAME is empty, and Qt gives it the application title,
# "Ombrix", as its _NET_WM_NAME, the name under which window lists show it.
window_titled() {
  local id
  local -a titles
  for id in $(program_windows); do
    mapfile -t titles < <(x_titles "$id")
    [[ ${titles[0]-} == "${1:-Ombrix}" && ${titles[1]-} == "$1" ]] || continue
    is_top_level "$id" && ! is_override_redirect "$id" || continue
    [[ -z ${2-} ]] || xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q "_NET_WM_WINDOW_TYPE_$2" || continue
    echo "$id"
    return 0
  done
  return 1
}

# The error report on screen: a dialog titled with the application title;
# prints its id.
report_window() { window_titled Ombrix DIALOG; }
report_shown() { report_window >/dev/null; }
report_gone() { ! report_shown; }

# Clicks inside window $1 at offset ($2, $3) with button $4.
click_in() {
  read -r _ _ x y <<<"$(geometry "$1")"
  xdotool mousemove $((x + $2)) $((y + $3)) click "$4"
}

# Gives window $1 the keyboard, with the pointer off it, so that no button
# of it is lit in the pictures taken.
give_keyboard() { xdotool mousemove 0 0 windowfocus --sync "$1"; }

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
