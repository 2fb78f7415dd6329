#!/usr/bin/env bash
# Every program says the project's version: --version, and k720-cli's get_lib_version.
# versions.sh VERSION PROGRAM...
set -u
want=$1
shift
fail() { echo "FAIL: $*"; exit 1; }
cli=
for prog in "$@"; do
  name=$(basename "$prog")
  out=$(QT_QPA_PLATFORM=offscreen "$prog" --version </dev/null)
  status=$?
  [ $status -eq 0 ] || fail "$name --version: exit status $status"
  [ "$out" = "$name $want" ] || fail "$name --version: '$out', not '$name $want'"
  [ "$name" = k720-cli ] && cli=$prog
done
if [ -n "$cli" ]; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  out=$(K720_CONFIG=$tmp/k720.ini "$cli" --workdir "$tmp" "get_lib_version;")
  case "$out" in
    *";$want;") ;;
    *) fail "get_lib_version: '$out' does not end in ;$want;" ;;
  esac
fi
echo "versions: $want"
