#!/usr/bin/env bash
# Authenticode-signs Windows programs and libraries in place with osslsigncode, when a code
# signing certificate is configured; without one it leaves them as they are. The packaging runs
# it on the program and the libraries it ships (packaging/SignStaged.cmake), on the uninstaller
# and on the installer (makensis, packaging/NSIS.template.in).
#
#   sign-windows.sh FILE...
#   sign-windows.sh --status      one line: whether the packages will be signed, and with what
#
# The certificate comes from the environment, never from the source tree:
#   TERMARIO_SIGN_PKCS12         the PKCS#12 file holding the certificate and its private key
#   TERMARIO_SIGN_PASSWORD       its password (empty when it has none)
#   TERMARIO_SIGN_TIMESTAMP_URL  an RFC 3161 time-stamp server; without it, no time stamp
# The password goes to osslsigncode through a pipe, never on a command line, and is never
# printed.
set -euo pipefail

pkcs12="${TERMARIO_SIGN_PKCS12:-}"
timestamp="${TERMARIO_SIGN_TIMESTAMP_URL:-}"

if [ "${1:-}" = --status ]; then
  if [ -z "$pkcs12" ]; then
    echo "Packages unsigned: no code signing certificate (TERMARIO_SIGN_PKCS12)."
  elif [ -n "$timestamp" ]; then
    echo "Packages signed with $pkcs12, time-stamped by $timestamp."
  else
    echo "Packages signed with $pkcs12, not time-stamped (no TERMARIO_SIGN_TIMESTAMP_URL)."
  fi
  exit 0
fi
[ -n "$pkcs12" ] || exit 0

if ! command -v osslsigncode >/dev/null; then
  echo "sign-windows.sh: osslsigncode is not installed (scripts/windows/packages.sh installs it)" >&2
  exit 1
fi
if [ ! -r "$pkcs12" ]; then
  echo "sign-windows.sh: cannot read the certificate file $pkcs12 (TERMARIO_SIGN_PKCS12)" >&2
  exit 1
fi

for file in "$@"; do
  signed="$file.signing"
  options=(-pkcs12 "$pkcs12" -h sha256 -n "Termario" -i "https://termario.example.org/")
  [ -n "$timestamp" ] && options+=(-ts "$timestamp")
  if ! osslsigncode sign "${options[@]}" -readpass <(printf '%s' "${TERMARIO_SIGN_PASSWORD:-}") \
       -in "$file" -out "$signed" >"$signed.log" 2>&1; then
    echo "sign-windows.sh: could not sign $file:" >&2
    cat "$signed.log" >&2
    rm -f "$signed" "$signed.log"
    exit 1
  fi
  rm -f "$signed.log"
  mv -f "$signed" "$file"
done
