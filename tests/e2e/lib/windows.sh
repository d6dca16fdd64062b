# The program's windows and the launcher's menu: the one table that every
# script reads captions, titles and sizes from (window_titles.sh checks the
# titles against the program), and opening a window as a user does.

# The launcher's menu, top to bottom: each entry's caption, then the exact
# title and the size of the window it opens ("-" where it opens none); a row
# of "-" is a separator.
LAUNCHER_MENU=(
  # caption                     title                       size
  "Quillo Calculator"           "Quillo calculator"         189x387
  "Bexolan"                     "Ombrix Bexolan"            536x373
  "Квадратне Рівняння"          "Квадратне рівняння"        480x235
  "Степінь"                     "Вивід степеня"             464x188
  "Тригонометричні рівняння"    "Тригонометричні функції"   483x199
  "Про Ombrix"                  "Про Ombrix"                312x200
  -                             -                           -
  "Вихід"                       -                           -
)

# The windows opened otherwise: "F1 in CAPTION" is opened with F1 in the
# window of that entry; the splash comes at the start and is untitled (""):
# its WM_NAME is empty, its _NET_WM_NAME the application title, "Ombrix".
OTHER_WINDOWS=(
  # opened by                   title                       size
  "F1 in Bexolan"               "Про програму"              472x312
  "splash"                      ""                          493x360
)

# From the tables: the menu's captions in order ("-" a separator); the
# openers of all windows, the menu's first; the title and the size of the
# window each opener opens.
LAUNCHER_ENTRIES=()
WINDOW_OPENERS=()
declare -A WINDOW_TITLE=() WINDOW_SIZE=()
for ((row = 0; row < ${#LAUNCHER_MENU[@]}; row += 3)); do
  LAUNCHER_ENTRIES+=("${LAUNCHER_MENU[row]}")
done
rows=("${LAUNCHER_MENU[@]}" "${OTHER_WINDOWS[@]}")
for ((row = 0; row < ${#rows[@]}; row += 3)); do
  [[ ${rows[row + 2]} == - ]] && continue
  WINDOW_OPENERS+=("${rows[row]}")
  WINDOW_TITLE[${rows[row]}]=${rows[row + 1]}
  WINDOW_SIZE[${rows[row]}]=${rows[row + 2]}
done
unset row rows

# The position (1 = the first) of the entry captioned $1 in a menu whose
# entries are $2... top to bottom ("-" a separator, not counted), or in the
# launcher's; fails when there is none.
entry_position() {
  local caption=$1 entry position=0
  shift
  (($#)) || set -- "${LAUNCHER_ENTRIES[@]}"
  for entry; do
    [[ $entry == - ]] && continue
    position=$((position + 1))
    [[ $entry == "$caption" ]] && { echo $position; return 0; }
  done
  return 1
}

# Waits up to $2 seconds (default 10) for the window that $1 opens (an
# entry's caption, or another opener of the table) to show with its title
# and its size; prints its id. When it does not, tells on standard error
# which windows show.
wait_window() {
  local id
  [[ -v WINDOW_TITLE[$1] ]] || fail "the table of windows has no window opened by $1"
  if id=$(within "${2:-10}" window_titled "${WINDOW_TITLE[$1]}") &&
      within "${2:-10}" has_size "$id" "${WINDOW_SIZE[$1]}"; then
    echo "$id"
    return 0
  fi
  echo "no ${WINDOW_SIZE[$1]} window titled [${WINDOW_TITLE[$1]}]; shown: $(shown_window_list)" >&2
  return 1
}

# Opens the window that $1 opens, as a user does: the launcher's entry
# captioned $1, or "F1 in CAPTION", F1 in that entry's window; waits for it
# and sets win to it.
open_tool() {
  if [[ $1 == "F1 in "* ]]; then
    open_tool "${1#F1 in }"
    xdotool key F1
  else
    choose_entry "$1"
  fi
  win=$(wait_window "$1") || fail "no window after $1"
}

# Opens the calculator and gives it the keyboard, with the pointer off its
# buttons; sets calc to it.
open_calculator() {
  open_tool "Quillo Calculator"
  calc=$win
  give_keyboard "$calc"
}

# Places in the triangle window (Bexolan), the 20-pixel menu bar included:
# the fields of the sides a, b and c (X Y), and the row of the perimeter and
# area results (W H X Y).
SIDE_A=(130 219)
SIDE_B=(350 216)
SIDE_C=(237 332)
TRIANGLE_RESULTS=(536 20 0 66)

# Computes the triangle of sides 3, 4 and 5 with Enter in the triangle
# window (win), whose results show nothing yet or another triangle's;
# prints the picture of its results once they hold still.
triangle_345() {
  local before
  before=$(digest "$win" "${TRIANGLE_RESULTS[@]}")
  retype "$win" "${SIDE_A[@]}" 3
  retype "$win" "${SIDE_B[@]}" 4
  retype "$win" "${SIDE_C[@]}" 5
  xdotool key Return
  settled_other_than "$before" "$win" "${TRIANGLE_RESULTS[@]}"
}
