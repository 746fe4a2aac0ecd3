#!/usr/bin/env bash
# Checks a built Debian package of Quintic: lintian, the desktop entry, the AppStream metadata, the
# help page, the icons, that apt can install it, and that the program its menu entry names starts
# from the unpacked files on an X server and on Wayland. check_package.sh QUINTIC_DEB
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 QUINTIC_DEB" >&2; exit 2; }
deb=$(realpath "$1")
top=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quintic-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

echo "--- lintian"
# Any warning fails as well as an error: a warning that is accepted belongs, explained, in the
# package's lintian overrides. lintian notes that it runs as root; that note is about this check.
lintian --fail-on error,warning --display-info "$deb" || fail "lintian reports on $deb"

echo "--- dates: the package's archives and files all dated by the commit built"
# Dated by the clock, two builds of one commit would differ.
date=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct)}
/usr/bin/python3 - "$deb" "$date" <<'DATES' || fail "$deb is not dated by the commit alone"
import io, sys, tarfile
deb, date = sys.argv[1], int(sys.argv[2])
data = open(deb, "rb").read()
assert data.startswith(b"!<arch>\n")
dates, at = {}, 8
while at < len(data):
    name, mtime, size = data[at:at + 16], data[at + 16:at + 28], int(data[at + 48:at + 58])
    member = data[at + 60:at + 60 + size]
    dates[name.decode().strip()] = int(mtime)
    if name.startswith((b"control.tar", b"data.tar")):
        with tarfile.open(fileobj=io.BytesIO(member)) as archive:
            for entry in archive:
                dates[name.decode().strip() + ":" + entry.name] = entry.mtime
    at += 60 + size + size % 2
wrong = {name: mtime for name, mtime in dates.items() if mtime != date}
for name, mtime in wrong.items():
    print("%s is dated %d, not %d" % (name, mtime, date), file=sys.stderr)
sys.exit(1 if wrong or not dates else 0)
DATES

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
entries=("$root"/usr/share/applications/*.desktop)
if [ ${#entries[@]} -ne 1 ] || [ ! -f "${entries[0]}" ]; then
  fail "not one desktop entry: ${entries[*]}"
fi
entry=${entries[0]}
id=$(basename "$entry" .desktop)

echo "--- desktop-file-validate $id.desktop"
# A hint fails too: one of them is an entry in two main categories, shown twice in some menus.
validation=$(desktop-file-validate "$entry" 2>&1) || fail "the desktop entry is not valid: $validation"
[ -z "$validation" ] || fail "desktop-file-validate: $validation"
key() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
[ "$(key Icon)" = "$id" ] || fail "the entry's icon is $(key Icon), not $id"

echo "--- appstreamcli validate $id.metainfo.xml, and the installed tree"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream metadata is not valid"
appstreamcli validate-tree --no-net "$root" || fail "the installed tree does not validate"

echo "--- the help page"
# Where the manual page says it is, byte for byte the page of the sources.
help=$root/usr/share/doc/quintic/help/Algebra.htm
[ -f "$help" ] || fail "no help page at /usr/share/doc/quintic/help/Algebra.htm"
cmp -s "$help" "$top/help/Algebra.htm" || fail "the packaged help page is not help/Algebra.htm"
zcat "$root/usr/share/man/man1/quintic.1.gz" | grep -qF 'usr/share/doc/quintic/help/Algebra.htm' ||
  fail "the manual page does not say where the help page is"

echo "--- icons"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}" ] ||
    fail "no ${size}x${size} icon at $png"
done

echo "--- apt, simulated"
# Every dependency resolves from the archive; nothing is installed here.
apt-get install --simulate -qq "$deb" >"$scratch/apt.log" 2>&1 || {
  cat "$scratch/apt.log" >&2
  fail "apt cannot install $deb"
}

echo "--- the menu entry's command, started from the unpacked package"
command=$(key Exec)
[ "$command" = quintic ] || fail "the entry runs «$command», not quintic"
export PATH="$root/usr/bin:$PATH" QUINTIC_WM_CLASS
QUINTIC_WM_CLASS=$(key StartupWMClass)
bash "$(dirname "$0")/start_unpacked.sh" "$command" "$root/usr/bin/quintic" ||
  fail "the unpacked program did not come up"
echo "--- the unpacked program on Wayland, with the entry's id as its app id"
QUINTIC_APP_ID=$id "$top/tests/e2e/run_atspi.sh" wayland "$root/usr/bin/quintic" start ||
  fail "the unpacked program did not come up on Wayland"
echo "PASS: $deb"
