#!/usr/bin/env bash
# fuzz.sh: runs the fuzz targets (fuzz/) of the fuzz build, each for a while, a few at a time.
#
#   tools/fuzz.sh [--seconds N] [--jobs N] [--build DIR] [--work DIR] [TARGET...]
#
# --seconds N  how long each target runs (default 600; CI runs 20)
# --jobs N     targets running at once (default 2), each at low priority
# --build DIR  the fuzz build (default build/fuzz: cmake --preset fuzz && cmake --build --preset fuzz)
# --work DIR   where each target's growing corpus, findings and log go (default: DIR/fuzz-work);
#              a later run goes on from the corpus an earlier one left there
# TARGET       names such as png or settings (default: every fuzz/<name>.cpp)
#
# Each target starts from its seeds in fuzz/corpus/<name>/ (never written to) and the corpus
# in the work folder. Exit status 0 when no target found anything; 1 when one crashed, leaked,
# ran out of time or memory, or a sanitizer reported, with the input that did it kept in
# the work folder (crash-*, leak-*, timeout-*, oom-*) and named below; 2 for a bad command line.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=600 jobs=2 build=build/fuzz work=""
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ -n "$work" ] || work="$build/fuzz-work"
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
for t in "${targets[@]}"; do
  if [ ! -x "$build/fuzz/fuzz_$t" ]; then
    echo "fuzz.sh: no $build/fuzz/fuzz_$t (cmake --preset fuzz && cmake --build --preset fuzz)" >&2
    exit 2
  fi
done
mkdir -p "$work"
# Reports name functions and lines through an llvm-symbolizer; the runtime finds none by
# itself when only another version's is installed.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ]; then
  for s in /usr/bin/llvm-symbolizer-19 /usr/lib/llvm-19/bin/llvm-symbolizer /usr/bin/llvm-symbolizer-*; do
    if [ -x "$s" ]; then export ASAN_SYMBOLIZER_PATH=$s; break; fi
  done
fi

# One target: its output to WORK/NAME.log, its verdict as the exit status.
run_one() {
  local t=$1 dir="$work/$1"
  mkdir -p "$dir/corpus" "$dir/findings"
  # Leaks and every sanitizer report end the run; a picture decoder may ask for a lot of
  # memory legitimately (8192 x 8192), hence the memory limit above it.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    nice -n 10 "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$dir/findings/" \
    "$dir/corpus" "fuzz/corpus/$t" >"$work/$t.log" 2>&1
  local status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$t.log" | grep -o '[0-9]*$' | tail -1)
  if [ $status -eq 0 ] && ! grep -q -E 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' "$work/$t.log"; then
    echo "fuzz.sh: $t: ${runs:-?} runs in ${seconds} s, nothing found"
    return 0
  fi
  echo "fuzz.sh: $t: FOUND something after ${runs:-?} runs (exit $status); see $work/$t.log:"
  grep -E 'ERROR:|runtime error:|SUMMARY:|Test unit written' "$work/$t.log" | head -8 | sed 's/^/  /'
  return 1
}
export -f run_one
export seconds build work

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {}
status=$?
[ $status -eq 0 ] && exit 0
exit 1
