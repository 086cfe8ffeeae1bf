# Counts at and past the ends of the 32-bit range, on either side. Each
# sub-case is one case whose correct line is "1-2 3-4" and whose output line
# is "4-3", so that the lines a count announces are still judged.
set -euo pipefail

# subCase NAME CORRECT_COUNT OUTPUT_COUNT [REPORT_LINE...]: no report lines
# means that no case begins, so the report is empty.
subCase() {
  local name=$1 correctCount=$2 outputCount=$3
  shift 3
  mkdir "$name"
  printf '%s\n1-2 3-4\n' "$correctCount" > "$name/correct"
  printf '%s\n4-3\n' "$outputCount" > "$name/output"
  : > "$name/expected"
  if (($#)); then
    printf '\n-----------------------------\nTest Case 1\n' > "$name/expected"
    printf '%s\n' "$@" >> "$name/expected"
  fi
}

# Both sides announce far more lines than they hold: the missing ones are
# empty, and reading them ends quickly.
subCase max-both 2147483647 2147483647 \
  'Incorrect output. 2-1 not in output.' \
  '### WRONG ANSWER: 1 incorrects'
subCase max-correct 2147483647 1 \
  'Incorrect output. 2147483647 != 1' \
  'Incorrect output. 2-1 not in output.' \
  '### WRONG ANSWER: 2 incorrects'
subCase max-output 1 2147483647 \
  'Incorrect output. 1 != 2147483647' \
  'Incorrect output. 2-1 not in output.' \
  '### WRONG ANSWER: 2 incorrects'
# A count below 1 reads no lines, so the output's 4-3 is never judged.
subCase min-output 1 -2147483648 \
  'Incorrect output. 1 != -2147483648' \
  'Incorrect output. 2-1 not in output.' \
  'Incorrect output. 4-3 not in output.' \
  '### WRONG ANSWER: 3 incorrects'
# A count outside the range is no count: the output's ends the run early,
# the correct file's ends it normally.
subCase past-max-output 1 2147483648 'premature end of output'
subCase past-min-output 1 -2147483649 'premature end of output'
subCase past-max-correct 2147483648 1
subCase past-min-correct -2147483649 1
