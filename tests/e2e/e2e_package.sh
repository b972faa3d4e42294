#!/usr/bin/env bash
# The Debian package of this build: its metadata passes the desktop's and
# Debian's checkers, and, unpacked into a throw-away root, the installed program
# finds its share folder from its own place, plays an MP3 on a private sound
# server and keeps its files in the user's data folder, never in its share
# folder (writable here, as it is for root).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/pulse.sh"
e2e_need cpack dpkg-deb dpkg-shlibdeps lintian appstreamcli desktop-file-validate lame
e2e_setup "$1" "$2"

cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$WORK/pkg" > "$WORK/cpack.log" 2>&1 \
  || { cat "$WORK/cpack.log"; fail "cpack failed"; }
DEB=$(ls "$WORK"/pkg/tonvikpro_*.deb)
VERSION=$(dpkg-deb -f "$DEB" Version)

# What the program loads without linking it, and what it links (from dpkg-shlibdeps).
depends=$(dpkg-deb -f "$DEB" Depends)
named() { tr ',|' '\n\n' <<< "$depends" | sed 's/ *(.*//; s/^ *//; s/ *$//' | grep -qx "$1"; }
for p in gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly \
  gstreamer1.0-libav timgm6mb-soundfont fonts-liberation fonts-dejavu-core libqt6widgets6 libtag1v5; do
  named "$p" || fail "Depends lacks $p: $depends"
done
lintian --fail-on error "$DEB" > "$WORK/lintian.log" 2>&1 || { cat "$WORK/lintian.log"; fail "lintian found errors"; }

ROOT="$WORK/root"
dpkg -x "$DEB" "$ROOT"
ID=io.github.tonvikpro.TonvikPro
META="$ROOT/usr/share/metainfo/$ID.metainfo.xml"
appstreamcli validate --no-net "$META" > "$WORK/appstream.log" 2>&1 || { cat "$WORK/appstream.log"; fail "metainfo"; }
desktop-file-validate "$ROOT/usr/share/applications/$ID.desktop" || fail "desktop entry"
grep -q "<launchable type=\"desktop-id\">$ID.desktop</launchable>" "$META" || fail "the metainfo launches another id"
[ -f "$ROOT/usr/share/icons/hicolor/256x256/apps/$ID.png" ] || fail "no icon under the id"
grep -q '^MimeType=.*inode/directory' "$ROOT/usr/share/applications/$ID.desktop" && fail "the entry takes folders"
newest=$(grep -o '<release version="[^"]*"' "$META" | head -n 1 | cut -d'"' -f2)
[ "$newest" = "$VERSION" ] || fail "the metainfo's newest release is $newest, the package $VERSION"
zcat "$ROOT/usr/share/doc/tonvikpro/changelog.gz" | head -n 1 | grep -q "^tonvikpro ($VERSION)" \
  || fail "the changelog does not start with $VERSION"
[ "$("$ROOT/usr/bin/tonvikpro" --version)" = "Tonvik Pro $VERSION" ] || fail "--version is not $VERSION"

# The share folder before the run: nothing in it may change.
SHARE="$ROOT/usr/share/tonvikpro"
snapshot() { (cd "$SHARE" && find . -printf '%p %s %T@\n' | sort); }
snapshot > "$WORK/share.before"

pulse_start
sox -n -r 44100 -c 2 "$WORK/tone.wav" synth 60 sine 440 2> /dev/null
lame --quiet -b 128 --tt "Package Tone" "$WORK/tone.wav" "$WORK/tone.mp3"
PROGRAM="$ROOT/usr/bin/tonvikpro"
e2e_start "$WORK/tone.mp3"
e2e_click 300 120
xdotool windowfocus --sync "$WIN" 2> /dev/null || true
xdotool key --window "$WIN" x
wait_stream
wait_heard "l > 0.05 && r > 0.05" || fail "the installed player is silent: left $HEARD_L, right $HEARD_R"
e2e_close

snapshot | diff "$WORK/share.before" - || fail "the installed program wrote into $SHARE"
grep -q 'tone.mp3' "$XDG_DATA_HOME/tonvikprodx/playlist.m3u" 2> /dev/null \
  || fail "playlist.m3u is not in the user's data folder"
grep -q 'systemTrayWindowChanged\|QObject::connect' "$WORK/player.log" && fail "warnings at start-up"
echo "e2e package: ok"
