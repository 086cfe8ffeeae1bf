#!/usr/bin/env bash
# Runs the three adapters on one checker fixture folder (the layout of
# tests/e2e/cases) and checks each against the fixture's expected report:
# the verdict, the validator's judge message (the report itself) and the
# messages that each adapter derives from the report's first failure.
# A table NAME.sh (see tests/e2e/runCase.sh) has each of its sub-cases
# checked so. The checkers of SIO2 and HUSTOJ and the special judges of
# Lemon and SYZOJ, when given, are checked the same way.
# usage: fixtureAgreement.sh [--oioioi talvekOioioi] [--hustoj talvekHustoj]
#          [--lemon talvekLemon] [--syzoj talvekSyzoj]
#          talvekValidator talvekTestlib talvekCms fixture
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
source "$here/../fixtureSetup.sh"
options=()
oioioi= hustoj= lemon= syzoj=
while [[ ${1:-} == --* ]]; do
  case $1 in
    --oioioi) oioioi=$2 ;;
    --hustoj) hustoj=$2 ;;
    --lemon) lemon=$2 ;;
    --syzoj) syzoj=$2 ;;
    *) echo "fixtureAgreement.sh: unknown option $1"; exit 2 ;;
  esac
  options+=("$1" "$2")
  shift 2
done
validator=$1 testlib=$2 cms=$3 fixture=$4
skipped=77

if [[ -f $fixture ]]; then
  table=$(realpath "$fixture")
  mkdir "$work/subCases"
  (cd "$work/subCases" && bash "$table")
  ran=0
  for subCase in "$work"/subCases/*/; do
    status=0
    bash "$0" "${options[@]}" "$validator" "$testlib" "$cms" "$subCase" > "$work/log" || status=$?
    if ((status == skipped)); then
      echo "sub-case $(basename "$subCase") skipped: no counterpart in the adapters"
      continue
    fi
    ran=$((ran + 1))
    ((status == 0)) || fail "sub-case $(basename "$subCase"): $(cat "$work/log")"
  done
  finish
  ((ran)) || exit $skipped
  exit 0
fi

[[ -f $fixture/limit && -n ${TALVEK_NO_AS_LIMIT:-} ]] && exit $skipped
setUpFixture "$fixture" "$work"
cd "$work"
answer=${fixtureArgs[0]:-}
# A run without a correct file has no counterpart in the adapters.
[[ -n "$answer" && -f expected ]] || exit $skipped
grep -q '^usage: ' expected && exit $skipped
# At the lowest limit at which each adapter starts, memory runs out in its
# first steps: a judge error whose message begins with "out of memory".
lowest=0
if [[ -f limit && $(< limit) == lowest ]]; then
  if ldd "$validator" > /dev/null 2>&1; then
    echo "the lowest start limit is a fixture for static programs"
    exit $skipped
  fi
  lowest=1
fi

# How the judged output is attached. The adapters write no report on their
# standard output, so the fixtures about the checker's standard output have
# no counterpart; standard input means something only to the validator.
outputMode=file
jailed=0
for word in "${fixtureModes[@]}"; do
  case $word in
    endless) outputMode=endless ;;
    closed-stdin) outputMode=closed ;;
    directory-stdin) outputMode=directory ;;
    nonblocking-stdin) outputMode=nonblocking ;;
    jail) jailed=1 ;;
    *) exit $skipped ;;
  esac
done

# What the report says: the cases begun, and either the judge error, or the
# first case that failed with its incorrect count or its premature end, and
# the run's first finding.
{
  read -r cases
  read -r failed
  read -r incorrect
  read -r premature
  IFS= read -r finding
  IFS= read -r judgeError
} < <(awk -v answer="$answer" '
  /^Test Case [0-9]+$/ { caseNumber = $3; next }
  /^### WRONG ANSWER: [0-9]+ incorrects$/ && !failed { failed = caseNumber; incorrect = $4; next }
  /^premature end of output$/ && !failed { failed = caseNumber; premature = 1; next }
  /^Incorrect output/ && finding == "" { finding = $0; next }
  /^invalid correct file: / { judgeError = "invalid correct file " answer ": case " caseNumber " holds a token that is not a pair" }
  /^out of memory$/ {
    judgeError = (caseNumber ? "out of memory loading or judging case " caseNumber : "out of memory before the first case") \
      " of correct file " answer
  }
  /^cannot open correct file / { judgeError = "cannot open correct file " answer }
  /^cannot read correct file / { judgeError = "cannot read correct file " answer }
  /^cannot read judged output$/ { judgeError = "cannot read judged output" }
  END { printf "%d\n%d\n%d\n%d\n%s\n%s\n", caseNumber, failed, incorrect, premature, finding, judgeError }
' expected)
((lowest)) && judgeError="out of memory"

# expectMessage WHAT FILE TEXT: the file holds TEXT and a line end; at the
# lowest start limit, a line that begins with TEXT, as memory may run out
# before the run or in it.
expectMessage() {
  if ((lowest)); then
    [[ $(head -n 1 "$2") == "$3"* ]] || fail "$1: $2 holds [$(head -c 300 "$2")], expected a line beginning [$3]"
  else
    expectFileText "$1" "$2" "$3"$'\n'
  fi
}

# The checker's run ends silently where a correct file has no first count,
# but to the adapters a file with text there, not only blanks, is broken.
if [[ -z $judgeError && $cases == 0 && -f $answer ]] && (($(tr -d ' \t\n\v\f\r' < "$answer" | head -c 1 | wc -c))); then
  judgeError="invalid correct file $answer: it does not start with a count"
fi

endlessFlag=
[[ $outputMode == endless ]] && endlessFlag=1
judgeLine=
if [[ -n $judgeError ]]; then
  verdict=judgeError
  wantValidator=1 wantTestlib=3 wantCms=1
  testlibMessage="FAIL $judgeError"
  cmsMessage="talvekCms: $judgeError"
elif ((failed == 0)) &&
  after=$(python3 "$here/textAfterLastCase.py" ${endlessFlag:+--endless} "$cases" "$fixtureInput") &&
  [[ -n $after ]]; then
  # Text other than blanks after the last case, or anywhere in the output
  # when the correct file has no case: a wrong answer to every adapter,
  # which testlib calls badly formed.
  verdict=textAfter
  wantValidator=43 wantTestlib=2 wantCms=0
  if ((cases)); then
    teamMessage="text after case $cases, the last case"
  else
    teamMessage="text where the correct file has no case"
  fi
  details=$teamMessage
  judgeLine="$teamMessage: $after"
  testlibMessage="wrong output format Extra information in the output file"
  cmsMessage=$'translate:wrong\nADMIN_MESSAGE: '"$teamMessage"
elif ((failed == 0)); then
  verdict=accepted
  wantValidator=42 wantTestlib=0 wantCms=0
  caseCount="$cases cases"
  ((cases == 1)) && caseCount="1 case"
  teamMessage="accepted: $caseCount"
  testlibMessage="ok $caseCount"
  cmsMessage=translate:success
elif ((premature)); then
  verdict=prematureEnd
  wantValidator=43 wantTestlib=2 wantCms=0
  teamMessage="case $failed: premature end of output"
  details=$teamMessage
  testlibMessage="wrong output format Unexpected end of file - case $failed expected"
  cmsMessage=$'translate:wrong\nADMIN_MESSAGE: '"$teamMessage"
else
  verdict=wrong
  wantValidator=43 wantTestlib=1 wantCms=0
  teamMessage="case $failed: $incorrect incorrects"
  details="case $failed ($incorrect incorrects): $finding"
  testlibMessage="wrong answer $details"
  cmsMessage=$'translate:wrong\nADMIN_MESSAGE: '"$teamMessage"
fi

# testlib takes only space, tab, CR and LF for blanks after the last case,
# so a vertical tab or a form feed there is text to it, and to the SIO2
# checker, which reads the output as testlib does, alone.
textAfterForTestlib=
if [[ $verdict == accepted ]] &&
  [[ -n $(python3 "$here/textAfterLastCase.py" ${endlessFlag:+--endless} --testlib "$cases" "$fixtureInput") ]]; then
  wantTestlib=2
  testlibMessage="wrong output format Extra information in the output file"
  textAfterForTestlib="text after case $cases, the last case"
  ((cases)) || textAfterForTestlib="text where the correct file has no case"
fi

# The validator reads standard input; testlib and CMS read a path, which for
# an endless output is a pipe.
endless() { { cat "$fixtureInput"; yes 9-9; } 2> /dev/null; }
validatorRun=("$validator" in "$answer" feedback)
if ((jailed)); then
  setUpJail . "$validator" || exit $skipped
  validatorRun=("${fixtureJail[@]}" in "$answer" feedback)
fi
((lowest)) && useLowestLimit "${validatorRun[@]}"
runValidator() {
  local run=("${fixtureLimit[@]}" "${validatorRun[@]}")
  case $outputMode in
    closed) "${run[@]}" <&- ;;
    directory) "${run[@]}" < . ;;
    nonblocking) python3 "$here/../e2e/nonblockingPipes.py" stdin -- "${run[@]}" < "$fixtureInput" ;;
    endless) endless | "${run[@]}"; return "${PIPESTATUS[1]}" ;;
    *) "${run[@]}" < "$fixtureInput" ;;
  esac
}

mkdir feedback
status=0
runValidator 2> err || status=$?
expectEqual "validator exit ($verdict)" "$wantValidator" "$status"
# The judge message is the report, with the line that says what follows
# the last case when something does.
{ cat expected; [[ -n $judgeLine ]] && printf '%s\n' "$judgeLine"; } > judgeMessage
if [[ -f feedback/judgemessage.txt ]]; then
  if (($(wc -c < judgeMessage) <= 48 * 1024)); then
    cmp -s judgeMessage feedback/judgemessage.txt || fail "judge message differs from the expected report"
  else
    closingAt=$(grep -n -m 1 '^\.\.\. [0-9]* further report lines left out$' feedback/judgemessage.txt | cut -d: -f1)
    headLines=$((${closingAt:-1} - 1))
    tailLines=$(($(wc -l < feedback/judgemessage.txt) - ${closingAt:-0}))
    head -n "$headLines" judgeMessage | cmp -s - <(head -n "$headLines" feedback/judgemessage.txt) ||
      fail "judge message does not start with the expected report"
    tail -n "$tailLines" judgeMessage | cmp -s - <(tail -n "$tailLines" feedback/judgemessage.txt) ||
      fail "judge message does not end with the expected report"
  fi
elif ((!lowest)) && ! grep -q '^cannot open correct file ' expected; then
  fail "no judge message"
fi
# The judgement PC^2 reads, the reason behind a rejection, and on a judge
# error its message in judgeerror.txt and no judgement at all.
if [[ $verdict == judgeError ]]; then
  expectMessage "validator message" err "talvekValidator: $judgeError"
  # Memory that runs out before the run may leave no room to write it.
  if ((!lowest)) || [[ -e feedback/judgeerror.txt ]]; then
    expectMessage "judge error file" feedback/judgeerror.txt "$judgeError"
  fi
  for file in teammessage judgement judgementdetails; do
    [[ -e feedback/$file.txt ]] && fail "$file.txt for a judge error"
  done
else
  expectFileText "team message" feedback/teammessage.txt "$teamMessage"$'\n'
  [[ -e feedback/judgeerror.txt ]] && fail "judgeerror.txt for a verdict"
  if [[ $verdict == accepted ]]; then
    expectFileText "judgement" feedback/judgement.txt $'accepted\n'
    [[ -e feedback/judgementdetails.txt ]] && fail "judgement details for an accepted output"
  else
    expectFileText "judgement" feedback/judgement.txt $'No - Wrong Answer\n'
    expectFileText "judgement details" feedback/judgementdetails.txt "$details"$'\n'
  fi
fi

# testlib and CMS read the output from a path, so the ways standard input
# is attached, and the jail, which is about standard input, mean nothing to
# them.
[[ $outputMode == closed || $outputMode == directory || $outputMode == nonblocking ]] && finish && exit 0
((jailed)) && finish && exit 0

((lowest)) && useLowestLimit "$testlib" in "$fixtureInput" "$answer"
status=0
if [[ $outputMode == endless ]]; then
  "${fixtureLimit[@]}" "$testlib" in <(endless) "$answer" 2> err || status=$?
else
  "${fixtureLimit[@]}" "$testlib" in "$fixtureInput" "$answer" 2> err || status=$?
fi
expectEqual "testlib exit ($verdict)" "$wantTestlib" "$status"
expectMessage "testlib message" err "$testlibMessage"

((lowest)) && useLowestLimit "$cms" in "$answer" "$fixtureInput"
status=0
if [[ $outputMode == endless ]]; then
  "${fixtureLimit[@]}" "$cms" in "$answer" <(endless) > out 2> err || status=$?
else
  "${fixtureLimit[@]}" "$cms" in "$answer" "$fixtureInput" > out 2> err || status=$?
fi
expectEqual "cms exit ($verdict)" "$wantCms" "$status"
expectMessage "cms message" err "$cmsMessage"
case $verdict in
  accepted) expectFileText "cms outcome" out $'1.0\n' ;;
  wrong | prematureEnd | textAfter) expectFileText "cms outcome" out $'0.0\n' ;;
  judgeError) [[ -s out ]] && fail "cms gave an outcome for a judge error" ;;
esac

# SIO2 (talvekOioioi in out hint) reads standard output: OK, the case count
# and 100, or WRONG and the team message; a judge error exits 3 with
# nothing there. HUSTOJ (talvekHustoj in answer output) reads the exit
# status, 0 or 1 with the team message on standard error, or 3.
# runHostAdapter PROGRAM ARGUMENTS..., with the word OUTPUT standing for the
# judged output's path.
runHostAdapter() {
  local program=$1 word
  local arguments=()
  withOutput() {
    arguments=()
    for word in "${@:2}"; do
      if [[ $word == OUTPUT ]]; then arguments+=("$1"); else arguments+=("$word"); fi
    done
  }
  withOutput "$fixtureInput" "${@:2}"
  ((lowest)) && useLowestLimit "$program" "${arguments[@]}"
  status=0
  if [[ $outputMode == endless ]]; then
    runEndless() {
      withOutput "$1" "${@:2}"
      "${fixtureLimit[@]}" "$program" "${arguments[@]}"
    }
    runEndless <(endless) "${@:2}" > out 2> err || status=$?
  else
    "${fixtureLimit[@]}" "$program" "${arguments[@]}" > out 2> err || status=$?
  fi
}
# The lowest start limit is a fixture for static programs, and the hosts
# that build a checker themselves may link it dynamically.
if ((lowest)); then
  for program in oioioi hustoj lemon syzoj; do
    if [[ -n ${!program} ]] && ldd "${!program}" > /dev/null 2>&1; then
      echo "$program skipped: the lowest start limit is a fixture for static programs"
      printf -v "$program" '%s' ''
    fi
  done
fi
if [[ -n $oioioi || -n $hustoj ]]; then
  case $verdict in
    judgeError) oioioiOut= hustojStatus=3 hustojMessage="talvekHustoj: $judgeError" ;;
    accepted) oioioiOut=$'OK\n'"$caseCount"$'\n100\n' hustojStatus=0 hustojMessage=$teamMessage ;;
    *) oioioiOut=$'WRONG\n'"$teamMessage"$'\n' hustojStatus=1 hustojMessage=$teamMessage ;;
  esac
  [[ -n $textAfterForTestlib ]] && oioioiOut=$'WRONG\n'"$textAfterForTestlib"$'\n'
fi
if [[ -n $oioioi ]]; then
  runHostAdapter "$oioioi" in OUTPUT "$answer"
  if [[ $verdict == judgeError ]]; then
    expectEqual "oioioi exit ($verdict)" 3 "$status"
    expectMessage "oioioi message" err "talvekOioioi: $judgeError"
    [[ -s out ]] && fail "oioioi gave a verdict for a judge error"
  else
    expectEqual "oioioi exit ($verdict)" 0 "$status"
    expectFileText "oioioi verdict" out "$oioioiOut"
    [[ -s err ]] && fail "oioioi wrote to standard error: $(head -c 300 err)"
  fi
fi
if [[ -n $hustoj ]]; then
  runHostAdapter "$hustoj" in "$answer" OUTPUT
  expectEqual "hustoj exit ($verdict)" "$hustojStatus" "$status"
  expectMessage "hustoj message" err "$hustojMessage"
  [[ -s out ]] && fail "hustoj wrote to standard output: $(head -c 300 out)"
fi

# Lemon's special judge: the score and the contestant's line in two files,
# exit 0; a judge error exits 1, its reason on standard error, and writes
# no score.
if [[ -n $lemon ]]; then
  # The search for the lowest limit runs it too, so the files go after it.
  ((lowest)) && useLowestLimit "$lemon" in "$fixtureInput" "$answer" 10 score message
  rm -f score message
  status=0
  if [[ $outputMode == endless ]]; then
    "${fixtureLimit[@]}" "$lemon" in <(endless) "$answer" 10 score message > out 2> err || status=$?
  else
    "${fixtureLimit[@]}" "$lemon" in "$fixtureInput" "$answer" 10 score message > out 2> err || status=$?
  fi
  [[ -s out ]] && fail "lemon wrote to standard output: $(head -c 300 out)"
  if [[ $verdict == judgeError ]]; then
    expectEqual "lemon exit ($verdict)" 1 "$status"
    expectMessage "lemon message" err "talvekLemon: $judgeError"
    [[ -e score ]] && fail "lemon wrote a score for a judge error"
  else
    expectEqual "lemon exit ($verdict)" 0 "$status"
    [[ $verdict == accepted ]] && lemonScore=10 || lemonScore=0
    expectFileText "lemon score" score "$lemonScore"$'\n'
    expectFileText "lemon message" message "$teamMessage"
    [[ -s err ]] && fail "lemon wrote to standard error: $(head -c 300 err)"
  fi
fi

# SYZOJ's special judge, run in a folder of its own that holds answer and
# user_out: the score on standard output and the contestant's line on
# standard error; a judge error exits 1 with its reason on standard output
# in place of a score, the answer file named as it stands there.
if [[ -n $syzoj ]]; then
  mkdir syzoj
  [[ $answer == /* ]] && answerTarget=$answer || answerTarget=$PWD/$answer
  ln -s "$answerTarget" syzoj/answer
  if [[ $outputMode == endless ]]; then
    ln -s /dev/stdin syzoj/user_out
  else
    [[ $fixtureInput == /* ]] && outputTarget=$fixtureInput || outputTarget=$PWD/$fixtureInput
    ln -s "$outputTarget" syzoj/user_out
  fi
  if ((lowest)); then
    cd syzoj
    useLowestLimit "$syzoj"
    cd ..
  fi
  runSyzoj() { (cd syzoj && exec "${fixtureLimit[@]}" "$syzoj"); }
  status=0
  if [[ $outputMode == endless ]]; then
    endless | runSyzoj > out 2> err || status=${PIPESTATUS[1]}
  else
    runSyzoj > out 2> err || status=$?
  fi
  if [[ $verdict == judgeError ]]; then
    expectEqual "syzoj exit ($verdict)" 1 "$status"
    expectMessage "syzoj reason" out "talvekSyzoj: ${judgeError/"correct file $answer"/correct file answer}"
    [[ -s err ]] && fail "syzoj wrote a message for a judge error: $(head -c 300 err)"
  else
    expectEqual "syzoj exit ($verdict)" 0 "$status"
    [[ $verdict == accepted ]] && syzojScore=100 || syzojScore=0
    expectFileText "syzoj score" out "$syzojScore"$'\n'
    expectFileText "syzoj message" err "$teamMessage"$'\n'
  fi
fi
finish
