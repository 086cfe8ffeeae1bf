#!/usr/bin/env bash
# Peak resident memory of the checker, which should be the correct case's
# table plus constant buffers whatever the judged output holds:
#   1. a 1 GiB judged output (lines of 4 KiB) against a one-pair correct file;
#   2. a correct file of 10,000,000 distinct pairs, judged against itself;
#   3. a correct file of one pair written 10,000,000 times: a case's pairs
#      are kept as written, repeats included, until its table is sealed;
#   4. 5,000,000 cases of no lines, which must cost no memory per case.
# Builds Release in build-bench/, generates into a temporary folder and
# removes it afterwards. Needs /usr/bin/time (Debian package time).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ ! -x /usr/bin/time ]]; then
  echo "bench/memory.sh needs /usr/bin/time (apt-get install time)" >&2
  exit 1
fi

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTALVEK_TESTS=OFF > /dev/null
cmake --build build-bench -j --target talvekCheck > /dev/null
checker=$PWD/build-bench/talvekCheck

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the checker with $2 as the correct file and standard input as the
# output; prints the peak resident set in KiB and keeps the report in $1.
peakKiB() {
  /usr/bin/time -f %M -o "$work/peak" "$checker" "$2" > "$1"
  cat "$work/peak"
}

printf '1\n1-2\n1\n2-1\n' > "$work/tiny"
baseline=$(printf '1\n2-1\n' | peakKiB "$work/report.tiny" "$work/tiny")

lines=262144
line=$(printf '2-1 %.0s' {1..1023})
line="${line}2-1"
printf '%d\n1-2\n' "$lines" > "$work/small"
bigOutput=$( { printf '%d\n' "$lines"; { yes "$line" || true; } | head -n "$lines"; } | peakKiB "$work/report.big" "$work/small")
outputBytes=$(( ${#lines} + 1 + lines * (${#line} + 1) ))

pairs=10000000
perLine=100
awk -v pairs=$pairs -v perLine=$perLine 'BEGIN {
  print pairs / perLine
  for (i = 0; i < pairs; i += perLine) {
    line = ""
    for (j = 1; j <= perLine; ++j) line = line (i + j) "-" (i + j + 1) " "
    print line
  }
}' > "$work/pairs"
bigTable=$(peakKiB "$work/report.pairs" "$work/pairs" < "$work/pairs")

awk -v pairs=$pairs -v perLine=$perLine 'BEGIN {
  line = ""
  for (j = 1; j <= perLine; ++j) line = line "1-2 "
  print pairs / perLine
  for (i = 0; i < pairs; i += perLine) print line
}' > "$work/repeats"
repeats=$(peakKiB "$work/report.repeats" "$work/repeats" < "$work/repeats")

cases=5000000
{ yes 0 || true; } | head -n $cases > "$work/cases"
manyCases=$(peakKiB "$work/report.cases" "$work/cases" < "$work/cases")

for report in tiny big pairs repeats cases; do
  if ! grep -q '^### CORRECT ANSWER$' "$work/report.$report"; then
    echo "unexpected report for the $report run:" >&2
    head -c 2000 "$work/report.$report" >&2
    exit 1
  fi
done

printf '%-58s peak RSS %s KiB\n' \
  "baseline (one pair, tiny output):" "$baseline" \
  "judged output of $outputBytes bytes, one-pair table:" "$bigOutput" \
  "correct file of $pairs distinct pairs:" "$bigTable" \
  "correct file of one pair written $pairs times:" "$repeats" \
  "$cases cases of no lines:" "$manyCases"
awk -v peak="$bigTable" -v repeats="$repeats" -v base="$baseline" -v pairs=$pairs 'BEGIN {
  printf "bytes per distinct pair: %.1f (peak over baseline: %.1f)\n", peak * 1024 / pairs, (peak - base) * 1024 / pairs
  printf "bytes per pair as written, repeats included: %.1f (peak over baseline: %.1f)\n",
    repeats * 1024 / pairs, (repeats - base) * 1024 / pairs
}'
if ((manyCases > 8 * 1024)); then
  echo "$cases cases of no lines took $manyCases KiB, more than 8 MiB" >&2
  exit 1
fi
