"""Where an output's last case ends, read by the format's own rules, and
what follows it: prints the first token of the text after CASES cases,
shown as the report shows a token, or nothing when only blanks follow.
With CASES 0, a correct file with no case, the whole output follows.
With --endless the output goes on with "9-9" lines, as the fixtures'
endless mode feeds it. With --testlib the blanks after the last case are
testlib's four (space, tab, CR and LF), not the format's six.

usage: textAfterLastCase.py [--endless] [--testlib] CASES OUTPUT
"""
import re
import sys

BLANKS = b" \t\n\v\f\r"
TESTLIB_BLANKS = b" \t\n\r"
# The count: blanks, a signed integer, then every blank after it.
COUNT = re.compile(rb"[ \t\n\v\f\r]*([+-]?[0-9]+)[ \t\n\v\f\r]*")
MAX_LINE = 131071


def after_cases(data, cases):
    at = 0
    for _ in range(cases):
        count = COUNT.match(data, at)
        at = count.end()
        # Each line runs to its line feed, the end, or MAX_LINE bytes.
        for _ in range(max(int(count.group(1)), 0)):
            end = data.find(b"\n", at, at + MAX_LINE)
            at = min(len(data), at + MAX_LINE) if end < 0 else end + 1
    return at


def shown(token):
    text = "".join(chr(b) if 0x21 <= b <= 0x7E else "?" for b in token[:32])
    return text + ("..." if len(token) > 32 else "")


def main():
    args = sys.argv[1:]
    endless = "--endless" in args
    blanks = TESTLIB_BLANKS if "--testlib" in args else BLANKS
    args = [arg for arg in args if arg not in ("--endless", "--testlib")]
    cases, path = int(args[0]), args[1]
    with open(path, "rb") as output:
        data = output.read()
    if endless:
        data += b"9-9\n" * (MAX_LINE // 4 + 2)
    at = re.compile(b"[" + re.escape(blanks) + b"]*").match(data, after_cases(data, cases)).end()
    if at == len(data):
        return
    line = data[at:at + MAX_LINE]
    token = line[:next((i for i, b in enumerate(line) if b in blanks), len(line))]
    print(shown(token))


main()
