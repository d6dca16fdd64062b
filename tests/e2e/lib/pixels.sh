# Pictures. Results are never read back as text: a region of a window is
# compared, as pixels (ImageMagick's import), with the same region in a
# known state.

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

# Succeeds when the region shows digest $1 within 10 s.
shows() {
  local want=$1 deadline=$((SECONDS + 10))
  shift
  until [[ $(digest "$@") == "$want" ]]; do
    ((SECONDS <= deadline)) || return 1
    sleep 0.1
  done
}

# Waits up to 10 s for the region (arguments as for digest) to hold still
# for a few frames with a digest other than $1; prints it. The region must
# hold no text cursor, whose blinking never holds still.
settled_other_than() {
  local old=$1 previous= current same=0 deadline=$((SECONDS + 10))
  shift
  while ((same < 3)); do
    ((SECONDS <= deadline)) || fail "the window did not settle on a new picture"
    sleep 0.1
    current=$(digest "$@")
    if [[ $current == "$previous" && $current != "$old" ]]; then
      same=$((same + 1))
    else
      same=0
    fi
    previous=$current
  done
  echo "$current"
}

# Waits up to 10 s for the region W H X Y ($2 to $5) of window $1 to differ
# from the picture in file $6 and hold still; prints the box of what changed
# ("W H X Y", relative to the region).
wait_changed_box() {
  local win=$1 w=$2 h=$3 x=$4 y=$5 before=$6 now=$E2E_WORKDIR/changed.png previous= box bw bh same=0
  local deadline=$((SECONDS + 10))
  while ((same < 3)); do
    ((SECONDS <= deadline)) || return 1
    sleep 0.1
    import -silent -window "$win" -crop "${w}x${h}+${x}+${y}" +repage "$now"
    box=$(convert "$before" "$now" -compose difference -composite -threshold 0 \
      -format '%@' info: | sed 's/[x+]/ /g')
    # An unchanged picture trims to nothing (a 0x0 or 1x1 box).
    read -r bw bh _ <<<"$box"
    if ((bw > 1 && bh > 1)) && [[ $box == "$previous" ]]; then same=$((same + 1)); else same=0; fi
    previous=$box
  done
  echo "$box"
}
