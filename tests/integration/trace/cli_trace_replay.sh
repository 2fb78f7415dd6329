#!/usr/bin/env bash
# k720-cli's wire trace and k720-sim's replay of it, as programs over real ptys: the form of
# the lines on stderr and in --trace-file; a session recorded against the virtual register and
# replayed to the same lines gives the same replies and files, and the replay ends 0; one byte
# changed in a frame of the trace ends the replay with 1 and names the frame; a file that is no
# trace ends it with 2.
set -u
cli=$1
sim=$2
. "$(dirname "$0")/../../support/sim_program.sh"
trace_form='^[0-9]+ [<>]( [0-9A-F]{2})+$'
probe='> 1B 02 00 56 30 7E 7C'

# Starts k720-sim with its arguments; its device in $dev, its stderr in $tmp/sim.err.
start_sim() {
  rm -f "$tmp/sim.out"
  "$sim" "$@" >"$tmp/sim.out" 2>"$tmp/sim.err" &
  sim_pid=$!
  for _ in $(seq 100); do
    [ -s "$tmp/sim.out" ] && break
    sleep 0.05
  done
  dev=$(head -n1 "$tmp/sim.out")
  [ -n "$dev" ] || fail "k720-sim $* printed no device: $(cat "$tmp/sim.err")"
}
# Waits up to 10 s for k720-sim to end by itself; its exit status in $sim_status.
wait_sim() {
  for _ in $(seq 200); do
    kill -0 "$sim_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$sim_pid" 2>/dev/null && fail "k720-sim did not end: $(cat "$tmp/sim.err")"
  wait "$sim_pid"
  sim_status=$?
  sim_pid=
}
# Milliseconds that never go back, starting near the program's start.
check_stamps() {
  awk -v what="$2" 'NR == 1 && $1 >= 5000 { print "first stamp " $1 " in " what; bad = 1 }
       NR > 1 && $1 < last { print "stamp " $1 " after " last " in " what; bad = 1 }
       { last = $1 } END { exit bad }' "$1" || fail "stamps"
}

# --trace: the lines on stderr among the log lines, each a frame or a packet; stdout as always.
mkdir "$tmp/work"
out=$("$cli" --workdir "$tmp/work" --sim 10 --trace "open_port;1;115200;" "get_date_time;" 2>"$tmp/err")
[ $? -eq 0 ] || fail "--trace run: $out"
[ "$(echo "$out" | sed -n 1p)" = "ORBI-K53.01   5301-2" ] || fail "--trace changed stdout: $out"
grep -E "$trace_form" "$tmp/err" >"$tmp/lines"
[ "$(sed -n 1p "$tmp/lines" | cut -d' ' -f2-)" = "$probe" ] || fail "first line: $(cat "$tmp/err")"
[ "$(grep -c ' > ' "$tmp/lines")" -eq 3 ] || fail "frames: $(cat "$tmp/lines")"
[ "$(grep -c ' < ' "$tmp/lines")" -eq 3 ] || fail "one line a packet: $(cat "$tmp/lines")"
check_stamps "$tmp/lines" "--trace"

# --trace-file: the same lines to the file, named from where the program started, none on stderr.
mkdir "$tmp/start"
out=$(cd "$tmp/start" && "$cli" --workdir "$tmp/work" --sim 10 --trace-file rel.log \
  "open_port;1;115200;" "get_date_time;" 2>"$tmp/err")
[ $? -eq 0 ] || fail "--trace-file run: $out"
[ -s "$tmp/start/rel.log" ] || fail "no trace file beside the start"
[ ! -e "$tmp/work/rel.log" ] || fail "the trace file went to --workdir"
grep -vqE "$trace_form" "$tmp/start/rel.log" && fail "not a trace line: $(cat "$tmp/start/rel.log")"
grep -qE "$trace_form" "$tmp/err" && fail "trace lines on stderr with --trace-file"
[ "$(wc -l <"$tmp/start/rel.log")" -eq 6 ] || fail "trace file lines: $(cat "$tmp/start/rel.log")"
check_stamps "$tmp/start/rel.log" "--trace-file"
"$cli" --trace-file >/dev/null 2>&1
[ $? -eq 2 ] || fail "--trace-file without a file"
"$cli" --sim 10 --trace-file "$tmp/work" "open_port;1;115200;" >/dev/null 2>"$tmp/err"
[ $? -eq 2 ] || fail "a folder as the trace file"
grep -q "cannot write the trace to $tmp/work" "$tmp/err" || fail "no reason: $(cat "$tmp/err")"

# Record against k720-sim, replay with k720-sim --replay: the same replies, the same file.
session=("open_port;1;115200;" "get_date_time;" "add_plu;1;0;1;25;4820000000001;Хліб;100;"
  "add_plu;2;0;1;3.5;4820000000002;Сіль;7;" "get_plus;1;100;;" "read_table;3;1;")
for type in 10 1; do
  rm -rf "$tmp/rec" "$tmp/rep"
  mkdir "$tmp/rec" "$tmp/rep"
  start_sim --model "$type" --fault more=16 --fault split=5 --seed 3
  recorded=$(timeout 30 "$cli" --workdir "$tmp/rec" --map "1=$dev" --trace-file "$tmp/rec.log" \
    "${session[@]}" 2>/dev/null)
  [ $? -eq 0 ] || fail "type $type recording: $recorded"
  kill "$sim_pid"
  wait "$sim_pid"
  sim_pid=
  grep -q ' < 1D ' "$tmp/rec.log" || fail "type $type: no \"more\" packets recorded"

  start_sim --replay "$tmp/rec.log" --link "$tmp/ecr"
  replayed=$(timeout 30 "$cli" --workdir "$tmp/rep" --map "1=$tmp/ecr" "${session[@]}" 2>/dev/null)
  [ $? -eq 0 ] || fail "type $type replay run: $replayed"
  wait_sim
  [ $sim_status -eq 0 ] || fail "type $type replay exit $sim_status: $(cat "$tmp/sim.err")"
  [ ! -s "$tmp/sim.err" ] || fail "type $type replay said: $(cat "$tmp/sim.err")"
  [ "$replayed" = "$recorded" ] || fail "type $type replies differ: $replayed / $recorded"
  cmp -s "$tmp/rec/plu.bin" "$tmp/rep/plu.bin" || fail "type $type: plu.bin differs"
  [ ! -e "$tmp/ecr" ] || fail "the replay left its link"
done

# One byte changed in the fourth frame: the replay names it, with what came instead, and ends 1;
# the PC sees the line go.
n=$(grep -n ' > ' "$tmp/rec.log" | sed -n 4p | cut -d: -f1)
frame=$(sed -n "${n}p" "$tmp/rec.log" | sed 's/^[0-9]* > //')
changed=$(echo "$frame" | awk '{ $4 = ($4 == "00" ? "01" : "00"); print }')
sed "${n}s/> $frame\$/> $changed/" "$tmp/rec.log" >"$tmp/bad.log"
cmp -s "$tmp/rec.log" "$tmp/bad.log" && fail "the trace was not changed"
start_sim --replay "$tmp/bad.log"
out=$(timeout 30 "$cli" --workdir "$tmp/rep" --map "1=$dev" "${session[@]}" 2>/dev/null)
[ $? -eq 1 ] || fail "the CLI did not fail against a replay that ended: $out"
wait_sim
[ $sim_status -eq 1 ] || fail "exit status $sim_status for a frame that differs"
[ "$(cat "$tmp/sim.err")" = "replay: frame 4 differs: expected $changed got $frame" ] ||
  fail "message: $(cat "$tmp/sim.err")"

# A file that is no trace: exit 2 and the line named.
printf '0 > 1B 02\n17:03:22.140 > 1B 02\n' >"$tmp/old.log"
"$sim" --replay "$tmp/old.log" >/dev/null 2>"$tmp/err"
[ $? -eq 2 ] || fail "exit status for a bad trace"
grep -q "old.log:2: \"17:03:22.140\" is no time in milliseconds" "$tmp/err" || fail "$(cat "$tmp/err")"
"$sim" --replay "$tmp/missing.log" >/dev/null 2>&1
[ $? -eq 2 ] || fail "exit status for a missing trace"
"$sim" --replay "$tmp/rec.log" --model 10 >/dev/null 2>&1
[ $? -eq 2 ] || fail "--replay with --model"
echo "cli trace and replay: ok"
