#!/usr/bin/env bash
# A soak of every window: for SECONDS each (default 20), random left clicks
# inside the window and random keys from those a user presses there go to the
# calculator, the four tools and the two About windows, with the seed SEED
# (default 12), printed so that a failing run can be repeated. A window that
# its own keys or buttons hid (Esc, Q, "Вихід") is opened again the way a
# user would, and every error report is answered with OK. At the end:
#  - the program is alive and every tool window still maps and unmaps
#    through the tray menu;
#  - its resident memory grew by no more than RSS_LIMIT_KB since the first
#    round through all the windows;
#  - it printed no Qt warning, critical or fatal message.
#
#   soak.sh OMBRIX XTESTKEYS [SECONDS] [SEED]
set -u
source "$(dirname "$0")/lib/lib.sh"
ombrix=$1
xtestkeys=$2
seconds=${3:-20}
seed=${4:-12}
RSS_LIMIT_KB=4096

echo "soak: $seconds s per window, seed $seed (repeat with: soak.sh OMBRIX XTESTKEYS $seconds $seed)"
RANDOM=$seed

# Every message says its kind. (xsession.sh gives the session its runtime
# folder, as a desktop does, so Qt has nothing to warn about but the
# program.)
export QT_MESSAGE_PATTERN='%{type}: %{message}'
start_program "$ombrix"
log=$E2E_WORKDIR/ombrix.log

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status"; }

# Answers every report on screen with OK: its access key O clicks OK
# wherever the focus is inside the report.
reports=0
answer_reports() {
  local id
  while id=$(report_window); do
    xdotool windowfocus --sync "$id" key o 2>/dev/null
    within 10 not report_window || fail "a report did not close on OK"
    reports=$((reports + 1))
    expect_running "at a report"
  done
}

# The windows (by their openers in the table of windows), and the keys a
# user presses in each. A key "kp:NAME" is a keypad key, sent by its raw
# code.
tools=("Quillo Calculator" Bexolan "Квадратне Рівняння" Степінь "Тригонометричні рівняння")
windows=("${tools[@]}" "Про Ombrix" "F1 in Bexolan")
number_keys="0 1 2 3 5 7 9 comma period minus plus e BackSpace Delete Left Right Home End space"
declare -A KEYS=(
  ["Quillo Calculator"]="kp:KP_0 kp:KP_1 kp:KP_2 kp:KP_5 kp:KP_7 kp:KP_9 kp:KP_Decimal kp:KP_Add kp:KP_Subtract
          kp:KP_Multiply kp:KP_Divide kp:KP_Enter kp:Num_Lock Return Delete Escape 1 plus"
  [Bexolan]="$number_keys Return KP_Enter Tab q shift+q ctrl+1 ctrl+2 F1 ctrl+a x"
  ["Квадратне Рівняння"]="$number_keys Up Down Page_Up Page_Down Tab Return ctrl+a"
  [Степінь]="$number_keys Tab ctrl+a x"
  ["Тригонометричні рівняння"]="$number_keys Return Tab Up Down Escape ctrl+a x"
  ["Про Ombrix"]="Tab Return space Escape"
  ["F1 in Bexolan"]="Tab Return space Escape"
)

# A click on the empty bottom-left corner of the screen closes a pop-up menu
# that a random click left open, which would take the next click for itself.
close_popups() { xdotool mousemove 1 767 click 1; }

declare -A WIN=()
opened=0
# Shows window $1 if it is not on screen, and gives it the keyboard.
show() {
  local name=$1 id
  id=${WIN[$name]:-}
  if [[ -z $id ]] || ! is_viewable "$id"; then
    close_popups
    open_tool "$name"
    id=$win
    WIN[$name]=$id
    opened=$((opened + 1))
  fi
  [[ $(xdotool getwindowfocus 2>/dev/null) == "$id" ]] || xdotool windowfocus --sync "$id" 2>/dev/null
}

pick() { local -a items=($1); echo "${items[RANDOM % ${#items[@]}]}"; }

actions=0
# One random action on window $1: a left click anywhere inside it, or a key.
act() {
  local name=$1 id w h key
  show "$name"
  id=${WIN[$name]}
  if ((RANDOM % 2)); then
    read -r w h _ <<<"$(geometry "$id")"
    click_in "$id" $((RANDOM % w)) $((RANDOM % h)) 1
  else
    key=$(pick "${KEYS[$name]}")
    if [[ $key == kp:* ]]; then
      "$xtestkeys" "${key#kp:}" || fail "could not press ${key#kp:}"
    else
      xdotool key "$key"
    fi
  fi
  actions=$((actions + 1))
  # Once the program has handled the action, any report it brought is up:
  # it is answered before the next action, which could be Esc (Cancel).
  settle
  answer_reports
}

"$xtestkeys" numlock on || fail "NumLock did not turn on"

# A first round through every window, a report included, loads what the
# program loads once; the resident memory is measured from there.
show Bexolan
retype "${WIN[Bexolan]}" ${TRIANGLE[a]} x
xdotool key Return
within 10 report_shown || fail "no report for side a holding x"
answer_reports
for name in "${windows[@]}"; do show "$name"; done
start_rss=$(rss_kb)

# Random input for a set time: no state is waited for here.
for name in "${windows[@]}"; do
  before=$actions
  end=$((SECONDS + seconds))
  while ((SECONDS < end)); do act "$name"; done
  echo "$name: $((actions - before)) actions"
done
settle
answer_reports
close_popups
expect_running
end_rss=$(rss_kb)
echo "$actions actions, $reports reports answered, $opened windows opened;" \
  "resident memory ${start_rss} kB -> ${end_rss} kB"

# Still answering: each tool window maps from the tray and unmaps when the
# next is chosen.
previous=
for name in "${tools[@]}"; do
  open_tool "$name"
  if [[ -n $previous ]]; then
    within 10 not is_viewable "${WIN[$previous]}" || fail "$previous still mapped after choosing $name"
  fi
  previous=$name
done

((end_rss - start_rss <= RSS_LIMIT_KB)) ||
  fail "resident memory grew by $((end_rss - start_rss)) kB (limit $RSS_LIMIT_KB kB)"
if grep -E '^(warning|critical|fatal): ' "$log"; then
  fail "the program printed Qt warnings (above)"
fi
echo "PASS: soak of every window; alive, windows map and unmap, memory +$((end_rss - start_rss)) kB, no Qt warnings"
