# Correct files that hold no first count. The checker's run ends silently
# on each, as at the end of the file, whatever the output: an all-blank file
# has no cases, and the adapters accept; any other text where the first
# count should stand makes a broken file, a judge error for the adapters.
set -euo pipefail

# subCase NAME CORRECT: the output is a case the correct file never reaches.
subCase() {
  mkdir "$1"
  printf '%b' "$2" > "$1/correct"
  printf '1\n1-2\n' > "$1/output"
  : > "$1/expected"
}

subCase all-blanks ' \t\n\v\f\r\n'
subCase word 'x\n1\n1-2\n'
subCase word-after-blank-lines '\n\n  \tcount 1\n1-2\n'
subCase past-max '99999999999\n1-2\n'
subCase past-min '-2147483649\n1-2\n'
subCase sign-alone '+\n1-2\n'
subCase nul-byte '\0000\n'
subCase high-byte '\xff1\n1-2\n'
