# Pictures. A result on screen is never read back as text: a region of a
# window is compared, as pixels (ImageMagick's import), with the same region
# in a known state, and a picture counts once it holds still.

# A digest of the pixels of window $1 in the rectangle W H X Y ($2 to $5).
digest() {
  import -silent -window "$1" -crop "$2x$3+$4+$5" +repage rgb:- | sha1sum | cut -d' ' -f1
}

# Succeeds when the region (arguments as for digest) shows other than $1.
differs() {
  local old=$1
  shift
  [[ $(digest "$@") != "$old" ]]
}

# Succeeds when the region (arguments as for digest) shows $1.
region_shows() {
  local want=$1
  shift
  [[ $(digest "$@") == "$want" ]]
}

# Succeeds when the region shows digest $1 within 10 s.
shows() { within 10 region_shows "$@"; }

# Succeeds when the region (arguments as for digest) holds still over four
# looks a tenth of a second apart with a digest other than $1; prints it.
holds_new_picture() {
  local old=$1 first current
  shift
  first=$(digest "$@")
  [[ $first != "$old" ]] || return 1
  for _ in 1 2 3; do
    sleep 0.1
    current=$(digest "$@")
    [[ $current == "$first" ]] || return 1
  done
  echo "$first"
}

# Waits up to 10 s for the region (arguments as for digest) to hold still
# with a digest other than $1; prints it. The region must hold no text
# cursor, whose blinking never holds still.
settled_other_than() {
  within 10 holds_new_picture "$@" || fail "the window did not settle on a new picture"
}

# The box of what differs between the pictures in files $1 and $2 ("W H X
# Y"); fails when nothing does. The black frame keeps a change in a corner
# from being taken for the background that trimming removes.
changed_box() {
  local w h x y
  read -r w h x y <<<"$(convert "$1" "$2" -compose difference -composite -threshold 0 \
    -bordercolor black -border 1 -format '%@' info: 2>/dev/null | sed 's/[x+]/ /g')"
  ((w > 0 && h > 0)) || return 1
  echo "$w $h $((x - 1)) $((y - 1))"
}

# Succeeds when the pictures that the command $3... takes, with file $2
# as its last argument, show a change from the picture in file $1 that
# holds still over four of them a tenth of a second apart; prints the box
# of what changed, as changed_box does.
holds_change() {
  local before=$1 now=$2 box first look
  shift 2
  for look in 1 2 3 4; do
    ((look == 1)) || sleep 0.1
    "$@" "$now" || return 1
    box=$(changed_box "$before" "$now") || return 1
    [[ -z ${first-} || $box == "$first" ]] || return 1
    first=$box
  done
  echo "$box"
}

# Takes a picture of the rectangle W H X Y ($2 to $5) of window $1 into
# file $6.
shoot_window() { import -silent -window "$1" -crop "${2}x${3}+${4}+${5}" +repage "$6"; }

# Waits up to 10 s for the region W H X Y ($2 to $5) of window $1 to differ
# from the picture in file $6 and hold still; prints the box of what changed
# ("W H X Y", relative to the region).
wait_changed_box() {
  within 10 holds_change "$6" "$E2E_WORKDIR/changed.png" shoot_window "$1" "$2" "$3" "$4" "$5"
}
