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
[ "$(echo "$out" | sed -n 1p)" = "ORBI-K53.01   5301-2" ] || fail "identification line: $out"
echo "$out" | sed -n 2p | grep -Eq '^0;[0-9]{2}\.[0-9]{2}\.[0-9]{4};[0-9]{2}:[0-9]{2}:[0-9]{2};$' || fail "clock line: $out"

# Lines from standard input; an unknown name fails the run; Ukrainian comes back in UTF-8.
out=$(printf 'open_port;1;115200;\nno_such;\nget_last_error;\n' | "$cli" --workdir "$tmp" --sim 7)
status=$?
[ $status -eq 1 ] || fail "exit status $status with a failed line"
[ "$(echo "$out" | sed -n 2p)" = "300;" ] || fail "unknown name: $out"
[ "$(echo "$out" | sed -n 3p)" = "300;300-Неправильна команда" ] || fail "last error: $out"

# The CLI speaks as written whatever the window's language: an English
# setting and locale change nothing in its replies.
printf '[Options]\nLang=en\n' > "$K720_CONFIG"
out=$(printf 'open_port;1;115200;\nno_such;\nget_last_error;\n' |
  LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 LANGUAGE=en "$cli" --workdir "$tmp" --sim 7)
[ "$(echo "$out" | sed -n 3p)" = "300;300-Неправильна команда" ] || fail "English setting, last error: $out"
echo "$out" | grep -q "Wrong command" && fail "English in the CLI: $out"
rm -f "$K720_CONFIG"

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
# Tables, goods, taxes and a receipt through the CLI, as a session at the console would.
out=$("$cli" --workdir "$tmp" --sim 10 "open_port;1;115200;" \
  "write_table;1;1;Молоко\;сир;" "read_table;1;1;" \
  "write_table;3;2;Касир Іван;" "read_table;3;2;" \
  "write_table;9;1;Картка;1;0;1;0;0;0;" "read_table;9;1;" \
  "add_plu;15;0;2;19.99;4820000000012;Хліб;10;" "Get_PLU_info;15;" "get_plus;1;100;;" \
  "set_taxes;1;0;0;20;7;0;0;5;Акциз;0;В;0;Г;0;Д;0;Е;" "get_taxes;" \
  "Cashier_registration;1;0;" "Sale_PLU;0;2;15;" "pay;0;50;")
status=$?
[ $status -eq 0 ] || fail "table session exit status $status: $out"
line() { echo "$out" | sed -n "$1p"; }
[ "$(line 3)" = "0;Молоко##сир;" ] || fail "department name: $(line 3)"
[ "$(line 5)" = "0;Касир Іван;" ] || fail "cashier name: $(line 5)"
[ "$(line 7)" = "0;Картка;1;0;1;0;0;0;" ] || fail "payment type: $(line 7)"
[ "$(line 9)" = "0;15;0;2;19.99;4820000000012;Хліб;10.000;" ] || fail "goods: $(line 9)"
[ -s "$tmp/plu.bin" ] || fail "plu.bin not written"
[ $(stat -c %s "$tmp/plu.bin") -eq 70 ] || fail "plu.bin size"
echo "$(line 12)" | grep -q ";20.00;5.00;Акциз;" || fail "taxes: $(line 12)"
[ "$(line 14)" = "0;1;39.98;" ] || fail "sale: $(line 14)"
[ "$(line 15)" = "0;-10.02;" ] || fail "payment: $(line 15)"
echo "cli contract: ok"
