#!/usr/bin/env bash
# The example Polygon package as CMS's Polygon importer reads it: the task's
# title, its statement, the judging files and the "tests" test set from problem.xml, a test
# and its answer for each test counted, and files/check.cpp built with the
# importer's command. Each answer, and the reference solution's output, is
# accepted by the checker in CMS's protocol and, built as Polygon builds
# it, in testlib's.
# usage: polygonPackage.sh package
source "$(dirname "$0")/common.sh"
package=$(realpath "$1")
cd "$work"
command -v python3 > /dev/null || { echo "python3 is needed to read problem.xml"; exit 1; }

# What the importer reads, as it reads it: the first name's value, the
# judging element's files and the time limit, memory limit and test count
# of each test set.
python3 - "$package/problem.xml" > problem.txt << 'PYTHON'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
print("title", root.find("names").find("name").attrib["value"])
judging = root.find("judging")
print("files [%s] [%s]" % (judging.attrib["input-file"], judging.attrib["output-file"]))
for testset in judging:
    print("testset", testset.attrib["name"], float(testset.find("time-limit").text),
          int(testset.find("memory-limit").text), int(testset.find("test-count").text))
PYTHON
grep -q '^title .' problem.txt || fail "problem.xml has no title"
grep -q '^files \[\] \[\]$' problem.txt || fail "the judging files are not standard input and output: $(grep '^files' problem.txt)"
read -r _ testset _ _ count < <(grep '^testset ' problem.txt)
expectEqual "test set" tests "$testset"
((count > 0)) || fail "no tests"
# The importer imports a statement only from this path (its language
# folder's name as Polygon spells it); the PDF is the italy_yaml task's, the
# same problem's.
statement="$package/statements/.pdf/english/problem.pdf"
[[ -s $statement ]] || fail "no statements/.pdf/english/problem.pdf, so CMS imports no statement"
cmp -s "$statement" "$package/../cms/roundTable/statement/statement.pdf" ||
  fail "the statement differs from examples/cms/roundTable/statement/statement.pdf; run bash examples/cms/buildStatement.sh"

cp "$package/files/check.cpp" check.cpp
# Each build waited for by its process id, whose status the shell keeps
# however early it ends.
g++ -x c++ -O2 -static -DCMS -o cmsChecker check.cpp > cms.log 2>&1 &
builds=($!)
g++ -O2 -std=gnu++17 -o polygonChecker check.cpp > polygon.log 2>&1 &
builds+=($!)
g++ -O2 -std=gnu++17 -o solution "$package/solutions/main.cpp" > solution.log 2>&1 &
builds+=($!)
for build in "${builds[@]}"; do wait "$build" || { cat cms.log polygon.log solution.log; exit 1; }; done

for ((i = 1; i <= count; ++i)); do
  test=$(printf '%s/tests/%02d' "$package" "$i")
  [[ -f $test && -f $test.a ]] || { fail "test $i or its answer is missing"; continue; }
  ./solution < "$test" > solution.out || fail "the solution failed on test $i"
  for output in "$test.a" solution.out; do
    row="test $i, $(basename "$output")"
    status=0
    ./cmsChecker "$test" "$test.a" "$output" > out 2> err || status=$?
    expectEqual "CMS checker exit, $row" 0 "$status"
    expectFileText "CMS outcome, $row" out $'1.0\n'
    expectFileText "CMS message, $row" err $'translate:success\n'
    status=0
    ./polygonChecker "$test" "$output" "$test.a" 2> err || status=$?
    expectEqual "Polygon checker exit, $row" 0 "$status"
  done
done
finish
