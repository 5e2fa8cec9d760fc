#!/usr/bin/env bash
# Recorded outputs: what `autoplay` prints and leaves in its data directory,
# and what `simulate` prints, for a few fixed seeds. Work that must not change
# play (speed, refactors) has to reproduce them byte for byte.
#
#   scripts/record_outputs.sh check  BINARY [CASE...]   compare (default: every case)
#   scripts/record_outputs.sh record BINARY             write the files anew
#   scripts/record_outputs.sh list                      the case names
#
# Re-record only when a change is meant to alter play (a fault fixed, tuning,
# crowd settings...), and say so in the commit message.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
recorded="$here/tests/data/recorded"
battles=12
squad16=TankLVL7,TankLVL7,TankLVL7,TankLVL7,TankLVL7,TankLVL7,TankLVL7,TankLVL7
squad16=$squad16,HelicopterLVL7,HelicopterLVL7,HelicopterLVL7,HelicopterLVL7
squad16=$squad16,HelicopterLVL7,HelicopterLVL7,HelicopterLVL7,HelicopterLVL7
squad7=TankLVL5,HelicopterLVL5,TankLVL4,HelicopterLVL4,TankLVL3,HelicopterLVL3,TankLVL2

cases() { echo autoplay-seed1 autoplay-seed2 autoplay-seed3 autoplay-seed4 autoplay-seed5 \
  simulate-level30-lvl7x16 simulate-level14-mixed7; }

# Runs one case with BINARY into OUT (a directory of that case's files).
run_case() {
  local bin="$1" name="$2" out="$3" data
  mkdir -p "$out"
  case "$name" in
    autoplay-seed*)
      data="$(mktemp -d)"
      "$bin" autoplay --data-dir "$data" --seed "${name#autoplay-seed}" --battles "$battles" >"$out/stdout.txt"
      cp "$data/SaveData.dat" "$data/settings.json" "$out/"
      # The wall-clock stamp of each report is the only thing that may differ.
      sed 's/,"time":"[^"]*"}$/}/' "$data/analytics.jsonl" >"$out/analytics.jsonl"
      rm -rf "$data"
      ;;
    simulate-level30-lvl7x16)
      "$bin" simulate --level 30 --squad "$squad16" --runs 4 --seed 1 >"$out/stdout.txt" 2>/dev/null ;;
    simulate-level14-mixed7)
      "$bin" simulate --level 14 --squad "$squad7" --runs 6 --seed 3 >"$out/stdout.txt" 2>/dev/null ;;
    *) echo "record_outputs: unknown case '$name' (see: $0 list)" >&2; return 2 ;;
  esac
}

# Prints where two files first differ: the line for text, the byte otherwise.
first_difference() {
  local want="$1" got="$2"
  if [ ! -e "$got" ]; then echo "    missing: $got"; return; fi
  case "$want" in
    *.dat) local byte from
           byte="$(cmp "$want" "$got" 2>&1 | sed -n 's/.* byte \([0-9]*\).*/\1/p' || true)"
           if [ -z "$byte" ]; then cmp "$want" "$got" 2>&1 | sed 's/^/    /' || true; return; fi
           from=$(( byte > 8 ? byte - 9 : 0 ))
           echo "    first different byte: $byte (shown from byte $(( from + 1 )))"
           echo "    recorded: $(od -An -tx1 -j "$from" -N24 "$want" | tr -s ' \n' ' ')"
           echo "    now:      $(od -An -tx1 -j "$from" -N24 "$got" | tr -s ' \n' ' ')" ;;
    *) diff "$want" "$got" | head -n 6 | sed 's/^/    /' || true ;;
  esac
}

command="${1:-}"
case "$command" in
  list) cases | tr ' ' '\n'; exit 0 ;;
  check|record) ;;
  *) sed -n '6,8p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac
bin="${2:?give the rotortread binary}"
shift 2

if [ "$command" = record ]; then
  for name in $(cases); do
    rm -rf "${recorded:?}/$name"
    run_case "$bin" "$name" "$recorded/$name"
    echo "recorded $name"
  done
  exit 0
fi

[ $# -gt 0 ] || set -- $(cases)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for name in "$@"; do
  run_case "$bin" "$name" "$work/$name"
  for want in "$recorded/$name"/*; do
    got="$work/$name/$(basename "$want")"
    if ! cmp -s "$want" "$got"; then
      echo "$name: $(basename "$want") differs from the recorded output"
      first_difference "$want" "$got"
      status=1
    fi
  done
done
if [ $status -ne 0 ]; then
  cat <<EOF

Play changed. If that was not the intent, the change broke determinism or
behaviour: find it (same seed, before and after) rather than re-recording.
If the change was meant to alter play, re-record in the same commit and say so:
  scripts/record_outputs.sh record build/rotortread
(any build gives the same bytes: release, debug or asan).
EOF
fi
exit $status
