#!/usr/bin/env bash
# The Windows packages as they are shipped, without Wine:
#   package_test.sh ZIP SETUP_EXE DEBUG_ZIP
# - the zip, the installer and the unpacked folder stay within their sizes (below);
# - every program and DLL of the folder is stripped: no symbols, no debugging sections;
# - each names its debug file in its GNU debuglink, and the debug archive holds that file, at the
#   same path plus ".debug", with the checksum the link carries, and nothing else;
# - with both archives unpacked into one folder, x86_64-w64-mingw32-addr2line resolves addresses of
#   the stripped quintic.exe, given as a crash report gives them (offset from the module's base),
#   to the functions and source lines that hold them.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 ZIP SETUP_EXE DEBUG_ZIP" >&2; exit 2; }
zip=$1 setup=$2 debug_zip=$3
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
mingw=x86_64-w64-mingw32

# Sizes in bytes (MB = 10^6 bytes).
readonly MAX_ZIP=8000000 MAX_SETUP=7000000 MAX_UNPACKED=20000000

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

run=$(mktemp -d "${TMPDIR:-/tmp}/quintic-package.XXXXXX")
trap 'rm -rf "$run"' EXIT
unpack() { /usr/bin/python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$1" "$2"; }
unpack "$zip" "$run/program"
unpack "$debug_zip" "$run/debug"
folder=$(find "$run/program" -mindepth 1 -maxdepth 1 -type d)
[ -f "$folder/quintic.exe" ] || { echo "FAIL: the zip holds no folder with quintic.exe" >&2; exit 1; }
name=$(basename "$folder")
[ -d "$run/debug/$name" ] || { echo "FAIL: the debug archive has no folder $name" >&2; exit 1; }

size_of() { stat -c %s "$1"; }
unpacked=$(find "$folder" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
printf '%-34s %12s %12s\n' 'package' 'bytes' 'limit'
printf '%-34s %12d %12d\n' "$(basename "$zip")" "$(size_of "$zip")" "$MAX_ZIP" \
  "$(basename "$setup")" "$(size_of "$setup")" "$MAX_SETUP" \
  "$name (unpacked)" "$unpacked" "$MAX_UNPACKED"
printf '%-34s %12d\n' "$(basename "$debug_zip")" "$(size_of "$debug_zip")"
[ "$(size_of "$zip")" -le "$MAX_ZIP" ] || fail "the zip is larger than $MAX_ZIP bytes"
[ "$(size_of "$setup")" -le "$MAX_SETUP" ] || fail "the installer is larger than $MAX_SETUP bytes"
[ "$unpacked" -le "$MAX_UNPACKED" ] || fail "the unpacked folder is larger than $MAX_UNPACKED bytes"

# The number of symbols in the COFF symbol table of a PE file, from its file header.
symbol_count() {
  /usr/bin/python3 - "$1" <<'HEADER'
import struct, sys
data = open(sys.argv[1], "rb").read(4096)
pe = struct.unpack_from("<I", data, 0x3C)[0]
assert data[pe:pe + 4] == b"PE\0\0", "not a PE file"
pointer, count = struct.unpack_from("<II", data, pe + 12)
print(count if pointer else 0)
HEADER
}

# The file name and CRC-32 that a file's .gnu_debuglink section holds, as "NAME CRC".
debuglink() {
  rm -f "$run/link"
  $mingw-objcopy --dump-section .gnu_debuglink="$run/link" "$1" "$run/copy" 2>/dev/null && [ -s "$run/link" ] ||
    return 1
  /usr/bin/python3 - "$run/link" <<'LINK'
import struct, sys
data = open(sys.argv[1], "rb").read()
end = data.index(b"\0")
crc_at = (end + 4) // 4 * 4
print(data[:end].decode(), "%08x" % struct.unpack_from("<I", data, crc_at)[0])
LINK
}
crc32_of() { /usr/bin/python3 -c 'import sys, zlib; print("%08x" % zlib.crc32(open(sys.argv[1], "rb").read()))' "$1"; }

shipped=()
while IFS= read -r f; do shipped+=("$f"); done < <(cd "$folder" && find . -type f \( -name '*.exe' -o -name '*.dll' \) | sed 's|^\./||' | LC_ALL=C sort)
[ ${#shipped[@]} -ge 5 ] || fail "only ${#shipped[@]} programs and DLLs in the folder"
printf '\n%-34s %12s %12s\n' 'file' 'bytes' 'debug bytes'
for f in "${shipped[@]}"; do
  file=$folder/$f
  debug=$run/debug/$name/$f.debug
  printf '%-34s %12d %12s\n' "$f" "$(size_of "$file")" "$([ -f "$debug" ] && size_of "$debug" || echo -)"
  sections=$($mingw-objdump -h "$file" | awk '$2 ~ /^\.(debug|zdebug)/ { print $2 }' | tr '\n' ' ')
  [ -z "$sections" ] || fail "$f ships debugging sections: $sections"
  # A stripped PE file has no COFF symbol table: its file header says so.
  symbols=$(symbol_count "$file")
  [ "$symbols" = 0 ] || fail "$f keeps a symbol table of $symbols symbols"
  if ! link=$(debuglink "$file"); then
    fail "$f has no GNU debuglink"
    continue
  fi
  read -r link_name link_crc <<<"$link"
  [ "$link_name" = "$(basename "$f").debug" ] || fail "$f links to $link_name, not $(basename "$f").debug"
  if [ ! -f "$debug" ]; then
    fail "the debug archive has no $f.debug"
    continue
  fi
  [ "$(crc32_of "$debug")" = "$link_crc" ] || fail "$f.debug does not have the checksum $f's link names"
done
# Nothing in the debug archive that the folder does not ship.
while IFS= read -r d; do
  [ -f "$folder/${d%.debug}" ] || fail "the debug archive holds $d, which belongs to no shipped file"
done < <(cd "$run/debug/$name" && find . -type f | sed 's|^\./||')

# Addresses inside the program's own functions, as a crash report gives them (quintic.exe+OFFSET),
# resolved from the stripped program with the debug files unpacked beside it: each must name the
# function and a line of its body in the source tree.
cp -r "$run/debug/$name/." "$folder/"
base=$($mingw-objdump -p "$folder/quintic.exe" | awk '$1 == "ImageBase" { print $2 }')
[ -n "$base" ] || fail "quintic.exe has no ImageBase"
# Each function as the symbol table names it (Qt's entry point calls the program's main qMain), its
# source file, and the line its definition starts on.
checked=0
while read -r symbol source pattern; do
  address=$($mingw-nm "$run/debug/$name/quintic.exe.debug" | awk -v s="$symbol" '!found && $3 == s && $2 ~ /[Tt]/ { print $1; found = 1 }')
  if [ -z "$address" ]; then
    fail "quintic.exe.debug has no function $symbol"
    continue
  fi
  first=$(grep -n -m1 -E "$pattern" "$top/$source" | cut -d: -f1)
  [ -n "$first" ] || { fail "no line of $source matches $pattern"; continue; }
  # A few bytes into the function, where a return address of a call it made could point.
  offset=$(printf '0x%x' $((0x$address - 0x$base + 8)))
  resolved=$($mingw-addr2line -f -C -e "$folder/quintic.exe" "$(printf '0x%x' $((0x$base + offset)))")
  where=$(sed -n 2p <<<"$resolved")
  echo "quintic.exe+$offset -> $(head -n 1 <<<"$resolved") at $where"
  file_line=${where%% *}
  [ "${file_line%:*}" = "/quintic/$source" ] ||
    fail "quintic.exe+$offset resolved to $where, not to /quintic/$source"
  line=${file_line##*:}
  [[ $line =~ ^[0-9]+$ ]] && [ "$line" -ge "$first" ] && [ "$line" -le $((first + 40)) ] ||
    fail "quintic.exe+$offset resolved to line $line of $source; $symbol starts on line $first"
  checked=$((checked + 1))
done <<'FUNCTIONS'
_Z5qMainiPPc app/main.cpp ^int[[:space:]]main\(
_ZN6TForm1C2EP7QWidget app/main_window.cpp ^TForm1::TForm1\(
FUNCTIONS
[ "$checked" -eq 2 ] || fail "only $checked of 2 addresses were resolved"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of the Windows packages failed" >&2
  exit 1
fi
echo "PASS (windows packages: sizes, stripped files, debug links, addresses resolved)"
