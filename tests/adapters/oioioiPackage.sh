#!/usr/bin/env bash
# The example OIOIOI task package as OIOIOI's package reader (sinolpack)
# reads it: one folder, named by the task's short name, holding in/ and
# out/; every file of in/, prog/ and doc/ named after the short name; each
# test named SHORT<group><letters>.in with its .out; the scores of
# config.yml for exactly the groups the tests form, group 0 being the
# examples; the checker prog/SHORTchk.cpp built as OIOIOI's sandboxed
# compiler builds it, with the package's -Wall -Wno-unused-result -Werror;
# and the statement doc/SHORTzad.pdf. The checker accepts each test's
# answer and the model solution's output, and rejects a wrong output and
# the incorrect model solution's on some test, in SIO2's protocol.
# usage: oioioiPackage.sh examples/oioioi
source "$(dirname "$0")/common.sh"
root=$(realpath "$1")
cd "$work"

folders=()
for folder in "$root"/*/; do
  [[ -d $folder/in && -d $folder/out ]] && folders+=("${folder%/}")
done
expectEqual "task folders holding in/ and out/" 1 "${#folders[@]}"
finish
task=${folders[0]}
short=$(basename "$task")
[[ $short =~ ^[a-z]+$ ]] || fail "the short name $short is not lowercase letters"
[[ -f $task/config.yml ]] || fail "no config.yml"
grep -q "^sinol_task_id: $short\$" "$task/config.yml" || fail "config.yml's sinol_task_id is not $short"
grep -q '^title: .' "$task/config.yml" || fail "config.yml has no title"
[[ -s $task/doc/${short}zad.pdf ]] || fail "no statement doc/${short}zad.pdf"
[[ -f $task/prog/${short}chk.cpp ]] || fail "no checker prog/${short}chk.cpp"
finish

# Every prefix before ingen, inwer, chk or soc in prog/ and before zad in
# doc/ is the short name.
for file in "$task"/prog/* "$task"/doc/*; do
  name=$(basename "$file")
  if [[ $name =~ ^([A-Za-z0-9_]+)(ingen|inwer|chk|soc|zad)\. ]]; then
    expectEqual "the prefix of $name" "$short" "${BASH_REMATCH[1]}"
  fi
done
# Each test's name gives its group; each has its answer.
groups=()
tests=()
for input in "$task"/in/*; do
  name=$(basename "$input")
  if [[ ! $name =~ ^${short}(([0-9]+)([a-z]?[a-z0-9]*))\.in$ ]]; then
    fail "unrecognized test $name"
    continue
  fi
  tests+=("${BASH_REMATCH[1]}")
  group=${BASH_REMATCH[2]}
  [[ $group == 0 || ${BASH_REMATCH[3]} == *ocen* ]] || groups+=("$((10#$group))")
  [[ -f $task/out/$short${BASH_REMATCH[1]}.out ]] || fail "no out/$short${BASH_REMATCH[1]}.out"
done
for output in "$task"/out/*; do
  [[ -f $task/in/$(basename "$output" .out).in ]] || fail "$(basename "$output") has no test"
done
scoredGroups=$(printf '%s\n' "${groups[@]}" | sort -n -u)
configGroups=$(awk '/^[^[:space:]#]/ { inScores = ($1 == "scores:") }
  inScores && $1 ~ /^[0-9]+:$/ { sub(/:$/, "", $1); print $1 }' "$task/config.yml" | sort -n -u)
expectEqual "the groups of config.yml's scores" "$scoredGroups" "$configGroups"
finish

cp "$task/prog/${short}chk.cpp" a.cpp
g++ a.cpp -o chk -std=c++23 -static -O3 -s -Wall -Wno-unused-result -Werror > build.log 2>&1 || { cat build.log; exit 1; }
[[ -s build.log ]] && fail "the checker's build printed: $(head -c 300 build.log)"
for solution in "$short" "${short}b1"; do
  g++ -O2 -std=gnu++17 -o "$solution" "$task/prog/$solution.cpp" || exit 1
done

# judged TEST OUTPUT: the checker's verdict line, or "failure" when it
# gives none.
judged() {
  local status=0
  ./chk "$task/in/$short$1.in" "$2" "$task/out/$short$1.out" > out 2> err || status=$?
  if ((status != 0)) || [[ -s err ]]; then
    echo failure
  else
    head -n 1 out
  fi
}
incorrectRejected=0
for test in "${tests[@]}"; do
  answer=$task/out/$short$test.out
  # A task's answer is one case of the checker's format.
  judged "$test" "$answer" > /dev/null
  expectFileText "test $test, its answer" out $'OK\n1 case\n100\n'
  # A guest never shakes his own hand.
  awk 'NR == 2 { $0 = $0 (length($0) ? " " : "") "1-1" } { print }' "$answer" > wrong.out
  expectEqual "test $test, an output with a handshake too many" WRONG "$(judged "$test" wrong.out)"
  ./"$short" < "$task/in/$short$test.in" > model.out || fail "the model solution failed on test $test"
  expectEqual "test $test, the model solution" OK "$(judged "$test" model.out)"
  ./"${short}b1" < "$task/in/$short$test.in" > incorrect.out || fail "the incorrect solution failed on test $test"
  verdict=$(judged "$test" incorrect.out)
  [[ $verdict == OK || $verdict == WRONG ]] || fail "test $test, the incorrect solution: a checker failure"
  [[ $verdict == WRONG ]] && incorrectRejected=1
done
((incorrectRejected)) || fail "the incorrect model solution passes every test"
finish
