#!/usr/bin/env bash
# Installed under a prefix, the programs find the templates in <prefix>/share/k720
# and keep k720.ini in the user's folder, never beside themselves (even where
# they could write there, as root can); copied into a portable folder they keep
# everything beside themselves.
set -u
cmake=$1
build=$2
tmp=$(mktemp -d)
sim=
cleanup() {
  [ -n "$sim" ] && kill "$sim" 2>/dev/null && wait "$sim" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix=$tmp/usr
"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; fail "cmake --install"; }
for f in bin/k720-cli bin/k720-sim share/k720/goods.cds share/k720/goodstmp.cds \
  share/man/man1/k720-cli.1.gz share/man/man1/k720-sim.1.gz; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ -e "$prefix/bin/EmptyDB" ] && fail "templates installed beside the programs"

export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/xdg TMPDIR=$tmp
unset K720_CONFIG
mkdir -p "$HOME" "$tmp/work" "$tmp/work2"

# The installed virtual register, reachable as COM5 only through the user's k720.ini.
"$prefix/bin/k720-sim" --model 10 --link "$tmp/ecr" >"$tmp/sim.out" 2>&1 &
sim=$!
for _ in $(seq 100); do [ -L "$tmp/ecr" ] && break; sleep 0.05; done
[ -L "$tmp/ecr" ] || fail "k720-sim did not start: $(cat "$tmp/sim.out")"
mkdir -p "$XDG_CONFIG_HOME/k720"
printf '[Ports]\nCOM5=%s\n' "$tmp/ecr" >"$XDG_CONFIG_HOME/k720/k720.ini"
printf '[Ports]\nCOM5=%s\n' "$tmp/no-such-device" >"$prefix/bin/k720.ini"

out=$("$prefix/bin/k720-cli" --workdir "$tmp/work" "open_port;5;115200;" "get_date_time;" 2>&1)
[ $? -eq 0 ] || fail "installed k720-cli did not take COM5 from the user's k720.ini: $out"
[ "$(echo "$out" | sed -n 1p)" = "ORBI-K53.01   5301-2" ] || fail "identification: $out"

# goods.cds is made from the templates under the prefix.
out=$("$prefix/bin/k720-cli" --workdir "$tmp/work" goods list 2>&1) || fail "goods list: $out"
[ -s "$tmp/work/goods.cds" ] || fail "goods.cds not made from share/k720: $out"

# Without a k720.ini the user's folder is made for it, and nothing lands beside the program.
rm -rf "$XDG_CONFIG_HOME" "$prefix/bin/k720.ini"
"$prefix/bin/k720-cli" --workdir "$tmp/work" "get_last_error;" >/dev/null 2>&1
[ -d "$XDG_CONFIG_HOME/k720" ] || fail "the user's k720 folder was not made"
[ -e "$prefix/bin/k720.ini" ] && fail "k720.ini beside the installed program"

# A portable copy: k720.ini and EmptyDB beside the program.
mkdir -p "$tmp/portable/EmptyDB" "$XDG_CONFIG_HOME/k720"
cp "$prefix/bin/k720-cli" "$tmp/portable/"
cp "$prefix/share/k720/goods.cds" "$prefix/share/k720/goodstmp.cds" "$tmp/portable/EmptyDB/"
printf '[Ports]\nCOM5=%s\n' "$tmp/ecr" >"$tmp/portable/k720.ini"
printf '[Ports]\nCOM5=%s\n' "$tmp/no-such-device" >"$XDG_CONFIG_HOME/k720/k720.ini"
out=$("$tmp/portable/k720-cli" --workdir "$tmp/work2" "open_port;5;115200;" 2>&1)
[ "$out" = "ORBI-K53.01   5301-2" ] || fail "portable k720-cli did not use its own k720.ini: $out"
out=$("$tmp/portable/k720-cli" --workdir "$tmp/work2" goods list 2>&1) || fail "portable goods: $out"
[ -s "$tmp/work2/goods.cds" ] || fail "portable goods.cds"

# The installed window starts on its virtual register and keeps running.
if [ -x "$prefix/bin/k720" ]; then
  QT_QPA_PLATFORM=offscreen timeout 3 "$prefix/bin/k720" --demo >"$tmp/k720.log" 2>&1
  status=$?
  [ $status -eq 124 ] || fail "k720 --demo ended with $status: $(cat "$tmp/k720.log")"
fi
echo "installed layout: ok"
