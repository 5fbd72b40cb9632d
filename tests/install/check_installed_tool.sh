#!/usr/bin/env bash
# Usage: check_installed_tool.sh BUILD_DIR HOST_SOURCE WORK_DIR CXX VERSION_FILE [PYTHON_PACKAGE_DIR]
#
# Installs BUILD_DIR into a fresh prefix, then checks what a user and a host
# find there: a host program built with `pkg-config --cflags --libs redavudeva`
# reads a chart; `swatchlog --version`, the header's REDAVUDEVA_VERSION_STRING
# and (with PYTHON_PACKAGE_DIR) the Python module's __version__ are the
# version of VERSION_FILE; `man -l share/man/man1/swatchlog.1` renders without
# a warning and shows the usage line of every command `swatchlog --help`
# lists. Exits 77 (skipped) after the other checks when man is not installed.
set -euo pipefail
trap 'echo "FAILED: line $LINENO: $BASH_COMMAND" >&2' ERR
build_dir=$1 host_source=$2 work=$3 cxx=$4 version_file=$5 python_dir=${6:-}

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
version=$(head -n 1 "$version_file")

# pkg-config finds the installed library by the prefix alone.
pc_file=$(find "$prefix" -name redavudeva.pc)
[ -n "$pc_file" ] || fail "no redavudeva.pc under $prefix"
export PKG_CONFIG_PATH
PKG_CONFIG_PATH=$(dirname "$pc_file")
[ "$(pkg-config --modversion redavudeva)" = "$version" ] ||
    fail "pkg-config --modversion redavudeva is $(pkg-config --modversion redavudeva), not $version"
# shellcheck disable=SC2046 # the flags are words
"$cxx" -std=c++17 "$host_source" -o "$work/pkg_config_host" $(pkg-config --cflags --libs redavudeva)
libdir=$(pkg-config --variable=libdir redavudeva)

printf 'CGATS.17\nNUMBER_OF_SETS\t2\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\nBEGIN_DATA\n1\t55\t-37\t-50\n2\t48\t74\t-3\nEND_DATA\n' >"$work/chart.txt"
output=$(LD_LIBRARY_PATH="$libdir" "$work/pkg_config_host" "$work/chart.txt")
expected=$(printf '%s\ncode 0, 2 patches' "$version")
[ "$output" = "$expected" ] || fail "the pkg-config host printed \"$output\", not \"$expected\""

# One version everywhere.
tool="$prefix/bin/swatchlog"
[ "$("$tool" --version)" = "swatchlog $version" ] ||
    fail "swatchlog --version printed \"$("$tool" --version)\", not \"swatchlog $version\""
if [ -n "$python_dir" ]; then
    python_version=$(PYTHONPATH="$python_dir" PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -c \
        'import redavudeva; print(redavudeva.__version__)')
    [ "$python_version" = "$version" ] || fail "redavudeva.__version__ is $python_version, not $version"
fi

# The man page renders, says nothing groff warns about, and holds every command.
man_page="$prefix/share/man/man1/swatchlog.1"
[ -f "$man_page" ] || fail "no $man_page"
if ! command -v man >/dev/null; then
    echo "man (Debian man-db) is not installed: the man page was not rendered"
    exit 77
fi
LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$man_page" >"$work/man.txt" 2>"$work/man-warnings.txt" ||
    fail "man -l $man_page failed: $(cat "$work/man-warnings.txt")"
[ ! -s "$work/man-warnings.txt" ] || fail "man -l $man_page warned: $(cat "$work/man-warnings.txt")"
commands=$("$tool" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z0-9-]*\) .*/\1/p')
[ -n "$commands" ] || fail "swatchlog --help lists no commands"
for command in $commands; do
    help=$("$tool" "$command" --help) # whole: a reader that stops early would fail the pipe
    usage=${help%%$'\n'*}
    grep -qxF "       $usage" "$work/man.txt" ||
        fail "the man page does not show \"$usage\" (swatchlog $command)"
done
grep -q "^SWATCHLOG(1) .*swatchlog $version" "$work/man.txt" ||
    grep -q "swatchlog $version .*SWATCHLOG(1)$" "$work/man.txt" ||
    fail "the man page does not name swatchlog $version"
echo "installed: pkg-config host, version $version everywhere, man page with $(echo "$commands" | wc -w) commands"
