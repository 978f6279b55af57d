# Sourced by scripts/play and scripts/test (which set $root): CMake's configure and build chatter
# stays out of sight behind one short progress line, and whatever goes wrong is shown whole.

# configure_quietly PRESET: configures the preset; CMake's output appears only when it fails.
configure_quietly() {
  local preset=$1 log status=0
  log=$(mktemp)
  echo "Configuring the $preset build..."
  (cd "$root" && cmake --preset "$preset") >"$log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || cat "$log"
  rm -f "$log"
  return "$status"
}

# build_quietly LABEL CMAKE-BUILD-ARGS...: builds, showing the percentage as it goes (one line
# rewritten in place on a terminal, a line per tenth otherwise); compiler messages pass through.
build_quietly() {
  local label=$1 status rcfile tty=0
  shift
  [ -t 1 ] && tty=1
  rcfile=$(mktemp)
  echo 0 >"$rcfile"
  { (cd "$root" && cmake --build "$@") 2>&1 || echo $? >"$rcfile"; } | {
    local line pct shown=-10 working=0
    while IFS= read -r line; do
      if [[ $line =~ ^\[\ *([0-9]+)%\]\ (.*)$ ]]; then
        pct=${BASH_REMATCH[1]}
        local what=${BASH_REMATCH[2]}
        [[ $what == "Built target "* ]] && continue  # nothing was done
        working=1
        if [ "$tty" -eq 1 ]; then
          what=${what##*/}
          printf '\r\033[KBuilding %s: %3d%% %.50s' "$label" "$pct" "${what%.o}"
        elif [ $((pct / 10)) -gt $((shown / 10)) ]; then
          echo "Building $label: $pct%"
          shown=$pct
        fi
      elif [[ $line == "Consolidate compiler generated dependencies"* || $line == "Scanning dependencies"* ]]; then
        continue
      else
        [ "$tty" -eq 1 ] && printf '\r\033[K'
        printf '%s\n' "$line"
      fi
    done
    [ "$tty" -eq 1 ] && [ "$working" -eq 1 ] && printf '\r\033[K'
    [ "$working" -eq 1 ] && echo "Built $label."
    true
  }
  status=$(cat "$rcfile")
  rm -f "$rcfile"
  return "$status"
}
