#!/usr/bin/env bash
# The Win32 backend under wine against the virtual register: the native k720-sim
# makes a pseudo-terminal, wine's COM1 is mapped to it (the Ports key, from which
# wine's mount manager keeps dosdevices/com1, and the link itself for the
# running wineserver), and win32_com_test.exe talks to COM1 as to a serial port.
# The register hands every packet over in two halves 120 ms apart, so the read
# forms are seen across arrivals.
set -u
wine=$1
prefix=$2
exe=$3
sim=$4
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
tmp=$(mktemp -d)
simpid=
cleanup() {
  [ -n "$simpid" ] && kill "$simpid" 2>/dev/null && wait "$simpid" 2>/dev/null
  "$wine" reg delete 'HKLM\Software\Wine\Ports' /v COM1 /f >/dev/null 2>&1
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$sim" --model 10 --fault split-write=120 >"$tmp/sim.out" 2>&1 &
simpid=$!
for _ in $(seq 100); do [ -s "$tmp/sim.out" ] && break; sleep 0.05; done
dev=$(head -1 "$tmp/sim.out")
[ -c "$dev" ] || fail "k720-sim gave no device: $(cat "$tmp/sim.out")"

"$wine" reg add 'HKLM\Software\Wine\Ports' /v COM1 /d "$dev" /f >/dev/null ||
  fail "cannot map COM1 in $prefix"
ln -sfn "$dev" "$prefix/dosdevices/com1"
K720_TEST_COM=1 K720_TEST_MODEL=10 K720_TEST_SPLIT_MS=120 "$wine" "$exe"
