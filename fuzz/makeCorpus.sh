#!/usr/bin/env bash
# Rebuilds the fixture seeds of the fuzz corpus: for every end-to-end fixture
# with a correct file, fuzz/corpus/e2e-NAME holds the correct file, the
# marker line "====" and the judged output; a table's sub-cases become
# e2e-TABLE-SUBCASE. Left out are correct files that hold the marker, and
# seeds over 16 KiB: the fuzzer's inputs stay small, and one seed of tens of
# KiB raises the length every mutant may grow to, which cut a timed run's
# executions fifteenfold. Other seeds in the corpus are left alone.
set -euo pipefail
cd "$(dirname "$0")/.."

source tests/fixtureSetup.sh
corpus=fuzz/corpus
mkdir -p "$corpus"
rm -f "$corpus"/e2e-*
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/fixture" "$work/table"

# addSeed NAME FIXTURE_FOLDER
addSeed() {
  local name=$1 fixture=$2 copy=$work/fixture
  rm -rf "${copy:?}"/*
  setUpFixture "$fixture" "$copy"
  [[ -f $copy/correct ]] || return 0
  grep -q '^====$' "$copy/correct" && return 0
  local seed=$work/seed
  { cat "$copy/correct"; printf '====\n'; [[ -f $copy/output ]] && cat "$copy/output"; } > "$seed"
  (( $(stat -c %s "$seed") <= 16384 )) || return 0
  cp "$seed" "$corpus/e2e-$name"
}

for fixture in tests/e2e/cases/*/; do
  addSeed "$(basename "$fixture")" "$fixture"
done
for table in tests/e2e/cases/*.sh; do
  [[ -f $table ]] || continue
  rm -rf "${work:?}"/table/*
  (cd "$work/table" && bash "$OLDPWD/$table")
  for subCase in "$work"/table/*/; do
    addSeed "$(basename "$table" .sh)-$(basename "$subCase")" "$subCase"
  done
done
