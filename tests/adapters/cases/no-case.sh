# Correct files with no case, empty or blanks alone. The checker prints
# nothing for them; to the adapters the whole output follows the last case,
# so that any text in it is a wrong answer, and blanks alone are fine.
set -euo pipefail

# subCase NAME CORRECT OUTPUT
subCase() {
  mkdir "$1"
  printf '%b' "$2" > "$1/correct"
  printf '%b' "$3" > "$1/output"
  : > "$1/expected"
}

subCase empty-correct-pair '' '1-2\n'
subCase blank-correct-count-after-blank-lines ' \n\t\r\n' '\n\n \t1\n1-2\n'
subCase blank-correct-blank-output ' \n\t\r\n' '\n \t\r\n\v\f'
subCase empty-correct-empty-output '' ''
