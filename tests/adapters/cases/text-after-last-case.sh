# Outputs that hold the right answer and then more. The checker never reads
# past the last case; to the adapters, anything but blanks there is a wrong
# answer, as to the judge systems they serve, where talvekTestlib, as
# testlib, takes only space, tab, CR and LF for blanks.
set -euo pipefail

answer='2\n1-2 2-3\n3-4\n1\n5-6\n'
report='\n-----------------------------\nTest Case 1\n### CORRECT ANSWER\n\n-----------------------------\nTest Case 2\n### CORRECT ANSWER\n'

# subCase NAME TAIL: the answer as the output, then TAIL.
subCase() {
  mkdir "$1"
  printf '%b' "$answer" > "$1/correct"
  printf '%b%b' "$answer" "$2" > "$1/output"
  printf '%b' "$report" > "$1/expected"
}

subCase number '42\n'
subCase word 'hello\n'
subCase answer-twice "$answer"
subCase word-without-line-end '\n\nhello'
subCase after-blank-lines '\n \t\n\r\n\v\f  x-y 1-2\n'
subCase hostile-long-token '\033[2J\377\001-0123456789012345678901234567890123456789\n'
subCase blank-lines '\n\n \t \r\n\v\f\n'
# testlib's own four blanks alone, which every adapter takes for blanks.
subCase four-blanks '\r\n \t\r\n'

# 64 MiB of blanks after the answer, read through at a limit far below it.
mkdir blanks-in-bounded-memory
printf '%b' "$answer" > blanks-in-bounded-memory/correct
printf '%b' "$report" > blanks-in-bounded-memory/expected
cat > blanks-in-bounded-memory/output.sh <<SCRIPT
printf '%b' '$answer'
head -c 67108864 /dev/zero | tr '\\0' ' '
SCRIPT
echo 32768 > blanks-in-bounded-memory/limit
