#!/usr/bin/env bash
# Checks the one-file sources: that they are what single/generate.sh writes
# today, that each compiles without a single diagnostic under the commands
# of the judge systems (and clang++ and the Windows cross compiler, at C++14
# and later), the hosts' own one-file sources under those hosts' commands,
# and that the problemtools, DOMjudge and g++ C++14 builds pass every
# end-to-end fixture, folder or table, of tests/e2e/cases and
# tests/adapters/cases, as the checker and through the adapters, the SIO2
# and HUSTOJ checkers and the Lemon and SYZOJ special judges built by their
# hosts' own commands with them; it names each fixture or sub-case that a
# build skips.
#   single/check.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=$(nproc)

programs=(talvekCheck talvekValidator talvekTestlib talvekCms)
# name|tool|Debian package|command: each runs in a folder holding only the
# source, as FILE.cpp, and builds run (run.exe on Windows). CMS's Polygon
# importer names its output; ejudge's commands are its Makefile rule for a
# testlib-mode checker and its C++ problem profile, DMOJ's its CPP17
# executor's with the README's flags; Polygon's cpp.g++17 is MinGW g++ on Windows
# with Codeforces' options, stood in for by the cross compiler. The builds
# at C++14 stand in for the judges that compile at that level, by their own
# option or by their g++'s default (GCC 10 and older), each compiler under
# its strictest warnings. The 32-bit x86 builds stand for g++ -m32: with
# SSE2, and with the build machine's own instruction set, as LibreOJ's judge
# adds -march=native; the 32-bit and 64-bit MinGW-w64 compilers build with
# and without -msse2.
commands=(
  "problemtools-release|g++|g++|g++ -g -O2 -std=gnu++17 -static -o run FILE.cpp"
  "problemtools-current|g++|g++|g++ -g -O2 -std=gnu++23 -static -o run FILE.cpp -lrt -Wl,--whole-archive -lpthread -Wl,--no-whole-archive"
  "domjudge|g++|g++|g++ -Wall -O2 -std=gnu++20 FILE.cpp -o run"
  "cms-polygon-importer|g++|g++|g++ -x c++ -O2 -static -DCMS -o run FILE.cpp"
  "clang|clang++|clang|clang++ -std=c++17 -O2 -Wall -Wextra -Wpedantic -o run FILE.cpp"
  "mingw|x86_64-w64-mingw32-g++|g++-mingw-w64-x86-64|x86_64-w64-mingw32-g++ -O2 -std=gnu++17 -static -o run.exe FILE.cpp"
  "polygon-windows|x86_64-w64-mingw32-g++|g++-mingw-w64-x86-64|x86_64-w64-mingw32-g++ -static -DONLINE_JUDGE -Wl,--stack=268435456 -O2 -std=c++17 -o run.exe FILE.cpp"
  "ejudge-testlib-mode|g++|g++|g++ -DEJUDGE -DEJUDGE -Wall -g -O2 -std=gnu++17 FILE.cpp -orun"
  "ejudge-profile|g++|g++|g++ -std=gnu++20 -Wall -Werror -O2 -D_GNU_SOURCE -DEJUDGE FILE.cpp -orun -lm"
  "dmoj|g++|g++|g++ -Wall FILE.cpp -DONLINE_JUDGE -O2 -lm -march=native -DDMOJ -std=c++17 -fmax-errors=5 -s -o run"
  "gcc-c++14|g++|g++|g++ -std=gnu++14 -O2 -Wall -Wextra -Wpedantic -static -o run FILE.cpp"
  "clang-c++14|clang++|clang|clang++ -std=c++14 -O2 -Wall -Wextra -Wpedantic -o run FILE.cpp"
  "clang-c++20|clang++|clang|clang++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -o run FILE.cpp"
  "mingw-c++14|x86_64-w64-mingw32-g++|g++-mingw-w64-x86-64|x86_64-w64-mingw32-g++ -std=gnu++14 -O2 -Wall -Wextra -Wpedantic -static -o run.exe FILE.cpp"
  "mingw-c++14-sse2|x86_64-w64-mingw32-g++|g++-mingw-w64-x86-64|x86_64-w64-mingw32-g++ -std=gnu++14 -O2 -msse2 -Wall -Wextra -Wpedantic -static -o run.exe FILE.cpp"
  "mingw-i686-c++14|i686-w64-mingw32-g++|g++-mingw-w64-i686|i686-w64-mingw32-g++ -std=gnu++14 -O2 -Wall -Wextra -Wpedantic -static -o run.exe FILE.cpp"
  "mingw-i686-c++14-sse2|i686-w64-mingw32-g++|g++-mingw-w64-i686|i686-w64-mingw32-g++ -std=gnu++14 -O2 -msse2 -Wall -Wextra -Wpedantic -static -o run.exe FILE.cpp"
  "i686-sse2|i686-linux-gnu-g++|g++-i686-linux-gnu|i686-linux-gnu-g++ -O2 -msse2 -std=gnu++14 -Wall -Wextra -Wpedantic -static -o run FILE.cpp"
  "i686-native|i686-linux-gnu-g++|g++-i686-linux-gnu|i686-linux-gnu-g++ -O2 -march=native -std=gnu++14 -Wall -Wextra -Wpedantic -static -o run FILE.cpp"
)
# The builds whose programs run the fixtures.
runBuilds=(problemtools-release domjudge gcc-c++14 i686-sse2 i686-native)

# The checkers and special judges of hosts that build them with fixed
# commands of their own, which take no -D option, so each has a one-file
# source to itself: name|tool|Debian package|programs|command. OIOIOI builds
# a package's prog/XXXchk.cpp through sioworkers as a.cpp, with the compiler
# of its sandboxes (default-cpp) or, with USE_UNSAFE_EXEC as its deployment
# settings have it, the system's (system-cpp), adding the package's
# -Wall -Wno-unused-result -Werror; with USE_SINOLPACK_MAKEFILES it runs the
# sinol makefile's rule instead. HUSTOJ's judge_client builds a downloaded
# spj.cc with no options, and its makeout.sh tries --static first; with
# GCC 10 or older, as on Ubuntu 20.04, that is gnu++14, which hustoj-gcc10
# stands in for. SYZOJ's judge builds spj_cpp17.cpp as its cpp17 and
# cpp17-clang languages (g++-8, clang++-7), for the x32 ABI unless it is set
# up with DoNotUseX32ABI; LibreOJ's judge as its cpp language with the
# options the problem gives, here C++17 and 64 bits; Hydro a checker named
# checker.cc.cc17 as its cc.cc17o2 language, and one named checker.cc as its
# cc language, at C++14. Lemon and LemonLime build nothing: the setter
# builds the program, with these commands on Linux and on Windows.
hostCommands=(
  "oioioi-sandboxed|g++|g++|talvekOioioi|g++ FILE.cpp -o run -std=c++23 -static -O3 -s -Wall -Wno-unused-result -Werror"
  "oioioi-system|g++|g++|talvekOioioi|g++ FILE.cpp -o run -std=c++20 -O2 -s -lm -Wall -Wno-unused-result -Werror"
  "oioioi-makefiles|g++|g++|talvekOioioi|g++ -Wall -lm -O3 -static -std=c++17 -Wno-unused-result FILE.cpp -o run"
  "hustoj-judge-client|g++|g++|talvekHustoj|g++ -o run FILE.cpp"
  "hustoj-makeout|g++|g++|talvekHustoj|g++ --static -o run FILE.cpp"
  "hustoj-gcc10|g++|g++|talvekHustoj|g++ -std=gnu++14 -o run FILE.cpp"
  "lemon-linux|g++|g++|talvekLemon|g++ -O2 -std=gnu++17 -static -o run FILE.cpp"
  "lemon-windows|x86_64-w64-mingw32-g++|g++-mingw-w64-x86-64|talvekLemon|x86_64-w64-mingw32-g++ -O2 -std=gnu++17 -static -o run.exe FILE.cpp"
  "syzoj-cpp17|g++|g++|talvekSyzoj|g++ FILE.cpp -o run -std=c++17 -O2 -fdiagnostics-color=always -DONLINE_JUDGE"
  "syzoj-cpp17-x32|g++|g++|talvekSyzoj|g++ FILE.cpp -o run -std=c++17 -O2 -fdiagnostics-color=always -DONLINE_JUDGE -mx32"
  "syzoj-cpp17-clang-x32|clang++|clang|talvekSyzoj|clang++ FILE.cpp -o run -std=c++17 -O2 -fdiagnostics-color=always -DONLINE_JUDGE -mx32"
  "libreoj-cpp17|g++|g++|talvekSyzoj talvekLemon|g++ -o run -std=c++17 -O2 -fdiagnostics-color=always -DONLINE_JUDGE -Wall -Wextra -Wno-unused-result -m64 -march=native FILE.cpp"
  "hydro-cc17o2|g++|g++|talvekSyzoj talvekLemon|g++ -Wall -std=c++17 -o run FILE.cpp -lm -O2 -I/include"
  "hydro-cc|g++|g++|talvekSyzoj talvekLemon|g++ -Wall -std=c++14 -o run FILE.cpp -lm -I/include"
)
hostPrograms=(talvekOioioi talvekHustoj talvekLemon talvekSyzoj)
# The host builds whose programs run the fixtures, beside those above.
oioioiRunBuild=oioioi-sandboxed
hustojRunBuild=hustoj-judge-client
lemonRunBuild=lemon-linux
syzojRunBuild=syzoj-cpp17

for entry in "${commands[@]}" "${hostCommands[@]}"; do
  IFS='|' read -r _ tool package _ <<< "$entry"
  command -v "$tool" >/dev/null || { echo "single/check.sh: $tool is not installed (Debian package $package)"; exit 1; }
done
# The x32 ABI needs its C library and C++ library for g++ and the kernel's
# headers where gcc-multilib links them; gcc-multilib cannot be installed
# beside the i686 cross compiler, so the x32 builds are made only where they
# can be, and named otherwise.
x32Probe=$work/x32Probe
mkdir -p "$x32Probe"
printf '#include <cerrno>\n#include <string>\nint main() { return errno; }\n' > "$x32Probe/probe.cpp"
x32Missing=
g++ -mx32 -o "$x32Probe/probe" "$x32Probe/probe.cpp" > /dev/null 2>&1 ||
  x32Missing="the x32 ABI's libraries and headers are not installed (Debian packages libc6-dev-x32, libx32stdc++-12-dev, gcc-multilib)"

echo "== the committed one-file sources are up to date"
bash single/generate.sh "$work/generated"
stale=0
while read -r file; do
  if ! cmp -s "$work/generated/$file" "$file"; then
    echo "$file differs from what single/generate.sh writes; run bash single/generate.sh and commit it"
    stale=1
  fi
done < <(cd "$work/generated" && find . -type f | sed 's|^\./||' | sort)
# The package in the 2025-09 layout is written whole, so a file it no
# longer has is stale too.
if ! diff -r -q "$work/generated/examples/2025-09" examples/2025-09; then
  echo "examples/2025-09 differs from what single/generate.sh writes; run bash single/generate.sh and commit it"
  stale=1
fi
((stale == 0))

# The library headers the one-file sources may include: headers that GCC 6's
# library has at C++14 (so no <string_view>, <optional>, <variant>, <any>,
# <charconv>, <filesystem>, <memory_resource> or <execution>), as judges
# still build checkers with GNU C++ 6, and the system headers of
# src/platform/.
allowedHeaders=(
  algorithm array cerrno chrono climits csignal cstddef cstdint cstdio cstdlib cstring memory new
  string
  emmintrin.h fcntl.h intrin.h io.h ntsecapi.h poll.h stdlib.h sys/mman.h sys/random.h sys/stat.h unistd.h windows.h
)
echo "== the one-file sources include only the allowed library headers, and stop an older language level at one error"
declare -A allowed
for header in "${allowedHeaders[@]}"; do allowed[$header]=1; done
floorBroken=0
for program in "${programs[@]}" "${hostPrograms[@]}"; do
  while read -r header; do
    if [[ -n $header && -z ${allowed[$header]:-} ]]; then
      echo "single/$program.cpp includes <$header>, which is not on the list of allowed headers in single/check.sh"
      floorBroken=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' "single/$program.cpp" | sort -u)
  messages=$(g++ -std=gnu++11 -fsyntax-only "single/$program.cpp" 2>&1 || true)
  if [[ $(grep -c 'error:' <<< "$messages") != 1 ]] || ! grep -q 'error: #error .*-std=c++14' <<< "$messages"; then
    echo "single/$program.cpp with g++ -std=gnu++11 does not stop at the one error that names -std=c++14:"
    head -n 20 <<< "$messages"
    floorBroken=1
  fi
done
((floorBroken == 0))
echo "ok: ${programs[*]} ${hostPrograms[*]}"

# compileOne NAME COMMAND PROGRAM SOURCE: any output of the compiler, even
# a warning, is a failure.
compileOne() {
  local name=$1 command=$2 program=$3 source=$4 folder
  folder=$work/build/$name/$program
  mkdir -p "$folder"
  cp "$source" "$folder/$program.cpp"
  if ! (cd "$folder" && ${command//FILE/$program} > messages 2>&1) || [[ -s $folder/messages ]]; then
    echo "FAIL: $program with $name: ${command//FILE/$program}"
    head -n 40 "$folder/messages"
    return 1
  fi
  echo "ok: $program with $name"
}
export -f compileOne
export work

echo "== compiling with each judge system's command"
compileJobs=()
for entry in "${commands[@]}"; do
  IFS='|' read -r name _ _ command <<< "$entry"
  for program in "${programs[@]}"; do compileJobs+=("$name" "$command" "$program" "single/$program.cpp"); done
done
hostSkipped=()
for entry in "${hostCommands[@]}"; do
  IFS='|' read -r name _ _ hostTargets command <<< "$entry"
  if [[ $command == *-mx32* && -n $x32Missing ]]; then
    hostSkipped+=("$name: $x32Missing")
    continue
  fi
  for program in $hostTargets; do compileJobs+=("$name" "$command" "$program" "single/$program.cpp"); done
done
printf '%s\0' "${compileJobs[@]}" | xargs -0 -n 4 -P "$jobs" bash -c 'compileOne "$@"' _
if ((${#hostSkipped[@]})); then
  echo "not built here:"
  printf '    %s\n' "${hostSkipped[@]}"
fi

# runFixture BUILD FIXTURE: the checker and the adapters of one build
# on one fixture folder or table; 77 is a skip. Each skip, of a fixture or
# of a table's sub-case, is kept as a line of $work/skipped, with its reason.
runFixture() {
  local build=$1 fixture=$2 programs log status
  programs=$work/build/$build
  log=$(mktemp "$work/log.XXXXXX")
  status=0
  timeout 120 bash tests/e2e/runCase.sh "$programs/talvekCheck/run" "$fixture" > "$log" 2>&1 || status=$?
  skips "$build" "$fixture" checker "$log" "$status"
  if ((status == 0 || status == 77)); then
    status=0
    timeout 120 bash tests/adapters/fixtureAgreement.sh \
      --oioioi "$work/build/$oioioiRunBuild/talvekOioioi/run" --hustoj "$work/build/$hustojRunBuild/talvekHustoj/run" \
      --lemon "$work/build/$lemonRunBuild/talvekLemon/run" --syzoj "$work/build/$syzojRunBuild/talvekSyzoj/run" \
      "$programs/talvekValidator/run" "$programs/talvekTestlib/run" "$programs/talvekCms/run" "$fixture" \
      > "$log.adapters" 2>&1 || status=$?
    skips "$build" "$fixture" adapters "$log.adapters" "$status"
    cat "$log.adapters" >> "$log"
  fi
  if ((status != 0 && status != 77)); then
    echo "FAIL: $build on $fixture"
    sed 's/^/    /' "$log"
    return 1
  fi
}

# skips BUILD FIXTURE checker|adapters LOG STATUS
skips() {
  local build=$1 fixture=$2 run=$3 log=$4 status=$5 reason
  if ((status == 77)); then
    reason=$(tail -n 1 "$log")
    [[ -n $reason ]] || reason="no counterpart in the adapters"
    echo "$fixture, $run, $build: $reason" >> "$work/skipped"
  fi
  sed -n -E "s|^sub-case ([^ ]+) skipped: (.*)$|$fixture/\1, $run, $build: \2|p" "$log" >> "$work/skipped"
}
export -f runFixture skips
export oioioiRunBuild hustojRunBuild lemonRunBuild syzojRunBuild

# Every fixture folder and table, as tests/CMakeLists.txt and
# tests/adapters/CMakeLists.txt define their tests.
fixtures=()
for fixture in tests/e2e/cases/* tests/adapters/cases/*; do
  if [[ -d $fixture || $fixture == *.sh ]]; then fixtures+=("$fixture"); fi
done
echo "== the ${#fixtures[@]} end-to-end fixtures through the ${runBuilds[*]} builds, as the checker and through the adapters, with the $oioioiRunBuild, $hustojRunBuild, $lemonRunBuild and $syzojRunBuild host builds"
fixtureJobs=()
for build in "${runBuilds[@]}"; do
  for fixture in "${fixtures[@]}"; do fixtureJobs+=("$build" "$fixture"); done
done
: > "$work/skipped"
printf '%s\0' "${fixtureJobs[@]}" | xargs -0 -n 2 -P "$jobs" bash -c 'runFixture "$@"' _
echo "ok: ${#fixtures[@]} fixtures through each of ${runBuilds[*]}"
if [[ -s $work/skipped ]]; then
  echo "skipped there (fixture or sub-case, run, build: why):"
  sort "$work/skipped" | sed 's/^/    /'
fi

echo "== the example problem package in both layouts, its submissions judged by its validator folder built as problemtools builds it"
for package in examples/handshakes examples/2025-09/handshakes; do
  bash tests/adapters/examplePackage.sh "$work/build/problemtools-release/talvekValidator/run" "$package"
done
echo "single/check.sh: all passed"
