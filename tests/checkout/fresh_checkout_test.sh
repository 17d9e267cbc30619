#!/bin/sh
# What a new user does first, in a fresh copy of the checkout (its files as
# git knows them, in a repository of their own):
#   1. `make rundir` (what `make run` does before it starts the program)
#      builds the program alone, even where GoogleTest and Google Benchmark
#      cannot be found, and configures no test;
#   2. the shipped examples compute from the copy's root and from any other
#      folder with run/vexo, their rate files found beside them;
#   3. `make install PREFIX=...` puts the program in bin/ and its files in
#      share/vexo, and the installed program computes and reports the
#      examples from an empty folder, its support and rate files found in
#      share/vexo, also after the installation is moved;
#   4. none of it leaves a file git would show.
# Usage: fresh_checkout_test.sh SOURCE_DIR WORK_DIR. Exit 77 (skipped) when
# the source is not a git checkout or a tool is missing.
set -eu

source_dir=$1
work=$2

for tool in git make cmake ninja; do
  command -v "$tool" > /dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
git -C "$source_dir" rev-parse --git-dir > /dev/null 2>&1 || { echo "skipped: not a git checkout"; exit 77; }

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work/copy" "$work/elsewhere"
copy=$work/copy

# The tracked files and the new ones not yet added, as they are now.
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard) |
  (cd "$source_dir" && xargs -0 cp --parents -t "$copy" 2> /dev/null || true)
[ -f "$copy/Makefile" ] || fail "the copy has no Makefile"
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.invalid
export GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.invalid
git -C "$copy" init -q
git -C "$copy" add -A
git -C "$copy" commit -qm "fresh checkout"

# 1. The program alone, without GoogleTest and Google Benchmark.
cd "$copy"
make rundir CMAKEFLAGS="-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON" \
  > "$work/make-rundir.log" 2>&1 || { cat "$work/make-rundir.log"; fail "make rundir"; }
[ -x run/vexo ] || fail "make rundir made no run/vexo"
[ ! -e build/tests ] || fail "make rundir configured the tests"
grep -q "Tests left out" "$work/make-rundir.log" || fail "no word that the tests are left out"
# And where GoogleTest is there, the program's target still builds no test.
cmake -S . -B build-check -G Ninja > /dev/null
if [ -d build-check/tests ] && ninja -C build-check -n vexo | grep -q '_test\.cpp'; then
  fail "the program's target builds tests"
fi
rm -rf build-check

# 2. The examples from the root of the copy and from another folder.
mkdir OUT
./run/vexo compute examples/*.dat -o OUT > "$work/compute.log" 2>&1 ||
  { cat "$work/compute.log"; fail "compute from the root of the copy"; }
examples=0
for input in examples/*.dat; do
  e=$(basename "$input" .dat)
  [ -s "OUT/$e.LCC" ] || fail "no OUT/$e.LCC"
  examples=$((examples + 1))
done
rm -r OUT
cd "$work/elsewhere"
"$copy/run/vexo" compute "$copy"/examples/*.dat -o . > "$work/elsewhere.log" 2>&1 ||
  { cat "$work/elsewhere.log"; fail "compute from another folder"; }
[ "$(ls | grep -c '\.LCC$')" = "$examples" ] || fail "not one LCC output file of each example elsewhere"

# 3. Installed into a prefix of its own, run from an empty folder. The
# user's data folder is the test's, so nothing of the machine's is read.
cd "$copy"
make install PREFIX="$work/prefix" > "$work/install.log" 2>&1 || { cat "$work/install.log"; fail "make install"; }
[ -x "$work/prefix/bin/vexo" ] || fail "no bin/vexo installed"
for f in support/*; do
  [ -f "$work/prefix/share/vexo/$(basename "$f")" ] || fail "$(basename "$f") not installed in share/vexo"
done
[ -f "$work/prefix/share/vexo/examples/HOUSE.dat" ] || fail "the examples not installed"
export XDG_DATA_HOME="$work/xdg"
installed_run() {  # PREFIX: the examples alone in an empty folder, computed and reported
  rm -rf "$work/empty" && mkdir "$work/empty" && cd "$work/empty"
  cp "$1"/share/vexo/examples/*.dat .
  "$1/bin/vexo" compute ./*.dat > "$work/installed.log" 2>&1 ||
    { cat "$work/installed.log"; fail "compute with the program installed in $1"; }
  [ "$(ls | grep -c '\.LCC$')" = "$examples" ] || fail "not one LCC output file of each example ($1)"
  "$1/bin/vexo" report detailed HOUSE.LCC -o HOUSE.RPT > "$work/installed.log" 2>&1 ||
    { cat "$work/installed.log"; fail "the detailed report with the program installed in $1"; }
  [ -s HOUSE.RPT ] || fail "no detailed report ($1)"
}
installed_run "$work/prefix"
# Moved elsewhere, it finds its files beside its own bin/ still.
mv "$work/prefix" "$work/moved"
installed_run "$work/moved"
unset XDG_DATA_HOME

# 4. Nothing left for git to show.
cd "$copy"
status=$(git status --porcelain)
[ -z "$status" ] || fail "git status shows:
$status"
rm -rf "$work"
echo "fresh checkout: program alone, examples compute, nothing left behind"
