#!/usr/bin/env bash
# k720-cli as other programs use it: lines in, reply lines out, exit status.
set -u
cli=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export K720_CONFIG=$tmp/k720.ini
fail() { echo "FAIL: $*"; exit 1; }

out=$("$cli" --workdir "$tmp" --sim 10 "open_port;1;115200;" "get_date_time;")
status=$?
[ $status -eq 0 ] || fail "exit status $status for a good run"
[ "$(echo "$out" | sed -n 1p)" = "ORBI-K53.01   5301-2;" ] || fail "identification line: $out"
echo "$out" | sed -n 2p | grep -Eq '^0;[0-9]{2}\.[0-9]{2}\.[0-9]{4};[0-9]{2}:[0-9]{2}:[0-9]{2};$' || fail "clock line: $out"

# Lines from standard input; an unknown name fails the run; Ukrainian comes back in UTF-8.
out=$(printf 'open_port;1;115200;\nno_such;\nget_last_error;\n' | "$cli" --workdir "$tmp" --sim 7)
status=$?
[ $status -eq 1 ] || fail "exit status $status with a failed line"
[ "$(echo "$out" | sed -n 2p)" = "300;" ] || fail "unknown name: $out"
[ "$(echo "$out" | sed -n 3p)" = "300;300-Неправильна команда" ] || fail "last error: $out"

# Refused models.
out=$("$cli" --workdir "$tmp" --sim 3 "open_port;1;115200;")
[ "$out" = "ORBI-K 720LX -72-01: Cash register disabled;" ] || fail "type 3: $out"

# Bad options exit with 2.
"$cli" --sim 99 "wof;" >/dev/null 2>&1
[ $? -eq 2 ] || fail "bad option status"
"$cli" --bogus >/dev/null 2>&1
[ $? -eq 2 ] || fail "unknown option status"

# An empty reply is an empty line.
out=$("$cli" --workdir "$tmp" "show_error_flags;1;" | od -An -c | tr -d ' ')
[ "$out" = '\n' ] || fail "empty reply line: $out"
echo "cli contract: ok"
