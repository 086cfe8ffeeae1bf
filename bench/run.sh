#!/usr/bin/env bash
# Builds the checker in Release, generates the benchmark inputs and prints a
# table: the checker's median wall time beside `wc -l` on the same two files
# in the same run, their ratio, throughput and the checker's peak memory;
# then shape 1's time by phase (loading the correct case, judging the output).
# A shape whose report does not hold the verdicts it is made for fails the run.
# RUN_BASELINE names another talvekCheck, timed interleaved with this one
# (the runs of the programs alternate, so that load on the machine falls on
# each alike), whose median time and the speed-up over it are added to each
# row; its reports must hold the same verdicts. RUN_CHECKER names the
# talvekCheck to time in place of the build's own (another target's build,
# say); the phases are still the build's.
#   bench/run.sh [BUILD_DIR]
set -euo pipefail
source "$(dirname "$0")/setUp.sh"

measure=$build/bench/benchMeasure
checker=${RUN_CHECKER:-$build/talvekCheck}
baseline=${RUN_BASELINE:-}
shapes=("1:one case, 2,000,000 pairs:9" "2:100,000 small cases:9" "3:hostile, ~4,000,000 findings:5"
        "4:one pair, many runs:300")
# Each shape's verdict lines, counted: a time for a report that says
# something else measures nothing. Shape 3 has the count finding, each of its
# 2,000,000 pairs going down and not in input, and the correct pair unnamed.
declare -A verdicts=(
  [1]="1 ### CORRECT ANSWER"
  [2]="100000 ### CORRECT ANSWER"
  [3]="1 ### WRONG ANSWER: 4000002 incorrects"
  [4]="1 ### CORRECT ANSWER")

# Fails the run unless the report holds the shape's verdicts.
checkVerdicts() {
  local shape=$1 report=$2 program=$3 verdictLines
  verdictLines=$(awk '/^###/ { ++count[$0] } END { for (line in count) print count[line], line }' "$report" | sort)
  if [[ $verdictLines != "${verdicts[$shape]}" ]]; then
    printf 'shape %s, %s: expected the verdicts [%s], the report has [%s]; it begins:\n' \
      "$shape" "$program" "${verdicts[$shape]}" "$verdictLines" >&2
    head -c 2000 "$report" >&2
    exit 1
  fi
}

printHeader '| shape | input MB | report MB | checker ms | wc -l ms | ratio | MB/s | peak RSS MiB |' \
  '|---|---|---|---|---|---|---|---|'
for entry in "${shapes[@]}"; do
  IFS=: read -r shape name runs <<< "$entry"
  "$build/bench/benchGenerate" "$shape" "$work/correct" "$work/output"
  : > "$work/times"
  for ((run = 0; run < runs; ++run)); do
    timeInTurn "$run" "$work/report" "$work/baselineReport"
    timeOnce wc /dev/null /dev/null wc -l "$work/correct" "$work/output"
  done
  checkVerdicts "$shape" "$work/report" "$checker"
  [[ -n $baseline ]] && checkVerdicts "$shape" "$work/baselineReport" "$baseline"
  checkSeconds=$(pick checker)
  wcSeconds=$(pick wc)
  peakKiB=$(peakOf checker)
  [[ $shape == 1 ]] && phases=$("$build/bench/benchPhases" "$runs" "$work/correct" "$work/output")
  inputBytes=$(( $(stat -c %s "$work/correct") + $(stat -c %s "$work/output") ))
  reportBytes=$(stat -c %s "$work/report")
  # Throughput is of the input, but of the report for the hostile shape,
  # whose cost is in writing its findings.
  moved=$inputBytes
  [[ $shape == 3 ]] && moved=$reportBytes
  row=$(awk -v n="$shape: $name" -v i="$inputBytes" -v r="$reportBytes" -v c="$checkSeconds" -v w="$wcSeconds" \
      -v m="$moved" -v k="$peakKiB" 'BEGIN {
    printf "| %s | %.1f | %.1f | %.2f | %.2f | %.1f | %.0f | %.1f |",
      n, i / 1e6, r / 1e6, c * 1e3, w * 1e3, c / w, m / 1e6 / c, k / 1024 }')
  if [[ -n $baseline ]]; then
    row+=$(awk -v b="$(pick baseline)" -v c="$checkSeconds" 'BEGIN { printf " %.2f | %.2f |", b * 1e3, b / c }')
  fi
  printf '%s\n' "$row"
done
# Where shape 1's time goes, measured in process.
printf '\nShape 1 by phase: %s\n' "$phases"
