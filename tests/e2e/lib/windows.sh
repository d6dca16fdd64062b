# The program's windows and the launcher's menu: the one table that every
# script reads captions, titles and sizes from (window_titles.sh checks the
# titles against the program), the places of the controls that scripts
# reach in those windows, and opening a window as a user does.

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

# The controls that scripts reach, one table per window, each by its name
# at its place in the window, the 20-pixel menu bar included where the
# window has one: "X Y" of a point to click or type at, "W H X Y" of a
# rectangle to photograph. A script passes a place on unquoted
# (click_in "$win" ${POWER[a]} 1); a name the table lacks ends it, as any
# unset variable does.

# Quillo Calculator: the display's lines below the menu bar (operands:
# firstOperand, operation and secondOperand; answer: the answer line
# without the fixed marker "B::" to its left, whose first painting differs
# from later ones in a few shadow pixels; display: all of them), and the
# keypad's buttons by their names, at their centres.
declare -A CALCULATOR=(
  [operands]="189 76 0 28" [answer]="157 28 32 104" [display]="189 104 0 28"
  [divideButton]="34 174"
  [digit7Button]="34 214" [digit8Button]="74 214" [digit9Button]="114 214" [minusButton]="154 214"
  [digit4Button]="34 254" [digit5Button]="74 254" [digit6Button]="114 254" [plusButton]="154 254"
  [digit1Button]="34 294" [digit2Button]="74 294" [digit3Button]="114 294" [timesButton]="154 294"
  [digit0Button]="34 334" [commaButton]="74 334" [resetButton]="114 334" [equalsButton]="154 334"
)

# Bexolan, the triangle window: the fields of the sides a, b and c; the
# field of the height h, whole (it greys while disabled); the row of the
# perimeter and area results.
declare -A TRIANGLE=(
  [a]="130 219" [b]="350 216" [c]="237 332"
  [h]="74 23 188 236"
  [results]="536 20 0 66"
)

# Степінь, the power window: the fields a and n, and V, the result a^n.
declare -A POWER=([a]="150 27" [n]="150 51" [V]="288 40 144 88")

# Тригонометричні рівняння: the function button (152 x 32 at 8, 7) by its
# body, which opens the function menu, and by its strip, its rightmost 16
# pixels, which does not; the function's name beside it; the angle field
# (204 x 23 at 240, 16); the result line, from 40, 85 up to the OK button;
# OK.
declare -A TRIG=(
  [function]="60 23" [strip]="152 23" [name]="48 25 176 14"
  [angle]="340 27" [line]="175 16 40 85" [ok]="242 108"
)

# The error report, whose size follows its text: a point on its text, and,
# where a long text shows in the view that scrolls, that view's scroll bar
# down its right edge, 11 pixels in from the report's, where no text cursor
# blinks; for a report of $2 x $3 pixels.
report_place() {
  case $1 in
    text) echo "$(($2 / 2)) $(($3 / 3))" ;;
    scroll_bar) echo "12 $(($3 - 80)) $(($2 - 25)) 20" ;;
    *) fail "the error report has no control $1" ;;
  esac
}

# Computes the triangle of sides 3, 4 and 5 with Enter in the triangle
# window (win), whose results show nothing yet or another triangle's;
# prints the picture of its results once they hold still.
triangle_345() {
  local before
  before=$(digest "$win" ${TRIANGLE[results]})
  retype "$win" ${TRIANGLE[a]} 3
  retype "$win" ${TRIANGLE[b]} 4
  retype "$win" ${TRIANGLE[c]} 5
  xdotool key Return
  settled_other_than "$before" "$win" ${TRIANGLE[results]}
}
