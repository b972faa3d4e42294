#!/usr/bin/env bash
# A generated classic skin (.wsz) given with --skin under Xvfb and a window
# manager: a 275 x 116 window whose sprites show their own colours in their
# places, a play button that plays, digits that count, a shape cut by
# region.txt, shuffle as a light; the skin is remembered at exit.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
e2e_setup "$1" "$2"
WSZGEN="$2/tools/wszgen/wszgen"
[ -x "$WSZGEN" ] || { echo "wszgen was not built"; exit 1; }
export XDG_CACHE_HOME="$WORK/cache"
e2e_wm
e2e_tone_list 22050 30 a.wav
"$WSZGEN" --subfolder --upper --wsz "$WORK/Test Skin.wsz"
e2e_start --skin "$WORK/Test Skin.wsz" "$WORK/list.m3u"

eval "$(xdotool getwindowgeometry --shell "$WIN")"
[ "$WIDTH" = 275 ] && [ "$HEIGHT" = 116 ] || { echo "the window is ${WIDTH}x$HEIGHT, not 275x116"; exit 1; }

pixel() { # shot x y (window coordinates) -> "R G B"
  convert "$WORK/shots/$1.png" -format \
    "%[fx:round(255*p{$((OX + $2)),$((OY + $3))}.r)] %[fx:round(255*p{$((OX + $2)),$((OY + $3))}.g)] %[fx:round(255*p{$((OX + $2)),$((OY + $3))}.b)]" info:
}
failed=0
expect() { # shot sprite x y
  local want got
  want=$("$WSZGEN" --colour "$2")
  got=$(pixel "$1" "$3" "$4")
  if [ "$want" != "$got" ]; then
    echo "at $3,$4 ($1): $2 should show $want, shows $got"
    failed=1
  fi
}

e2e_origin
e2e_shot still
while read -r sprite x y; do
  expect still "$sprite" "$x" "$y"
done << 'TABLE'
title.active 100 7
main 5 50
main.vis 60 50
cbuttons.previous 27 97
cbuttons.play 50 97
cbuttons.pause 73 97
cbuttons.stop 96 97
cbuttons.next 119 97
cbuttons.eject 147 97
posbar 100 77
posbar.thumb 30 77
volume.27 120 63
volume.thumb 165 63
balance.0 182 63
balance.thumb 196 63
stereo.off 253 47
mono.off 225 47
playpaus.stop 30 32
repeat.off 224 96
shuffle.off 187 96
eq.off 230 64
pl.off 253 64
nums_ex.blank 52 32
nums_ex.digit0 64 32
nums_ex.digit0 82 32
nums_ex.digit0 94 32
TABLE
[ "$failed" = 0 ] || exit 1

# region.txt: two polygons, the rows between title bar and body cut away.
outside=$(convert "$WORK/shots/still.png" -format "%[fx:round(255*p{$((OX - 3)),$((OY + 15))}.r)]" info:)
main=$("$WSZGEN" --colour main)
gap=$(pixel still 100 15)
[ "$gap" != "$main" ] && [ "${gap%% *}" = "$outside" ] || { echo "row 15 is not cut out of the window ($gap)"; exit 1; }

e2e_click 50 97 # play
digit() { # shot x -> the digit whose colour shows there, or "?"
  local got d
  got=$(pixel "$1" "$2" 32)
  for d in 0 1 2 3 4 5 6 7 8 9; do
    [ "$got" = "$("$WSZGEN" --colour "nums_ex.digit$d")" ] && { echo "$d"; return; }
  done
  echo "?"
}
sleep 2.5
e2e_shot playing
expect playing playpaus.play 30 32
expect playing text.0.0 113 30 # "A", the first letter of the title
[ "$failed" = 0 ] || exit 1
seconds=$(digit playing 94)
case "$seconds" in [1-9]) ;; *) echo "the seconds digit shows $seconds after 2.5 s of play"; exit 1 ;; esac
sleep 2
e2e_shot later
later=$(digit later 94)
[ "$later" != "?" ] && [ "$later" -gt "$seconds" ] || { echo "the time did not count on ($seconds, then $later)"; exit 1; }

e2e_click 187 96 # shuffle on
sleep 0.5
e2e_shot shuffle
expect shuffle shuffle.on 187 96
[ "$failed" = 0 ] || exit 1

e2e_click 268 7 # close
e2e_wait_exit
[ "$(e2e_setting Skin)" = "$WORK/Test Skin.wsz" ] || { echo "the classic skin was not remembered: $(e2e_setting Skin)"; exit 1; }
case "$(ls "$WORK/cache/tonvikprodx/wsz/"*/)" in *main.bmp*) ;; *) echo "the archive was not unpacked into the cache"; exit 1 ;; esac
[ ! -e "$WORK/main.bmp" ] || { echo "the archive was unpacked beside itself"; exit 1; }
# Started again it comes back; at zoom 2 every skin pixel is a crisp 2 x 2 square.
e2e_start --zoom 2
eval "$(xdotool getwindowgeometry --shell "$WIN")"
[ "$WIDTH" = 550 ] && [ "$HEIGHT" = 232 ] || { echo "at zoom 2 the window is ${WIDTH}x$HEIGHT, not 550x232"; exit 1; }
e2e_origin
e2e_shot zoom
expect zoom cbuttons.play 100 194
expect zoom cbuttons.play 101 195
[ "$failed" = 0 ] || exit 1
rim=$(pixel zoom 78 190)
[ "$(pixel zoom 79 190)" = "$rim" ] && [ "$rim" != "$(pixel zoom 80 190)" ] && [ "$(pixel zoom 80 190)" = "$("$WSZGEN" --colour cbuttons.play)" ] ||
  { echo "the play button's edge is not a crisp 2-pixel step: $rim / $(pixel zoom 79 190) / $(pixel zoom 80 190)"; exit 1; }
kill -TERM "$PLAYER_PID"
e2e_wait_exit
echo "e2e classic skin: ok"
