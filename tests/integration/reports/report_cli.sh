#!/usr/bin/env bash
# k720-cli report as scripts call it: a day fetched from the virtual register,
# then each file decoded on stdout; refusals on stderr with their exit status.
set -u
cli=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export K720_CONFIG=$tmp/k720.ini
fail() { echo "FAIL: $*"; exit 1; }

"$cli" --workdir "$tmp" --sim 2 "open_port;1;115200;" \
  "add_plu;1;0;4;25;4820000000001;Хліб;100;" "Cashier_registration;1;0;" \
  "Sale_PLU;0;2;1;" "pay;0;50;" "get_report;2;" "get_report;5;" "get_ej;" >/dev/null 2>&1 ||
  fail "the day of trade"

out=$("$cli" --workdir "$tmp" report --type 2 x2.bin 2>"$tmp/err")
status=$?
[ $status -eq 0 ] || fail "x2.bin: exit status $status: $(cat "$tmp/err")"
[ "$(echo "$out" | sed -n 1p)" = "Відділ;Сума(продаж);Сума(повернення);Кількість(продаж);Кількість(повернення);" ] ||
  fail "x2.bin header: $out"
[ "$(echo "$out" | sed -n 2p)" = "4;50.00;0.00;2.000;0.000;" ] || fail "x2.bin row: $out"

out=$("$cli" --workdir "$tmp" report --type 2 ej.bin 2>/dev/null)
[ $? -eq 0 ] || fail "ej.bin exit status"
echo "$out" | grep -q '^4;FC;0;1;2.000;4;1;0;25.00;0;;$' || fail "journal sale line: $out"

# One byte short: the message names the file and its size on stderr, nothing on stdout.
head -c 287 "$tmp/x6.bin" >"$tmp/short" && mv "$tmp/short" "$tmp/x6.bin"
out=$("$cli" --workdir "$tmp" report --type 2 x6.bin 2>"$tmp/err")
status=$?
[ $status -eq 1 ] || fail "short x6.bin: exit status $status"
[ -z "$out" ] || fail "short x6.bin printed: $out"
grep -q 'x6.bin: неправильний розмір файлу 287 байт, очікується 288' "$tmp/err" ||
  fail "short x6.bin message: $(cat "$tmp/err")"

"$cli" --workdir "$tmp" report x2.bin >/dev/null 2>&1
[ $? -eq 2 ] || fail "--type is required"
"$cli" --workdir "$tmp" report --type 2 goods.csv >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown kind of file"
echo "report cli: ok"
