#!/usr/bin/env bash
# Writes each program as one self-contained source file, for judge systems
# that build a checker from a single .cpp with no include path:
#   single/talvekCheck.cpp, single/talvekValidator.cpp,
#   single/talvekTestlib.cpp, single/talvekCms.cpp, single/talvekOioioi.cpp,
#   single/talvekHustoj.cpp, single/talvekLemon.cpp (Lemon and LemonLime),
#   single/talvekSyzoj.cpp (SYZOJ),
# and the example copies a problem setter uploads as they are:
#   examples/handshakes/output_validators/talvek/talvekValidator.cpp,
#   examples/2025-09/handshakes/output_validator/talvekValidator.cpp,
#   examples/polygon/files/check.cpp, examples/oioioi/hsk/prog/hskchk.cpp;
# the whole of examples/2025-09/handshakes, the example package in that
# layout, is written first by examples/layout2025.sh.
# A program's file holds its project headers in include order, each once,
# then the .cpp files of the libraries it links as CMakeLists.txt lists them,
# then its main; src/platform/system.cpp comes last before main, so that the
# macros of the operating system's headers it includes reach no other code.
# Each piece sits under a banner naming the file it came from.
#   single/generate.sh [OUTPUT_ROOT]   (default: the repository)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root}
cd "$root"

fail() {
  echo "single/generate.sh: $*" >&2
  exit 1
}

# program:main source:libraries it links, as in CMakeLists.txt.
programs=(
  "talvekCheck:src/talvekCheck.cpp:talvekCore"
  "talvekValidator:src/talvekValidator.cpp:talvekCore talvekAdapters validatorProtocol"
  "talvekTestlib:src/talvekTestlib.cpp:talvekCore talvekAdapters testlibProtocol cmsProtocol"
  "talvekCms:src/talvekCms.cpp:talvekCore talvekAdapters cmsProtocol"
  "talvekOioioi:src/talvekOioioi.cpp:talvekCore talvekAdapters oioioiProtocol"
  "talvekHustoj:src/talvekHustoj.cpp:talvekCore talvekAdapters hustojProtocol"
  "talvekLemon:src/talvekLemon.cpp:talvekCore talvekAdapters lemonProtocol"
  "talvekSyzoj:src/talvekSyzoj.cpp:talvekCore talvekAdapters syzojProtocol"
)
# The copies of the examples, and the program each one is.
examples=(
  "examples/handshakes/output_validators/talvek/talvekValidator.cpp:talvekValidator"
  "examples/2025-09/handshakes/output_validator/talvekValidator.cpp:talvekValidator"
  "examples/polygon/files/check.cpp:talvekTestlib"
  "examples/oioioi/hsk/prog/hskchk.cpp:talvekOioioi"
)
lastSource=src/platform/system.cpp

# The .cpp files of an add_library() in CMakeLists.txt, in their order.
librarySources() {
  local sources
  sources=$(awk -v name="$1" '
    !inside && $0 ~ "^[ \t]*add_library\\([ \t]*" name "([ \t)]|$)" { inside = 1; sub(/^[^(]*\(/, "") }
    inside {
      done = index($0, ")") > 0
      sub(/\).*/, ""); sub(/#.*/, "")
      for (i = 1; i <= NF; ++i) if ($i ~ /\.cpp$/) print $i; else if ($i ~ /\$/) print "UNRESOLVED " $i
      if (done) exit
    }' CMakeLists.txt)
  [[ -n $sources ]] || fail "CMakeLists.txt has no add_library($1 ...) with .cpp files"
  grep -q '^UNRESOLVED ' <<< "$sources" && fail "add_library($1 ...) names a variable, which this script cannot follow"
  printf '%s\n' "$sources"
}

# The project includes of a file, one a line, as paths under src/.
projectIncludes() {
  awk -v file="$1" '
    /^[ \t]*#[ \t]*if/ { ++depth }
    /^[ \t]*#[ \t]*endif/ { --depth }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
      path = $0; sub(/^[^"]*"/, "", path); sub(/".*/, "", path)
      # Every header is placed once at the top, so an include that depends
      # on a condition cannot be kept as written.
      if (depth > 0) { print file ": conditional project include " path > "/dev/stderr"; exit 1 }
      print path
    }
    /^[ \t]*#[ \t]*include[ \t]*</ {
      path = $0; sub(/^[^<]*</, "", path); sub(/>.*/, "", path)
      print "ANGLED " path
    }' "$1"
}

declare -A state
headers=()

# Adds the project headers a file includes, and theirs before them.
visitIncludes() {
  local file=$1 include includes
  includes=$(projectIncludes "$file") || fail "cannot place the includes of $file"
  while read -r include; do
    [[ -n $include ]] || continue
    if [[ $include == "ANGLED "* ]]; then
      [[ -e src/${include#ANGLED } ]] && fail "$file includes the project file ${include#ANGLED } with <...>; use \"...\""
      continue
    fi
    [[ -f src/$include ]] || fail "$file includes \"$include\", which is not under src/"
    case ${state[$include]:-} in
      done) ;;
      visiting) fail "include cycle through src/$include" ;;
      *)
        state[$include]=visiting
        visitIncludes "src/$include"
        state[$include]=done
        headers+=("src/$include")
        ;;
    esac
  done <<< "$includes"
}

# A file's text without #pragma once and the project includes, and without
# the blank lines those leave at its start or doubled.
strippedText() {
  awk '
    /^[ \t]*#[ \t]*pragma[ \t]+once/ || /^[ \t]*#[ \t]*include[ \t]*"/ { dropped = 1; next }
    /^[ \t]*$/ { if (dropped && (!printed || lastBlank)) next; lastBlank = 1; printed = 1; print; next }
    { dropped = 0; lastBlank = 0; printed = 1; print }' "$1"
}

piece() {
  printf '\n// ---- %s ----\n' "$1"
  strippedText "$1"
}

declare -A libraryList
for entry in "${programs[@]}"; do
  IFS=: read -r _ _ libraries <<< "$entry"
  for library in $libraries; do
    [[ -n ${libraryList[$library]:-} ]] && continue
    libraryList[$library]=$(librarySources "$library")
    while read -r source; do
      [[ -f $source ]] || fail "CMakeLists.txt lists $source, which does not exist"
    done <<< "${libraryList[$library]}"
  done
done
grep -q -x -F "$lastSource" <<< "${libraryList[talvekCore]}" ||
  fail "$lastSource is no longer in talvekCore; say in this script where its successor goes"

# Every .cpp under src/ must be in a program, or the one-file builds would
# silently miss it.
declare -A known
for entry in "${programs[@]}"; do
  IFS=: read -r _ main libraries <<< "$entry"
  known[$main]=1
  for library in $libraries; do
    [[ -n ${libraryList[$library]:-} ]] || fail "the library $library is not read from CMakeLists.txt"
    while read -r source; do known[$source]=1; done <<< "${libraryList[$library]}"
  done
done
allSources=$(find src -name '*.cpp' | sort)
while read -r source; do
  [[ -n ${known[$source]:-} ]] || fail "$source is in none of the programs' targets; add its target to this script"
done <<< "$allSources"

declare -A generated
for entry in "${programs[@]}"; do
  IFS=: read -r program main libraries <<< "$entry"
  sources=()
  for library in $libraries; do
    while read -r source; do
      [[ $source == "$lastSource" ]] || sources+=("$source")
    done <<< "${libraryList[$library]}"
  done
  sources+=("$lastSource" "$main")

  state=()
  headers=()
  for source in "${sources[@]}"; do visitIncludes "$source"; done

  text=$(
    printf '// %s as one source file, written by single/generate.sh from the sources\n' "$program"
    printf '// under src/ and the library lists of CMakeLists.txt. Do not edit it: change\n'
    printf '// those and run `bash single/generate.sh`. Each piece below starts with a\n'
    printf '// banner naming the file it came from. It needs only a C++14 compiler:\n'
    printf '//   g++ -O2 -std=gnu++14 -static -o %s <this file>\n' "$program"
    # An older language level stops at one error that says what to add:
    # the whole body is skipped, as g++ goes on after #error. MSVC keeps
    # __cplusplus at 199711L unless /Zc:__cplusplus, and gives its level in
    # _MSVC_LANG.
    printf '\n#if (defined(_MSVC_LANG) && _MSVC_LANG < 201402L) || (!defined(_MSVC_LANG) && __cplusplus < 201402L)\n'
    printf '#error "%s needs C++14 or later: compile with -std=c++14 or later (g++, clang++) or /std:c++14 (MSVC)"\n' "$program"
    printf '#else\n'
    for file in "${headers[@]}" "${sources[@]}"; do piece "$file"; done
    printf '\n#endif\n'
  )
  grep -q '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' <<< "$text" && fail "a project include is left in $program"
  generated[$program]=$text
done

write() {
  mkdir -p "$(dirname "$out/$1")"
  printf '%s\n' "$2" > "$out/$1.new"
  mv "$out/$1.new" "$out/$1"
}
for entry in "${programs[@]}"; do
  program=${entry%%:*}
  write "single/$program.cpp" "${generated[$program]}"
done
bash examples/layout2025.sh examples/handshakes "$out/examples/2025-09/handshakes"
for entry in "${examples[@]}"; do
  IFS=: read -r path program <<< "$entry"
  write "$path" "${generated[$program]}"
done
