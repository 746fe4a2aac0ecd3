#!/usr/bin/env bash
# The help page against the W3C Nu Html Checker, its CSS too; any error or warning fails.
# validate_page.sh PAGE
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PAGE" >&2; exit 2; }
top=$(cd "$(dirname "$0")/../.." && pwd)
jar=$("$top/scripts/install-validator")
echo "validator: $(java -jar "$jar" --version)"
java -jar "$jar" --also-check-css --Werror "$1"
echo "PASS: $1 is valid HTML"
