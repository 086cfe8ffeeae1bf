#!/usr/bin/env bash
# The example problem package, in the legacy layout (examples/handshakes) or
# the 2025-09 one (examples/2025-09/handshakes), checked as far as it can be
# without the judge systems' own tools: the parts the layout requires, its
# input validator on every input, and its submissions run on the tests and
# judged by the package's validator folder, built the way problemtools builds
# a folder of C++ sources (all of them, no include path), each with its
# folder's verdict. problemtools also judges each answer as if it were a
# submission, so each must pass as its own output; one that breaks the
# order rule within a line would not.
# usage: examplePackage.sh talvekValidator examples/handshakes
source "$(dirname "$0")/common.sh"
validator=$1 package=$2
# problemtools' C++ command, for the validator and the submissions alike.
compileCpp=(g++ -g -O2 -std=gnu++17 -static)
# The interpreter itself rather than a launcher script in front of it,
# which would cost more than most runs.
python=$(python3 -c 'import sys; print(sys.executable)')

name=$(basename "$package")
[[ $name =~ ^[a-z0-9]+$ ]] || fail "the folder name $name is not a valid short name ([a-z0-9]+)"

# topLevel KEY: the value of a top-level key of problem.yaml.
topLevel() {
  sed -n "s/^$1:[[:space:]]*\(.*[^[:space:]]\)[[:space:]]*$/\1/p" "$package/problem.yaml"
}
[[ -f "$package/problem.yaml" ]] || fail "no problem.yaml"
finish
for key in name license rights_owner; do
  [[ -n $(topLevel "$key") ]] || fail "problem.yaml has no $key"
done
[[ $(topLevel uuid) =~ ^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$ ]] || fail "problem.yaml has no uuid"
# The 2025-09 layout names its version; the legacy one has none.
version=$(topLevel problem_format_version)
case $version in
  2025-09)
    expectEqual "problem.yaml type" pass-fail "$(topLevel type)"
    [[ -z $(topLevel validation) ]] || fail "problem.yaml of the 2025-09 layout has validation, which became type"
    statementFolder="$package/statement"
    validatorFolder="$package/output_validator"
    ;;
  '')
    expectEqual "problem.yaml validation" custom "$(topLevel validation)"
    statementFolder="$package/problem_statement"
    validatorFolder="$package/output_validators/talvek"
    # DOMjudge 8.3.2 imports a statement only as problem.pdf, .html or .txt.
    [[ -s "$statementFolder/problem.pdf" ]] || fail "no problem_statement/problem.pdf, the statement DOMjudge imports"
    ;;
  *) fail "problem.yaml names the format version $version, which this test does not know" ;;
esac
finish
# limits: output: N, in MiB.
outputLimit=$(awk '/^[^[:space:]#]/ { inLimits = ($1 == "limits:") }
  inLimits && $1 == "output:" { print $2 }' "$package/problem.yaml")
[[ $outputLimit =~ ^[0-9]+$ ]] || fail "problem.yaml sets no output limit (limits: output: MiB)"
# Without a time limit of its own, DOMjudge imports a problem with 10
# seconds, where problemtools and BAPCtools judge it with 1. The legacy
# layout has no key for it that problemtools accepts, so it stands in
# .timelimit, which DOMjudge and BAPCtools' legacy branch read; 2025-09 has
# limits.time_limit, and BAPCtools' main branch warns about a .timelimit.
timeLimit=$(awk '/^[^[:space:]#]/ { inLimits = ($1 == "limits:") }
  inLimits && $1 == "time_limit:" { print $2 }' "$package/problem.yaml")
if [[ -z $version ]]; then
  [[ -z $timeLimit ]] || fail "problem.yaml of the legacy layout sets limits.time_limit, which problemtools does not know"
  if [[ -f "$package/.timelimit" ]]; then
    timeLimit=$(< "$package/.timelimit")
  else
    fail "no .timelimit, so DOMjudge imports a time limit of 10 seconds"
  fi
else
  [[ ! -e "$package/.timelimit" ]] || fail ".timelimit in the 2025-09 layout, which BAPCtools warns about"
fi
[[ $timeLimit =~ ^[0-9]+(\.[0-9]+)?$ && ! $timeLimit =~ ^0+(\.0+)?$ ]] || fail "the package sets no time limit in seconds ([$timeLimit])"

[[ -f "$statementFolder/problem.en.tex" ]] || fail "no $statementFolder/problem.en.tex"
# BAPCtools' main branch exits 1 when a statement's \problemname differs
# from the name in problem.yaml.
for statement in "$statementFolder"/problem.*.tex; do
  expectEqual "the \\problemname of $statement" "$(topLevel name)" \
    "$(sed -n 's/^[[:space:]]*\\problemname{\(.*\)}[[:space:]]*$/\1/p' "$statement")"
done
inputValidator="$package/input_validators/validate.py"
[[ -f $inputValidator ]] || fail "no input validator $inputValidator"
for group in sample secret; do
  inputs=("$package/data/$group"/*.in)
  [[ -f "${inputs[0]}" ]] || fail "no tests in data/$group"
done
tests=("$package"/data/*/*.in)
for test in "${tests[@]}"; do
  [[ -f "${test%.in}.ans" ]] || fail "$test has no answer file"
done
accepted=("$package"/submissions/accepted/*)
wrongAnswer=("$package"/submissions/wrong_answer/*)
((${#accepted[@]} >= 3)) || fail "fewer than three accepted submissions"
[[ -f "${wrongAnswer[0]}" ]] || fail "no wrong_answer submissions"
# problemtools uses a build script, and DOMjudge a build or run script,
# instead of compiling the sources.
for script in build run; do
  [[ ! -e "$validatorFolder/$script" ]] || fail "$validatorFolder/$script keeps judge systems from compiling the sources"
done
sources=("$validatorFolder"/*.cpp)
[[ -f "${sources[0]}" ]] || fail "$validatorFolder holds no .cpp file"
# BAPCtools warns about a validator whose source holds any of these texts,
# which it takes for calls whose results differ between implementations, and
# fails on the last; a warning makes it exit 1.
for text in 'rand()' _distribution random_device default_random_engine 'typeid(' bits/stdc++.h; do
  if grep -q -F -e "$text" "${sources[@]}"; then fail "the validator's source holds $text, which BAPCtools warns about"; fi
done
finish

for test in "${tests[@]}"; do
  status=0
  "$python" "$inputValidator" < "$test" 2> /dev/null || status=$?
  expectEqual "the input validator on $test" 42 "$status"
done
# Inputs a judge system's own checks expect it to reject, as problemtools
# tries its own such variants.
for bad in '' '4 2\n1 3 8 4' '4 2\n1 3 8 04\n' '4 2\n1 3  8 4\n' '4 2\n1 3 8\n' '4 2\n1 3 8 4\n\n' '0 2\n\n'; do
  status=0
  printf "$bad" | "$python" "$inputValidator" 2> /dev/null || status=$?
  expectEqual "the input validator on [$bad]" 43 "$status"
done

# Build the validator folder and the C++ submissions side by side.
mkdir "$work/validator" "$work/programs"
cp "${sources[@]}" "$work/validator/"
(cd "$work/validator" && "${compileCpp[@]}" -o run ./*.cpp > messages 2>&1) &
builds=($!)
for submission in "${accepted[@]}" "${wrongAnswer[@]}"; do
  if [[ $submission == *.cpp ]]; then
    "${compileCpp[@]}" -o "$work/programs/$(basename "$submission" .cpp)" "$submission" &
    builds+=($!)
  fi
done
for build in "${builds[@]}"; do
  wait "$build" || fail "a build of the package failed"
done
[[ ! -s "$work/validator/messages" ]] || fail "the package's validator does not compile cleanly: $(head -c 600 "$work/validator/messages")"
finish

# judge NAME PROGRAM TEST OUTPUT: runs PROGRAM as the package's validator on
# TEST's input and answer into feedback-NAME and prints its exit status.
judge() {
  local feedback="$work/feedback-$1" status=0
  rm -rf "$feedback" && mkdir "$feedback"
  "$2" "$3" "${3%.in}.ans" "$feedback" < "$4" 2> /dev/null || status=$?
  echo "$status"
}

# Every submission on the tests in order, samples first: accepted ones get
# 42 on every test, within the output limit; a wrong answer gets 42 until
# its first 43, where a judge system stops too. Across wrong_answer/, each
# kind of finding of the checker turns up.
largestOutput=0
: > "$work/findings"
for submission in "${accepted[@]}" "${wrongAnswer[@]}"; do
  case $submission in
    *.cpp) run=("$work/programs/$(basename "$submission" .cpp)") ;;
    *.py) run=("$python" "$submission") ;;
    *) fail "$submission: no way to run it"; continue ;;
  esac
  verdict=none
  for test in "${tests[@]}"; do
    status=0
    "${run[@]}" < "$test" > "$work/output" 2> /dev/null || status=$?
    expectEqual "$submission on $test exit status" 0 "$status"
    verdict=$(judge submission "$work/validator/run" "$test" "$work/output")
    if [[ $submission == */accepted/* ]]; then
      expectEqual "$submission on $test" 42 "$verdict"
      size=$(stat -c %s "$work/output")
      ((size <= outputLimit * 1024 * 1024)) || fail "$submission writes $size bytes on $test, over the output limit of problem.yaml"
      if ((size > largestOutput)); then largestOutput=$size; fi
    elif [[ $verdict == 43 ]]; then
      cat "$work/feedback-submission/judgemessage.txt" >> "$work/findings"
      # DOMjudge judges a 43 on an empty output "no-output", which the
      # folder wrong_answer/ does not expect.
      [[ -s "$work/output" ]] || fail "$submission writes nothing on $test, which DOMjudge judges no-output"
      break
    else
      expectEqual "$submission on $test" 42 "$verdict"
    fi
  done
  [[ $submission == */accepted/* || $verdict == 43 ]] || fail "$submission is accepted on every test"
done
# Without an accepted output over the judge systems' default limit of 8 MiB
# the example would not show what its output limit is for; BAPCtools'
# legacy branch warns about one over 20 MB.
((largestOutput > 8 * 1024 * 1024)) || fail "no accepted submission writes over 8 MiB ($largestOutput bytes at most)"
((largestOutput <= 20000000)) || fail "an accepted submission writes $largestOutput bytes, over the 20 MB that BAPCtools warns about"
for kind in ' != ' 'not in output.' 'not in input.' 'is not a pair.' 'not bigger or equal to' 'premature end of output'; do
  grep -q -F -e "$kind" "$work/findings" || fail "no wrong_answer submission gets the finding [$kind]"
done

for answer in "$package"/data/*/*.ans; do
  test="${answer%.ans}.in"
  for output in "$answer" /dev/null; do
    want=42
    [[ $output == /dev/null ]] && want=43
    expectEqual "the package's validator on $output for $answer" "$want" "$(judge package "$work/validator/run" "$test" "$output")"
    expectEqual "the validator program on $output for $answer" "$want" "$(judge program "$validator" "$test" "$output")"
    diff -r "$work/feedback-package" "$work/feedback-program" > /dev/null ||
      fail "the package's validator and the validator program give different feedback on $output for $answer"
  done
done

printf '1\n3-7 1-2\n' > "$work/unordered.ans"
: > "$work/unordered.in"
expectEqual "an answer out of order, as its own output" 43 \
  "$(judge package "$work/validator/run" "$work/unordered.in" "$work/unordered.ans")"
finish
