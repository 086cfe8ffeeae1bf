#!/usr/bin/env bash
# The testlib adapter's one-file source built as CMS's Polygon importer
# builds a package's checker (g++ -x c++ -O2 -static -DCMS), and with
# CMS_VERBOSE_FEEDBACK too, as CMS's testlib.h allows: it speaks CMS's
# protocol, with the arguments in CMS's order, exactly as talvekCms does.
# usage: cmsBuild.sh talvekTestlib.cpp talvekCms fixtures
source "$(dirname "$0")/common.sh"
source=$1 cms=$2 fixtures=$3
cd "$work"
cp "$fixtures"/* .
mkdir answerFolder
cp "$source" check.cpp
# Each build waited for by its process id, whose status the shell keeps
# however early it ends.
g++ -x c++ -O2 -static -DCMS -o checker check.cpp > compile.log 2>&1 &
compile=$!
g++ -x c++ -O2 -static -DCMS -DCMS_VERBOSE_FEEDBACK -o verbose check.cpp > compileVerbose.log 2>&1 &
compileVerbose=$!
wait "$compile" || { cat compile.log; exit 1; }
wait "$compileVerbose" || { cat compileVerbose.log; exit 1; }

# The arguments after the input file; "absent" is a user output that does
# not exist, judged as empty. The verbose first line of standard error
# stands in place of translate:success or translate:wrong.
# correct         user            exit  stdout  verbose first line
table="
twoCases.ans      twoCases.ok     0     1.0     OK 2 cases
twoCases.ans      twoCases.wrong  0     0.0     Wrong Answer case 2: 2 incorrects
twoCases.ans      twoCases.short  0     0.0     Wrong Answer case 2: premature end of output
twoCases.ans      twoCases.more   0     0.0     Wrong Answer text after case 2, the last case
twoCases.ans      absent          0     0.0     Wrong Answer case 1: premature end of output
noCases.ans       twoCases.wrong  0     0.0     Wrong Answer text where the correct file has no case
noCases.ans       blanks.ans      0     1.0     OK 0 cases
twoCases.ans      answerFolder    1     -       -
invalid.ans       twoCases.ok     1     -       -
notACount.ans     twoCases.ok     1     -       -
missing.ans       twoCases.ok     1     -       -
"
while read -r correct user want outcome verbose; do
  [[ -n "$correct" ]] || continue
  row="$correct against $user"
  status=0
  "$cms" in "$correct" "$user" > cms.out 2> cms.err || status=$?
  expectEqual "talvekCms exit, $row" "$want" "$status"
  status=0
  ./checker in "$correct" "$user" > out 2> err || status=$?
  expectEqual "exit, $row" "$want" "$status"
  cmp -s cms.out out || fail "$row: standard output [$(cat out)], talvekCms's [$(cat cms.out)]"
  cmp -s cms.err err || fail "$row: standard error [$(cat err)], talvekCms's [$(cat cms.err)]"
  if [[ $outcome == - ]]; then
    [[ -s out ]] && fail "$row: an outcome for an evaluation failure"
    grep -q '^talvekCms: ' err || fail "$row: evaluation failure without its message: [$(cat err)]"
  else
    expectFileText "outcome, $row" out "$outcome"$'\n'
  fi

  status=0
  ./verbose in "$correct" "$user" > out 2> err || status=$?
  expectEqual "verbose exit, $row" "$want" "$status"
  cmp -s cms.out out || fail "verbose, $row: standard output [$(cat out)], talvekCms's [$(cat cms.out)]"
  if [[ $verbose == - ]]; then
    cmp -s cms.err err || fail "verbose, $row: standard error [$(cat err)], talvekCms's [$(cat cms.err)]"
  else
    tail -n +2 cms.err | cmp -s - <(tail -n +2 err) || fail "verbose, $row: admin lines [$(tail -n +2 err)]"
    expectEqual "verbose first line, $row" "$verbose" "$(head -n 1 err)"
  fi
done <<< "$table"

# The exact terse lines, which CMS translates, and the admin line.
./checker in twoCases.ans twoCases.ok > out 2> err
expectFileText "accepted message" err $'translate:success\n'
./checker in twoCases.ans twoCases.wrong > out 2> err
expectFileText "wrong-answer message" err $'translate:wrong\nADMIN_MESSAGE: case 2: 2 incorrects\n'

# Fewer or more arguments than CMS passes: an evaluation failure, with the
# usage and no outcome, from talvekCms and the build alike.
for args in "in twoCases.ans" "in twoCases.ans twoCases.ok 10 score message"; do
  for program in "$cms" ./checker; do
    status=0
    "$program" $args > out 2> err || status=$?
    expectEqual "$program exit, arguments [$args]" 1 "$status"
    [[ -s out ]] && fail "$program, arguments [$args]: gave an outcome"
    expectFileText "$program usage, arguments [$args]" err \
      $'talvekCms: usage: talvekCms input_file correct_output user_output\n'
  done
done
finish
