#!/usr/bin/env bash
# The example problem package's validator folder, built the way problemtools
# builds a folder of C++ sources (all of them, no include path) and run the
# way the judge system runs it, on every answer of the package: it must
# judge as the validator program does. problemtools also judges each answer
# as if it were a submission, so each must pass as its own output; one that
# breaks the order rule within a line would not.
# usage: examplePackage.sh talvekValidator examples/problem-package
source "$(dirname "$0")/common.sh"
validator=$1 package=$2
folder="$package/output_validators/talvek"
# problemtools uses a build script, and DOMjudge a build or run script,
# instead of compiling the sources.
for script in build run; do
  [[ ! -e "$folder/$script" ]] || fail "$folder/$script keeps judge systems from compiling the sources"
done
sources=("$folder"/*.cpp)
[[ -f "${sources[0]}" ]] || fail "$folder holds no .cpp file"
finish
mkdir "$work/build"
cp "${sources[@]}" "$work/build/"
(cd "$work/build" && g++ -g -O2 -std=gnu++17 -static -o run ./*.cpp) || fail "the package's validator does not compile"
finish

# judge NAME PROGRAM ANSWER OUTPUT: runs PROGRAM as the package's validator
# into feedback-NAME and prints its exit status.
judge() {
  local feedback="$work/feedback-$1" status=0
  rm -rf "$feedback" && mkdir "$feedback"
  "$2" "${3%.ans}.in" "$3" "$feedback/" < "$4" 2> /dev/null || status=$?
  echo "$status"
}

for answer in "$package"/data/*/*.ans; do
  for output in "$answer" /dev/null; do
    want=42
    [[ $output == /dev/null ]] && want=43
    expectEqual "the package's validator on $output for $answer" "$want" "$(judge package "$work/build/run" "$answer" "$output")"
    expectEqual "the validator program on $output for $answer" "$want" "$(judge program "$validator" "$answer" "$output")"
    diff -r "$work/feedback-package" "$work/feedback-program" > /dev/null ||
      fail "the package's validator and the validator program give different feedback on $output for $answer"
  done
done

printf '1\n3-7 1-2\n' > "$work/unordered.ans"
expectEqual "an answer out of order, as its own output" 43 \
  "$(judge package "$work/build/run" "$work/unordered.ans" "$work/unordered.ans")"
finish
