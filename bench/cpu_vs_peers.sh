#!/usr/bin/env bash
# Whole-process CPU with the default skin, idle and while playing with the song
# name scrolling, beside two other skinned players doing the same, all at once
# over the same window, each on its own Xvfb. Goal: the player not above either.
# The other players are installed here when missing, for this benchmark only.
# Sound: none of them gets a device. The player plays into fakesink synced to the
# clock (headless), Audacious into SDL's "dummy" driver, Qmmp into its "null"
# output; all three keep real-time pace (checked: the track is still open at the
# end of the window).
set -uo pipefail
. "$(dirname "$0")/cpu_common.bash"
cpu_init "${1:-build}"
[ -x "$BUILD/tonvikpro" ] || cpu_skip "$BUILD/tonvikpro is not built"
cpu_fixture

have_aud=1
have_qmmp=1
cpu_want audacious audacious || { have_aud=; echo "audacious is missing and could not be installed"; }
cpu_want qmmp qmmp || { have_qmmp=; echo "qmmp is missing and could not be installed"; }

# Audacious picks its interface and output from its plugin registry, which its
# first start writes: start it once, then switch to the classic skinned
# interface of its GTK mode and to the SDL output.
aud_prepare() {
  cpu_spawn aud-first audacious || return 1
  local reg="$WORK/aud-first/config/audacious/plugin-registry" i
  for i in $(seq 1 100); do
    [ -s "$reg" ] && grep -q 'skins.so' "$reg" && break
    sleep 0.1
  done
  sleep 0.5
  cpu_end "$SPID"
  cpu_end "$XPID"
  [ -s "$reg" ] || return 1
  awk -v wanted="gtkui.so=0 qtui.so=0 skins-qt.so=0 skins.so=1 sdlout.so=1 alsa.so=0 pulse_audio.so=0
                qtaudio.so=0 filewriter.so=0 oss4.so=0 jack-ng.so=0 sndio-ng.so=0" '
    BEGIN { n = split(wanted, a, /[ \n]+/); for (i = 1; i <= n; i++) if (split(a[i], kv, "=") == 2) want[kv[1]] = kv[2] }
    /^(transport|playlist|input|effect|output|vis|general|iface) / { cur = $2; sub(/.*\//, "", cur) }
    /^enabled / && (cur in want) { print "enabled " want[cur]; next }
    { print }' "$reg" > "$reg.new" && mv "$reg.new" "$reg"
  grep -q 'skins.so' "$reg"
}

aud_launch() { # label [file]
  cpu_dirs "$1"
  cp -r "$WORK/aud-first/config/audacious" "$D/config/"
  rm -f "$D/config/audacious/playlist-state" "$D/config/audacious/playlists/"*
  cpu_launch "$1" env SDL_AUDIODRIVER=dummy audacious ${2:+-p "$2"}
}

# A starting Qmmp hands its file to any Qmmp listening on this fixed socket and
# ends. So a Qmmp of the user's means no Qmmp figures, and each of ours has its
# socket moved into its own folder once it listens.
QMMP_SOCK=/tmp/qmmp.sock.$(id -u)
qmmp_listening() { # [pid]
  ss -xlp 2> /dev/null | grep -F " $QMMP_SOCK " | grep -q "pid=${1:-}"
}
qmmp_launch() { # label [file]
  cpu_dirs "$1"
  mkdir -p "$D/home/.qmmp"
  printf '[Output]\ncurrent_plugin=null\n' > "$D/home/.qmmp/qmmprc"
  cpu_launch "$1" qmmp ${2:+"$2"} || return 1
  local i
  for i in $(seq 1 100); do
    if [ -S "$QMMP_SOCK" ] && qmmp_listening "$SPID,"; then
      mv "$QMMP_SOCK" "$D/qmmp.sock"
      return 0
    fi
    kill -0 "$SPID" 2> /dev/null || return 1
    sleep 0.1
  done
  return 1
}
if [ -n "$have_qmmp" ] && [ -S "$QMMP_SOCK" ]; then
  if qmmp_listening; then
    have_qmmp=
    echo "qmmp: a Qmmp is already running for this user (close it to measure Qmmp)"
  else
    rm -f "$QMMP_SOCK" # left by a Qmmp that was killed
  fi
fi

if [ -n "$have_aud" ] && ! aud_prepare; then
  have_aud=
  echo "audacious: its first start wrote no plugin registry"
fi
cpu_launch_player tonvik-idle ""
cpu_launch_player tonvik-play "AutoPlay=1 ScrollName=1" "$FIXTURE"
if [ -n "$have_aud" ]; then
  aud_launch aud-idle
  aud_launch aud-play "$FIXTURE"
fi
if [ -n "$have_qmmp" ]; then
  qmmp_launch qmmp-idle
  qmmp_launch qmmp-play "$FIXTURE"
fi
cpu_measure

echo
echo "Whole-process CPU beside other players (window ${WALL} s, after ${CPU_SETTLE} s of start-up):"
cpu_header
cpu_row tonvik-idle "Tonvik Pro, default skin, idle" 0
cpu_row tonvik-play "Tonvik Pro, default skin, playing, name scrolling" 1
if [ -n "$have_aud" ]; then
  cpu_row aud-idle "Audacious $(audacious --version 2> /dev/null | awk '{print $2}'), classic skinned interface, idle" 0
  cpu_row aud-play "Audacious, classic skinned interface, playing" 1
else
  echo "| Audacious | n/a | | | | (not available) |"
fi
if [ -n "$have_qmmp" ]; then
  cpu_row qmmp-idle "Qmmp $(dpkg-query -W -f='${Version}' qmmp 2> /dev/null | cut -d- -f1), skinned interface, idle" 0
  cpu_row qmmp-play "Qmmp, skinned interface, playing" 1
else
  echo "| Qmmp | n/a | | | | (not available) |"
fi

verdict() { # what player-label peer-labels...
  local what=$1 mine verdict=n/a p
  eval "mine=\$CPU_${2//-/_}"
  shift 2
  for p in "$@"; do
    local theirs r
    eval "theirs=\${CPU_${p//-/_}:-n/a}"
    r=$(cpu_ratio "$mine" "$theirs")
    echo "$what: player / ${p%-*} = $r"
    [ "$r" = n/a ] && continue
    [ "$verdict" = n/a ] && verdict=met
    awk -v r="$r" 'BEGIN {exit !(r > 1)}' && verdict="not met (above ${p%-*})"
  done
  echo "$what: goal (not above either peer): $verdict"
}
peers_idle=()
peers_play=()
[ -n "$have_aud" ] && peers_idle+=(aud-idle) && peers_play+=(aud-play)
[ -n "$have_qmmp" ] && peers_idle+=(qmmp-idle) && peers_play+=(qmmp-play)
verdict idle tonvik-idle "${peers_idle[@]}"
verdict playing tonvik-play "${peers_play[@]}"
