#!/usr/bin/env bash
# Writes a problem package of the legacy layout of the problem package format
# in the 2025-09 layout (the one BAPCtools' main branch reads), with the
# changes `bt upgrade` makes: problem_statement/ becomes statement/ without
# problem.pdf, the one output validator folder becomes output_validator/,
# problem.yaml names its version and type in place of `validation: custom`,
# and a .timelimit file becomes limits.time_limit. Everything else is copied
# as it is. single/generate.sh writes examples/2025-09/handshakes from
# examples/handshakes with it, and single/check.sh fails when that copy is
# stale.
#   examples/layout2025.sh LEGACY_PACKAGE DESTINATION
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

fail() {
  echo "examples/layout2025.sh: $*" >&2
  exit 1
}

(($# == 2)) || fail "usage: examples/layout2025.sh LEGACY_PACKAGE DESTINATION"
legacy=${1%/} target=$2
[[ -f "$legacy/problem.yaml" ]] || fail "$legacy has no problem.yaml"
grep -q '^problem_format_version:' "$legacy/problem.yaml" && fail "$legacy/problem.yaml names a format version, so it is not of the legacy layout"
grep -q -x 'validation: custom' "$legacy/problem.yaml" || fail "$legacy/problem.yaml has no line 'validation: custom'"
validators=("$legacy"/output_validators/*/)
[[ -d ${validators[0]} ]] || fail "$legacy/output_validators/ holds no validator folder"
((${#validators[@]} == 1)) || fail "$legacy/output_validators/ holds more than one validator, and 2025-09 takes one"
[[ -d "$legacy/problem_statement" ]] || fail "$legacy has no problem_statement/"
timeLimit=
if [[ -f "$legacy/.timelimit" ]]; then
  timeLimit=$(tr -d ' \t\r\n' < "$legacy/.timelimit")
  [[ $timeLimit =~ ^[0-9]+(\.[0-9]+)?$ ]] || fail "$legacy/.timelimit holds no number of seconds"
  # bt upgrade writes the limit as a float.
  [[ $timeLimit == *.* ]] || timeLimit=$timeLimit.0
fi
grep -q '^  time_limit:' "$legacy/problem.yaml" && [[ -n $timeLimit ]] &&
  fail "$legacy sets its time limit both in .timelimit and in problem.yaml"
# The shipped example names the command that regenerates it.
if [[ $(cd "$legacy" && pwd) == "$root/examples/handshakes" ]]; then
  regenerate="bash single/generate.sh"
else
  regenerate="examples/layout2025.sh again"
fi

rm -rf "$target"
mkdir -p "$target"
shopt -s dotglob nullglob
for entry in "$legacy"/*; do
  case ${entry##*/} in
    problem.yaml | problem_statement | output_validators | .timelimit) ;;
    *) cp -r "$entry" "$target/" ;;
  esac
done
cp -r "$legacy/problem_statement" "$target/statement"
# 2025-09 names a statement by its language; DOMjudge's problem.pdf is
# its own name for one, which BAPCtools builds anew (bt pdf).
rm -f "$target/statement/problem.pdf"
cp -r "${validators[0]}" "$target/output_validator"
# The version first and the type before the name, as `bt upgrade` puts
# them; `validation: custom` and the comment above it go, since in 2025-09
# the folder output_validator/ alone makes the validation custom. The time
# limit ends the limits, as `bt upgrade` adds it there.
{
  echo "# Written by examples/layout2025.sh from $legacy: change that"
  echo "# package and run $regenerate."
  echo "problem_format_version: 2025-09"
  echo "type: pass-fail"
  awk -v timeLimit="$timeLimit" '
    function endLimits() {
      if (inLimits && timeLimit != "") printf "  time_limit: %s\n", timeLimit
      inLimits = 0
    }
    /^#/ { comment = comment $0 "\n"; next }
    $0 == "validation: custom" { comment = ""; next }
    /^[^[:space:]]/ { endLimits(); if ($1 == "limits:") { inLimits = 1; seenLimits = 1 } }
    { printf "%s%s\n", comment, $0; comment = "" }
    END {
      endLimits()
      if (!seenLimits && timeLimit != "") printf "limits:\n  time_limit: %s\n", timeLimit
      printf "%s", comment
    }' "$legacy/problem.yaml"
} > "$target/problem.yaml"
