#!/usr/bin/env bash
# Signing of the Windows packages, with a throwaway self-signed certificate:
#   signing_test.sh ZIP SETUP_EXE DEBUG_ZIP
# given the unsigned packages that scripts/build-windows made.
# - Without a certificate nothing is signed, and packing twice gives the same bytes.
# - Half of the settings (a certificate without its password file, a password file without its
#   certificate, or a name of no file) stops the build with its message rather than leaving it
#   unsigned.
# - With the certificate and a timestamp server (a throwaway one on the loopback address),
#   quintic.exe in the zip, the installer, and the program and uninstaller that the installer puts
#   in place (a silent install under Wine) carry timestamped signatures that verify against the
#   certificate and not against another one; a copy changed by one byte after signing fails.
# - The password reaches no command line (every osslsigncode and makensis started is recorded),
#   and appears nowhere in the source tree, the build's output, the packages or the installed files.
#   It holds characters that a regular expression or the shell would read otherwise.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 ZIP SETUP_EXE DEBUG_ZIP" >&2; exit 2; }
unsigned=("$@")
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
# shellcheck source=../e2e/wait_budget.sh
source "$top/tests/e2e/wait_budget.sh"
# shellcheck source=../../scripts/wine-env.sh
source "$top/scripts/wine-env.sh"
# The timestamp server and the X server of the silent install end on their own even if the test is
# killed outright: after the budgets of the events each awaits, and a margin for the work between
# them. The timestamp server awaits its start and the signed build's three timestamps; the install,
# the prefix's making, the installer's end and the two waits of the end of the prefix's session.
readonly LIFETIME=$((4 * QUINTIC_WAIT_SECONDS + 180))

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

run=$(mktemp -d "${TMPDIR:-/tmp}/quintic-signing.XXXXXX")
tsa_pid=''
cleanup() {
  [ -z "$tsa_pid" ] || kill "$tsa_pid" 2>/dev/null || true
  end_wine_session "$run/prefix"
  rm -rf "$run"
}
trap cleanup EXIT
chmod 700 "$run"

# Packs again from the same build, with the given environment, into the folder $1.
pack() {
  local into=$1
  shift
  env "$@" QUINTIC_WINDOWS_PACKAGES="$into" "$top/scripts/build-windows" </dev/null >"$into.list" 2>"$into.log"
}
hashes() { for f in "$@"; do sha256sum <"$f"; done; }

# Without a certificate: packed twice, into two folders, the same bytes.
for again in again twice; do
  mkdir "$run/$again"
  pack "$run/$again" -u QUINTIC_SIGN_PKCS12 -u QUINTIC_SIGN_PASSWORD_FILE || {
    cat "$run/$again.log" >&2
    fail "packing without a certificate failed"
  }
done
mapfile -t again <"$run/again.list"
mapfile -t twice <"$run/twice.list"
if [ ${#again[@]} -eq 3 ] && [ "$(hashes "${again[@]}")" = "$(hashes "${twice[@]}")" ]; then
  echo "unsigned packages packed twice: the same bytes"
  sha256sum "${again[@]}" | sed "s|$run/again/||"
else
  fail "packing twice without a certificate gave other bytes"
fi
unzip_to() { /usr/bin/python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$1" "$2"; }
unzip_to "${unsigned[0]}" "$run/unsigned"
for f in "$(find "$run/unsigned" -name quintic.exe)" "${unsigned[1]}"; do
  if osslsigncode verify -in "$f" >/dev/null 2>&1; then fail "the unsigned $(basename "$f") has a signature"; fi
done

# The throwaway certificate for code signing, its key and the password of both, made where only
# this test can read them. The password, random from openssl and then characters that a pattern or
# the shell would read otherwise, is read from its file only: no command line holds it.
cert_dir=$run/cert
password_file=$cert_dir/password
mkdir -m 700 "$cert_dir"
printf '%s\n' "$(openssl rand -hex 24)"'.*[(\$|^"'"' ?" >"$password_file"
# openssl reads a second line when one file gives two passwords.
cp "$cert_dir/password" "$cert_dir/password.again"
make_certificate() {
  local dir=$1 subject=$2
  openssl req -x509 -newkey rsa:3072 -sha256 -days 2 -subj "$subject" \
    -addext keyUsage=critical,digitalSignature -addext extendedKeyUsage=codeSigning \
    -keyout "$dir/key.pem" -passout "file:$password_file" -out "$dir/cert.pem" 2>/dev/null
  openssl pkcs12 -export -inkey "$dir/key.pem" -passin "file:$password_file" -in "$dir/cert.pem" \
    -out "$dir/signer.p12" -passout "file:$cert_dir/password.again"
}
make_certificate "$cert_dir" "/CN=Quintic test signer"
mkdir -m 700 "$run/other"
make_certificate "$run/other" "/CN=Someone else"

# Half of the settings is an error, with its message, and no packages.
half_message='Signing needs both QUINTIC_SIGN_PKCS12 and QUINTIC_SIGN_PASSWORD_FILE, each naming a file'
while read -r case settings; do
  mkdir "$run/$case"
  # shellcheck disable=SC2086 # the settings, one word each
  if pack "$run/$case" -u QUINTIC_SIGN_PKCS12 -u QUINTIC_SIGN_PASSWORD_FILE $settings; then
    fail "$case: the build went on with half of the signing settings"
  fi
  grep -qxF "$half_message" "$run/$case.log" ||
    fail "$case: the build did not say what is missing:
$(tail -n 5 "$run/$case.log")"
  [ ! -s "$run/$case.list" ] && [ -z "$(find "$run/$case" -name '*.zip' -o -name '*.exe')" ] ||
    fail "$case: the build made packages"
done <<CASES
certificate-alone QUINTIC_SIGN_PKCS12=$cert_dir/signer.p12
password-alone QUINTIC_SIGN_PASSWORD_FILE=$password_file
no-password-file QUINTIC_SIGN_PKCS12=$cert_dir/signer.p12 QUINTIC_SIGN_PASSWORD_FILE=$cert_dir/none
no-certificate-file QUINTIC_SIGN_PKCS12=$cert_dir/none.p12 QUINTIC_SIGN_PASSWORD_FILE=$password_file
CASES

# The timestamp authority: its certificate, and openssl answering the queries on the loopback
# address, for as many queries as the build sends and a few more at most.
tsa=$run/tsa
mkdir -m 700 "$tsa"
openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -noenc -subj "/CN=Quintic test timestamps" \
  -addext keyUsage=critical,digitalSignature -addext extendedKeyUsage=critical,timeStamping \
  -keyout "$tsa/key.pem" -out "$tsa/cert.pem" 2>/dev/null
echo 01 >"$tsa/serial"
cat >"$tsa/openssl.cnf" <<CONFIG
[ tsa ]
default_tsa = tsa_config
[ tsa_config ]
serial = $tsa/serial
signer_cert = $tsa/cert.pem
certs = $tsa/cert.pem
signer_key = $tsa/key.pem
signer_digest = sha256
default_policy = 1.3.6.1.4.1.0.1
digests = sha256, sha384, sha512
accuracy = secs:1
ess_cert_id_alg = sha256
CONFIG
/usr/bin/python3 "$here/timestamp_server.py" "$tsa/openssl.cnf" "$tsa/port" 10 "$LIFETIME" \
  2>"$tsa/server.log" &
tsa_pid=$!
deadline=$((SECONDS + QUINTIC_WAIT_SECONDS))
until [ -f "$tsa/port" ] || ! kill -0 "$tsa_pid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; do
  sleep 0.1
done
[ -f "$tsa/port" ] || {
  cat "$tsa/server.log" >&2
  echo "FAIL: the timestamp server did not start within $QUINTIC_WAIT_SECONDS s" >&2
  exit 1
}
timestamp_url=http://127.0.0.1:$(cat "$tsa/port")/

# Every osslsigncode and makensis that the signed build starts is recorded with its arguments.
mkdir "$run/bin"
for tool in osslsigncode makensis; do
  real=$(command -v "$tool")
  printf '#!/bin/sh\nprintf "%%s\\n" "$0 $*" >>"%s"\nexec "%s" "$@"\n' "$run/commands.log" "$real" >"$run/bin/$tool"
  chmod +x "$run/bin/$tool"
done
mkdir "$run/signed"
pack "$run/signed" PATH="$run/bin:$PATH" no_proxy=127.0.0.1 NO_PROXY=127.0.0.1 \
  QUINTIC_SIGN_PKCS12="$cert_dir/signer.p12" QUINTIC_SIGN_PASSWORD_FILE="$password_file" \
  QUINTIC_SIGN_TIMESTAMP_URL="$timestamp_url" || {
  cat "$run/signed.log" >&2
  echo "FAIL: the signed packages could not be made" >&2
  exit 1
}
mapfile -t signed <"$run/signed.list"
grep -c '/osslsigncode sign' "$run/commands.log" | grep -qx 3 ||
  fail "osslsigncode signed $(grep -c '/osslsigncode sign' "$run/commands.log") files, not 3"

# The program of the zip, and the program and uninstaller that a silent install puts in place.
unzip_to "${signed[0]}" "$run/unpacked"
zipped_exe=$(find "$run/unpacked" -name quintic.exe)
"$top/scripts/with-private-x" --lifetime "$LIFETIME" "$top/scripts/wine-run" --prefix "$run/prefix" --end-server \
  "${signed[1]}" /S '/D=C:\quintic-signed' >"$run/install.log" 2>&1 ||
  { cat "$run/install.log" >&2; fail "the signed installer did not install"; }
installed=$run/prefix/drive_c/quintic-signed

checked=0
while read -r what file; do
  if [ ! -f "$file" ]; then
    fail "$what: no file $file"
    continue
  fi
  out=$(osslsigncode verify -CAfile "$cert_dir/cert.pem" -TSA-CAfile "$tsa/cert.pem" -in "$file" 2>&1) ||
    { fail "$what: the signature does not verify against the test certificate:
$out"; continue; }
  grep -q 'Quintic test signer' <<<"$out" || fail "$what: the signer is not the test certificate"
  grep -q 'Timestamp Server Signature verification: ok' <<<"$out" && grep -q 'Quintic test timestamps' <<<"$out" ||
    fail "$what: the signature carries no timestamp of the test server:
$out"
  if osslsigncode verify -CAfile "$run/other/cert.pem" -TSA-CAfile "$tsa/cert.pem" -in "$file" >/dev/null 2>&1; then
    fail "$what: the signature verifies against another certificate too"
  fi
  # One byte changed after signing, in the middle of the signed bytes.
  cp "$file" "$run/changed"
  size=$(stat -c %s "$file")
  /usr/bin/python3 - "$run/changed" $((size / 3)) <<'FLIP'
import sys
path, at = sys.argv[1], int(sys.argv[2])
with open(path, "r+b") as f:
    f.seek(at)
    byte = f.read(1)
    f.seek(at)
    f.write(bytes([byte[0] ^ 0x01]))
FLIP
  if osslsigncode verify -CAfile "$cert_dir/cert.pem" -TSA-CAfile "$tsa/cert.pem" -in "$run/changed" >/dev/null 2>&1; then
    fail "$what: a copy changed after signing still verifies"
  fi
  echo "$what: signed by the test certificate, timestamped; a changed copy fails"
  checked=$((checked + 1))
done <<EOF
quintic.exe-in-the-zip $zipped_exe
installer ${signed[1]}
installed-quintic.exe $installed/quintic.exe
uninstaller $installed/uninstall.exe
EOF
[ "$checked" -eq 4 ] || fail "only $checked of 4 signed files checked"

# The password: on no command line, and nowhere in the tree, the build's output, the packages or
# what they install (files within the zip are compressed, so the unpacked files are searched). The
# search takes it from its file as a fixed string, and a search that fails is no answer.
status=0
leaks=$(grep -rlF -f "$password_file" --exclude-dir=.git "$top" "$run/commands.log" "$run/signed" \
  "$run/signed.log" "$run/unpacked" "$installed" "$run/install.log" 2>"$run/search.log") || status=$?
if [ "$status" -gt 1 ]; then
  fail "the search for the password failed: $(head -n 5 "$run/search.log")"
elif [ -n "$leaks" ]; then
  fail "the password is written in: $leaks"
else
  echo "the password is in no command line, log, package or installed file"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of signing failed" >&2
  exit 1
fi
echo "PASS (windows signing)"
