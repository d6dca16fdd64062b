# Sound, heard from outside the program: hand-made WAV files, the files a
# process has mapped (its sound plugin), and the X server's bells.

# Little-endian binary integers for hand-made files: le N BYTES.
le() {
  local i
  for ((i = 0; i < $2; i++)); do printf "\\x$(printf %02x $((($1 >> (8 * i)) & 255)))"; done
}

# Writes $1: a tenth of a second of silence, 8 kHz 16-bit mono PCM WAV.
write_silent_wav() {
  {
    printf RIFF; le $((36 + 1600)) 4; printf 'WAVEfmt '; le 16 4
    le 1 2; le 1 2; le 8000 4; le 16000 4; le 2 2; le 16 2
    printf data; le 1600 4; head -c 1600 /dev/zero
  } >"$1"
}

# The files process $1 has mapped, one path per line.
mapped_files() { awk 'NF >= 6 {print $6}' "/proc/$1/maps" | sort -u; }

# Starts the helper $1 (bellwatch, built next to the scripts), which writes
# a line "bell" to $E2E_WORKDIR/bells for every XKB bell the server rings,
# and waits until it listens.
watch_bells() {
  "$1" >"$E2E_WORKDIR/bells" &
  within 10 grep -q ready "$E2E_WORKDIR/bells" || fail "bellwatch did not start"
}

# How many bells have rung since watch_bells.
bells() { grep -c bell "$E2E_WORKDIR/bells"; }
