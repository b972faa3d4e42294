#!/usr/bin/env bash
# A 10,000-file tagged folder handed to the running player: while the files come
# in and their tags are read, N keeps opening and closing the Now Playing
# window with no answer slower than 100 ms, and in the end every entry shows
# its tag title (the playlist saved at exit holds them all).
set -euo pipefail
. "$(dirname "$0")/lib.sh"
KEYGAP="$2/tests/keygap"
[ -x "$KEYGAP" ] || e2e_skip "$KEYGAP is not built (it needs libxcb)"
e2e_setup "$1" "$2"
e2e_wm
FILES=${TITLES_FILES:-10000}
e2e_tagged_folder "$WORK/music" "$FILES"

export QT_LOGGING_RULES="tonvik.titles.info=true"
e2e_start
e2e_click 300 120 # the player has the keyboard
# The keys go on while the folder is handed to the running player, as a
# second start from a file manager does. 0x6e is the keysym of "n".
"$KEYGAP" "$WIN" 0x6e "${TITLES_SECONDS:-8}" 2000 > "$WORK/keygap.out" &
KEYGAP_PID=$!
sleep 0.5
"$PROGRAM" --enqueue "$WORK/music" >> "$WORK/second.log" 2>&1
wait "$KEYGAP_PID"
read -r answers longest < "$WORK/keygap.out"
echo "N answered $answers times, the longest wait $longest ms"
done_at=$(grep -m1 "every title read" "$WORK/player.log" || true)
[ -n "$done_at" ] || { echo "the titles were not all read while N was pressed"; cat "$WORK/player.log"; exit 1; }
echo "$done_at"
[ "$answers" -ge 10 ] || { echo "N was hardly answered while the folder came in"; cat "$WORK/player.log"; exit 1; }
awk -v l="$longest" 'BEGIN { exit !(l < 100) }' || { echo "a key waited $longest ms (more than 100 ms)"; exit 1; }

kill -TERM "$PLAYER_PID" 2> /dev/null || true
e2e_wait_exit
LIST="$XDG_DATA_HOME/tonvikprodx/playlist.m3u"
[ -f "$LIST" ] || LIST="$WORK/prog/playlist.m3u"
[ -f "$LIST" ] || { echo "no playlist was saved at exit"; exit 1; }
titled=$(grep -c "^#EXTINF:[0-9-]*,Bench Band - Tagged Song [0-9]\{5\}"$'\r'"\?$" "$LIST" || true)
entries=$(grep -vc '^#' "$LIST" || true)
[ "$entries" -eq "$FILES" ] || { echo "the list holds $entries entries, not $FILES"; exit 1; }
[ "$titled" -eq "$FILES" ] || { echo "$titled of $FILES entries show their tag title"; exit 1; }
grep -q "^#EXTINF:0,Bench Band - Tagged Song 09999" "$LIST" || { echo "the last title or its length is wrong"; grep -m3 EXTINF "$LIST"; exit 1; }
echo "e2e titles of a big folder: ok"
