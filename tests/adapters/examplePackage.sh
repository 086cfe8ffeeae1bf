#!/usr/bin/env bash
# The example problem package's validator, run the way a judge system runs
# it, on every answer of the package. problemtools also judges each answer
# as if it were a submission, so each must pass as its own output; one that
# breaks the order rule within a line would not.
# usage: examplePackage.sh talvekValidator examples/problem-package
source "$(dirname "$0")/common.sh"
validator=$1 package=$2
PATH="$(cd "$(dirname "$validator")" && pwd):$PATH"
run="$package/output_validators/talvek/run"
[[ -x "$run" ]] || fail "$run is not executable"

for answer in "$package"/data/*/*.ans; do
  mkdir -p "$work/feedback"
  status=0
  "$run" "${answer%.ans}.in" "$answer" "$work/feedback/" < "$answer" || status=$?
  expectEqual "the answer itself, $answer" 42 "$status"
  status=0
  "$run" "${answer%.ans}.in" "$answer" "$work/feedback/" < /dev/null || status=$?
  expectEqual "an empty output, $answer" 43 "$status"
done

printf '1\n3-7 1-2\n' > "$work/unordered.ans"
status=0
"$run" "$work/unordered.ans" "$work/unordered.ans" "$work/feedback/" < "$work/unordered.ans" || status=$?
expectEqual "an answer out of order, as its own output" 43 "$status"
finish
