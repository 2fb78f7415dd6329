#!/usr/bin/env bash
# What the Debian package must hold: the three programs under /usr/bin, the
# templates under /usr/share/k720 (never beside the programs), the desktop
# entry, the icons, the man pages, and the libraries it needs declared.
set -u
deb=$1
fail() { echo "FAIL: $deb: $*"; exit 1; }
[ -f "$deb" ] || fail "no such file"
list=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|') || fail "dpkg-deb -c"
has() { echo "$list" | grep -qx "$1" || fail "missing $1"; }
for f in /usr/bin/k720 /usr/bin/k720-cli /usr/bin/k720-sim \
  /usr/share/k720/goods.cds /usr/share/k720/goodstmp.cds \
  /usr/share/applications/k720.desktop \
  /usr/share/icons/hicolor/scalable/apps/k720.svg \
  /usr/share/icons/hicolor/48x48/apps/k720.png \
  /usr/share/icons/hicolor/256x256/apps/k720.png \
  /usr/share/man/man1/k720.1.gz /usr/share/man/man1/k720-cli.1.gz \
  /usr/share/man/man1/k720-sim.1.gz; do
  has "$f"
done
echo "$list" | grep -q '^/usr/bin/EmptyDB' && fail "templates beside the programs"
echo "$list" | grep -Eq '^/usr/(bin|lib)/.*_test$' && fail "a test program in the package"
[ "$(dpkg-deb -f "$deb" Package)" = k720 ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libsqlite3-0 libqt6widgets6 libqt6gui6; do
  echo "$depends" | grep -q "\b$lib\b" || fail "Depends lacks $lib: $depends"
done
# Stripped programs, and a desktop entry that starts the window.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp"
for p in k720 k720-cli k720-sim; do
  file "$tmp/usr/bin/$p" | grep -q "not stripped" && fail "$p is not stripped"
done
grep -qx 'Exec=k720' "$tmp/usr/share/applications/k720.desktop" || fail "desktop Exec"
grep -qx 'Icon=k720' "$tmp/usr/share/applications/k720.desktop" || fail "desktop Icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$tmp/usr/share/applications/k720.desktop" || fail "desktop entry"
fi
gzip -dc "$tmp/usr/share/man/man1/k720-cli.1.gz" | grep -q '^\.TH K720-CLI 1' || fail "man page"
echo "package: ok ($(basename "$deb"), $(echo "$list" | grep -vc '/$') files)"
