#!/usr/bin/env bash
# The checker against a correct file crafted to flood an unseeded table
# (tests/e2e/cases/flood-crafted-against-a-fixed-hash) beside random pairs
# of the same count and form, each judged against the same pairs reversed:
# median wall times and their ratio, which the per-run seed keeps near 1.
#   bench/flood.sh [BUILD_DIR]
set -euo pipefail
source "$(dirname "$0")/setUp.sh"

fixture=$root/tests/e2e/cases/flood-crafted-against-a-fixed-hash
(cd "$fixture" && bash correct.sh) > "$work/crafted"
pairs=$(head -n 1 "$work/crafted")
awk -v pairs="$pairs" 'BEGIN {
  srand(1)
  print pairs
  for (i = 0; i < pairs; ++i) {
    a = int(rand() * 2147483647); b = int(rand() * 2147483647)
    print (a > b ? a "-" b : b "-" a)
  }
}' > "$work/random"

declare -A seconds
for kind in crafted random; do
  awk -F- 'NR == 1 { print; next } { print $2 "-" $1 }' "$work/$kind" > "$work/$kind.output"
  read -r "seconds[$kind]" _ < <("$build/bench/benchMeasure" 9 "$work/$kind.output" "$work/$kind.report" \
    "$build/talvekCheck" "$work/$kind")
  if ! grep -q '^### CORRECT ANSWER$' "$work/$kind.report"; then
    echo "unexpected report for the $kind pairs:" >&2
    head -c 2000 "$work/$kind.report" >&2
    exit 1
  fi
done
awk -v c="${seconds[crafted]}" -v r="${seconds[random]}" -v n="$pairs" 'BEGIN {
  printf "%d pairs: crafted %.2f ms, random %.2f ms, ratio %.2f\n", n, c * 1e3, r * 1e3, c / r
}'
