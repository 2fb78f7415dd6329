#!/usr/bin/env bash
# k720-cli's replies and reply files: one line per command whatever the register
# sends, and no reply file replaces what is not a regular file.
set -u
cli=$1
sim=$2
. "$(dirname "$0")/../../support/sim_program.sh"
mkdir "$tmp/work"
goods="add_plu;15;0;2;19.99;4820000000012;Хліб;10;"

# A FIFO named as the reply file: refused with 312 and a message, and it stays a FIFO.
mkfifo "$tmp/work/fifo"
out=$(timeout 20 "$cli" --workdir "$tmp/work" --sim 10 "open_port;1;115200;" "$goods" \
  "get_plus;1;100;$tmp/work/fifo;" "get_plus;1;100;fifo;" 2>"$tmp/err")
status=$?
[ $status -eq 1 ] || fail "exit status $status for a FIFO: $out"
[ "$(echo "$out" | sed -n 3p)" = "312;" ] || fail "FIFO by path: $out"
[ "$(echo "$out" | sed -n 4p)" = "312;" ] || fail "FIFO by name: $out"
[ -p "$tmp/work/fifo" ] || fail "the FIFO was replaced"
grep -q "312-.*fifo: it is not a regular file" "$tmp/err" || fail "no message: $(cat "$tmp/err")"

# A device node of its own in the temporary folder (only where one may be made),
# and a folder; neither is touched.
mkdir "$tmp/work/sub"
lines=("open_port;1;115200;" "$goods" "get_plus;1;100;sub;")
if mknod "$tmp/work/null" c 1 3 2>/dev/null; then
  lines+=("get_plus;1;100;null;")
else
  echo "no device node without the right to make one"
fi
out=$(timeout 20 "$cli" --workdir "$tmp/work" --sim 7 "${lines[@]}" 2>/dev/null)
[ "$(echo "$out" | sed -n 3p)" = "312;" ] || fail "folder: $out"
[ -d "$tmp/work/sub" ] && [ -z "$(ls -A "$tmp/work/sub")" ] || fail "the folder changed"
if [ -e "$tmp/work/null" ]; then
  [ "$(echo "$out" | sed -n 4p)" = "312;" ] || fail "device node: $out"
  [ -c "$tmp/work/null" ] || fail "the device node was replaced"
fi

# A link to a file stays a link; the file it names gets the reply. A name of
# blanks only is refused before the register is asked.
mkdir "$tmp/keep"
echo old >"$tmp/keep/plu.bin"
ln -s "$tmp/keep/plu.bin" "$tmp/work/plu.bin"
out=$(timeout 20 "$cli" --workdir "$tmp/work" --sim 10 "open_port;1;115200;" "$goods" \
  "get_plus;1;100;;" "get_plus;1;100;   ;" 2>/dev/null)
[ "$(echo "$out" | sed -n 3,4p | tr '\n' ' ')" = "0; 302; " ] || fail "link and blank: $out"
[ -L "$tmp/work/plu.bin" ] || fail "the link was replaced"
[ "$(stat -c %s "$tmp/keep/plu.bin")" -eq 70 ] || fail "the linked file holds no reply"
[ ! -e "$tmp/work/   " ] || fail "a file named with blanks was written"
[ -z "$(ls -A "$tmp/keep" | grep -v '^plu.bin$')" ] || fail "left over: $(ls -A "$tmp/keep")"

# Control bytes inside a reply are written \xHH; one command, one line.
out=$(timeout 20 "$cli" --workdir "$tmp/work" --sim 10 "open_port;1;115200;" \
  "$(printf 'write_table;1;1;A\tB\x01C\\;D;')" "read_table;1;1;" 2>/dev/null)
[ "$(echo "$out" | wc -l)" -eq 3 ] || fail "lines: $out"
[ "$(echo "$out" | sed -n 3p)" = '0;A\x09B\x01C##D;' ] || fail "tab: $out"

# A register whose name holds a line feed: the name comes back on one line.
start_sim_on "$tmp/ecr" --model 10 --name "$(printf 'ORBI\nK\x1fX\\Y')"
timeout 20 "$cli" --workdir "$tmp/work" --map "1=$tmp/ecr" "port_open;1;115200;" "wof;10;" \
  "read_table;0;1;" "show_error_flags;1;" >"$tmp/out" 2>/dev/null
out=$(cat "$tmp/out")
[ "$(wc -l <"$tmp/out")" -eq 4 ] || fail "lines: $out"
[ "$(echo "$out" | sed -n 3p)" = '0;ORBI\x0AK\x1FX\Y;' ] || fail "name: $out"
echo "cli replies and reply files: ok"
