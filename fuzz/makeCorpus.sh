#!/usr/bin/env bash
# Rebuilds the fixture seeds of the fuzz corpus: for every end-to-end fixture
# with a correct file, fuzz/corpus/e2e-NAME holds the correct file, the
# marker line "====" and the judged output; a table's sub-cases become
# e2e-TABLE-SUBCASE. Left out are correct files that hold the marker, and
# seeds over 16 KiB: the fuzzer's inputs stay small, and one seed of tens of
# KiB raises the length every mutant may grow to, which cut a timed run's
# executions fifteenfold. Other seeds in the corpus are left alone.
#
# The adapters' target, adapterFuzz, takes inputs of the same form and runs
# on both corpora; fuzz/adapterCorpus/adapter-* holds the seeds of the
# adapters' own paths: their fixtures and answer files against each output
# fixture, text after the last case, answers with no case, a byte order
# mark, and a report long enough to be cut.
set -euo pipefail
cd "$(dirname "$0")/.."

source tests/fixtureSetup.sh
corpus=fuzz/corpus
mkdir -p "$corpus"
rm -f "$corpus"/e2e-*
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/fixture" "$work/table"

# addSeed NAME FIXTURE_FOLDER [CORPUS]
addSeed() {
  local name=$1 fixture=$2 target=${3:-$corpus} copy=$work/fixture
  rm -rf "${copy:?}"/*
  setUpFixture "$fixture" "$copy"
  [[ -f $copy/correct ]] || return 0
  grep -q '^====$' "$copy/correct" && return 0
  local seed=$work/seed
  { cat "$copy/correct"; printf '====\n'; [[ -f $copy/output ]] && cat "$copy/output"; } > "$seed"
  (( $(stat -c %s "$seed") <= 16384 )) || return 0
  cp "$seed" "$target/$name"
}

# addTables CASES_FOLDER PREFIX CORPUS: every fixture folder and every
# table's sub-cases.
addTables() {
  local cases=$1 prefix=$2 target=$3 fixture table subCase
  for fixture in "$cases"/*/; do
    addSeed "$prefix-$(basename "$fixture")" "$fixture" "$target"
  done
  for table in "$cases"/*.sh; do
    [[ -f $table ]] || continue
    rm -rf "${work:?}"/table/*
    (cd "$work/table" && bash "$OLDPWD/$table")
    for subCase in "$work"/table/*/; do
      addSeed "$prefix-$(basename "$table" .sh)-$(basename "$subCase")" "$subCase" "$target"
    done
  done
}

addTables tests/e2e/cases e2e "$corpus"

adapterCorpus=fuzz/adapterCorpus
mkdir -p "$adapterCorpus"
rm -f "$adapterCorpus"/adapter-*
addTables tests/adapters/cases adapter "$adapterCorpus"
fixtures=tests/adapters/fixtures
for answer in "$fixtures"/*.ans; do
  for output in "$fixtures"/*.out "$fixtures"/twoCases.*; do
    [[ $output == *.ans ]] && continue
    { cat "$answer"; printf '====\n'; cat "$output"; } > "$adapterCorpus/adapter-$(basename "$answer" .ans)-$(basename "$output")"
  done
done
# adapterSeed NAME ANSWER OUTPUT, each as printf's %b reads it.
adapterSeed() {
  printf '%b====\n%b' "$2" "$3" > "$adapterCorpus/adapter-$1"
}
adapterSeed blank-answer-blank-output ' \n\t\r\n' '\n\v\f\n'
adapterSeed blank-answer-text-output '\n' '1\n1-2\n'
adapterSeed crlf-text-after '1\r\n1-2\r\n' '1\r\n2-1\r\nmore\r\n'
adapterSeed mark-then-text-after '1\n1-2\n' '\xef\xbb\xbf1\n2-1\n\xef\xbb\xbf\n'
adapterSeed wrong-then-text-after '2\n1-2\n3-4\n1\n5-6\n' '2\n1-2\n3-5\n1\n5-6\n7\n'
# One case of 200 pairs against an output that has none: a finding for
# each. The target repeats an input whose length is 14 or 15 modulo 16 until
# its report passes talvekValidator's judge message limit, which cuts it,
# and puts a byte order mark before the output of an odd-length input: line
# ends pad the length to 14 modulo 16.
cutSeed=$adapterCorpus/adapter-cut-judge-message
adapterSeed cut-judge-message "1\n$(seq 1 200 | sed 's/.*/&-&/' | tr '\n' ' ')\n" '1\n\n'
while (( $(stat -c %s "$cutSeed") % 16 != 14 )); do printf '\n' >> "$cutSeed"; done
