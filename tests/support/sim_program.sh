# Sourced by the tests that run the programs: a scratch folder $tmp removed on
# exit, K720_CONFIG in it, fail MESSAGE, and the k720-sim program ($sim) on a pty.

tmp=$(mktemp -d)
export K720_CONFIG=$tmp/k720.ini
sim_pid=
stop_sim() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null
    wait "$sim_pid" 2>/dev/null
    sim_pid=
  fi
}
trap 'stop_sim; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# start_sim_on LINK [k720-sim options]: k720-sim (the one running stopped first)
# with LINK a symbolic link to its device; fails when LINK is not there within 5 s.
start_sim_on() {
  local link=$1
  shift
  stop_sim
  rm -f "$link"
  "$sim" "$@" --link "$link" >"$tmp/sim.out" 2>&1 &
  sim_pid=$!
  for _ in $(seq 100); do
    [ -e "$link" ] && return 0
    sleep 0.05
  done
  fail "k720-sim did not start: $(cat "$tmp/sim.out")"
}
