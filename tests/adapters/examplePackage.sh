#!/usr/bin/env bash
# The example problem package's validator, run the way a judge system runs
# it, on every answer of the package.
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
finish
