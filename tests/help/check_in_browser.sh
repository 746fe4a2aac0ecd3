#!/usr/bin/env bash
# The help page in headless Chromium: it requests nothing but itself, even when printed and in a
# narrow window; it fits windows 320 and 360 pixels wide without a sideways scroll of the page; and
# it prints on A4 with all its sections. check_in_browser.sh PAGE
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PAGE" >&2; exit 2; }
page=$(realpath "$1")
top=$(cd "$(dirname "$0")/../.." && pwd)
driver=$top/scripts/chromium-page
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quintic-help.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

echo "--- requests"
"$driver" requests "$page" >"$scratch/requests"
self=$(/usr/bin/python3 -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$page")
while read -r url; do
  [ "$url" = "$self" ] || fail "the page requests $url"
done <"$scratch/requests"
grep -qxF "$self" "$scratch/requests" || fail "the page itself was never requested"

echo "--- narrow windows"
for width in 320 360; do
  read -r _ content _ viewport < <("$driver" layout "$page" --width "$width")
  echo "width $width: content $content, viewport $viewport"
  [ "$content" = "$viewport" ] || fail "at $width px the page is $content px wide"
done

echo "--- printed"
"$driver" pdf "$page" "$scratch/help.pdf"
size=$(pdfinfo "$scratch/help.pdf" | sed -n 's/^Page size: *//p')
pages=$(pdfinfo "$scratch/help.pdf" | sed -n 's/^Pages: *//p')
echo "$pages pages of $size"
case $size in
  *"(A4)"*) ;;
  *) fail "the pages are $size, not A4" ;;
esac
pdftotext "$scratch/help.pdf" "$scratch/help.txt"
# Every heading of the page is in the print, the last one too.
while read -r heading; do
  grep -qF "$heading" "$scratch/help.txt" || fail "the print lacks «$heading»"
done < <(/usr/bin/python3 - "$page" <<'HEADINGS'
import re, sys, html
text = open(sys.argv[1], encoding="utf-8").read()
for match in re.finditer(r"<h([23]) id=\"[^\"]+\">(.*?)</h\1>", text, re.S):
    print(html.unescape(re.sub(r"<[^>]+>", "", match.group(2))).strip())
HEADINGS
)

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "PASS: $page"
