#!/usr/bin/env bash
# The library search paths of the programs and plugins of the build tree, as
# the developer runs them from there: no entry that means the current folder.
#
#   search_path.sh FILE...
set -u
source "$(dirname "$0")/lib.sh"
skip_without readelf

for file; do sound_search_path "$file"; done
verdict "library search paths of $*"
