#!/usr/bin/env bash
# k720-cli goods upload|download|qty|delete as programs run them, against
# k720-sim on a pty: the base write of 300 goods at position 100 on type 1
# read back, a register that refuses one packet, a declined question.
set -u
cli=$1
sim=$2
. "$(dirname "$0")/../../support/sim_program.sh"

# start_sim TYPE [more k720-sim options]: the register on $tmp/com1.
start_sim() { start_sim_on "$tmp/com1" --model "$@"; }
cli_on() { timeout 120 "$cli" --map "1=$tmp/com1" "$@"; }

# A goods CSV of N goods with codes from FIRST on: names with Ukrainian letters and ";".
goods_csv() {
  python3 - "$1" "$2" <<'PY'
import sys
n, first = int(sys.argv[1]), int(sys.argv[2])
with open("g.csv", "w", encoding="utf-8", newline="") as f:
    for i in range(n):
        f.write(f"{first + i};Сир №{i}\\; «Ї»;{i % 1000}.{i % 100:02d};{i % 64 + 1};{i % 7};"
                f"{i % 50}.25;{i % 2};{4820000000000 + i};0;0;0;{i % 5 - 2};\r\n")
PY
}

# --- the base write: 100 goods in the register's base, 300 written from position 100
mkdir -p "$tmp/state/type1" "$tmp/up" "$tmp/down"
python3 - "$tmp/state/type1/goods.bin" <<'PY'
import struct, sys
with open(sys.argv[1], "wb") as f:
    for i in range(100):
        f.write(struct.pack("<iBBiq48si", 900000 + i, 0, 0, 100, 0, b"old", 1000))
PY
start_sim 1 --state "$tmp/state"
(cd "$tmp/up" && goods_csv 300 1 && "$cli" goods import g.csv >/dev/null 2>&1) || fail "csv import"
out=$(cli_on --workdir "$tmp/up" goods upload --offset 100 2>"$tmp/err")
status=$?
[ $status -eq 0 ] || fail "base write exit status $status: $out $(cat "$tmp/err")"
echo "$out" | grep -qx "ORBI-K 720LX  7201-1" || fail "identification: $out"
echo "$out" | grep -qx "Записати PLU" || fail "no base write line: $out"
echo "$out" | grep -qx "Кількість товарів: 300" || fail "count line: $out"
echo "$out" | grep -qx "пакетів відправлено: 300" || fail "sent line: $out"
grep -q " / 300" "$tmp/err" && fail "progress on stderr that is no terminal"

out=$(cli_on --workdir "$tmp/down" --yes goods download 1 999999)
[ $? -eq 0 ] || fail "download: $out"
echo "$out" | grep -qx "Очистити базу даних -> yes" || fail "no question: $out"
echo "$out" | grep -qx "400 записів" || fail "read count: $out"
# The same records: the table builder of the read-back table gives the bytes sent.
(cd "$tmp/down" && "$cli" goods build --type 1 --filter "Code < 900000" >/dev/null 2>&1) || fail "build"
cmp -s "$tmp/up/Goods.bin" "$tmp/down/Goods.bin" || fail "read-back differs from what was sent"
(cd "$tmp/down" && "$cli" goods build --type 1 --filter "Code >= 900000" >/dev/null 2>&1) || fail "build"
[ "$(stat -c %s "$tmp/down/Goods.bin")" -eq 7000 ] || fail "the old goods are not all there"

# A declined question: the table stays byte for byte.
cp "$tmp/down/goods.cds" "$tmp/before.cds"
out=$(cli_on --workdir "$tmp/down" goods download 1 10)
[ $? -eq 1 ] || fail "declined download exit status"
echo "$out" | grep -qx "Операція скасована" || fail "no cancel line: $out"
cmp -s "$tmp/before.cds" "$tmp/down/goods.cds" || fail "goods.cds changed"

# --- a register that refuses one packet: goods 7 sits in an open receipt
start_sim 10
mkdir "$tmp/ref"
(cd "$tmp/ref" && goods_csv 12 1 && "$cli" goods import g.csv >/dev/null 2>&1) || fail "csv import"
cli_on "open_port;1;115200;" "add_plu;7;0;1;1.00;0;x;1;" "Cashier_registration;1;0;" \
  "Sale_PLU;0;1;7;" >/dev/null || fail "receipt"
out=$(cli_on --workdir "$tmp/ref" goods upload --baud 7200 2>/dev/null)
[ $? -eq 1 ] || fail "a refusal must exit 1: $out"
[ "$(echo "$out" | grep -c '^Код товару: ')" -eq 1 ] || fail "refusal lines: $out"
echo "$out" | grep -q "^Код товару: 7 Помилка 22-" || fail "refusal line: $out"
echo "$out" | grep -qx "пакетів відправлено: 12" || fail "the rest was not sent: $out"

# --- the whole base deleted: asked, declined without --yes
out=$(cli_on --workdir "$tmp/ref" goods delete all)
[ $? -eq 1 ] || fail "declined delete exit status"
echo "$out" | grep -qx "Операція скасована" || fail "declined delete: $out"
out=$(cli_on --workdir "$tmp/ref" --yes goods delete all)
[ $? -eq 1 ] || fail "a kept goods must exit 1: $out"
echo "$out" | grep -qx "   Число не видалених записів про товари- 1" || fail "short answer: $out"
[ -s "$tmp/ref/DltPLUTotal.log" ] || fail "no result log"

# --- bad options
"$cli" goods upload --offset x >/dev/null 2>&1
[ $? -eq 2 ] || fail "bad option status"
"$cli" goods delete range 1 >/dev/null 2>&1
[ $? -eq 2 ] || fail "bad delete status"
echo "goods register cli: ok"
