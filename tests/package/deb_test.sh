#!/usr/bin/env bash
# The Debian package, made into a temporary folder and checked; nothing is
# installed. Skipped (77) where dpkg-shlibdeps is missing.
set -u
build=$1
here=$(dirname "$0")
command -v dpkg-shlibdeps >/dev/null || { echo "no dpkg-shlibdeps (dpkg-dev)"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; echo "FAIL: cpack"; exit 1; }
"$here/check_deb.sh" "$tmp"/k720_*.deb
