#!/bin/sh
# Ctrl-C (SIGINT) and a polite kill (SIGTERM) quit a headless run as its own quit does: what
# was played is saved, the run says why it stopped and exits 128 + the signal.
# Usage: quit_on_signal.sh KLONKY WORK_DIR
set -u
klonky=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cat >"$work/play.txt" <<'SCRIPT'
set-store Money 777
wait 100000000
SCRIPT
cat >"$work/read.txt" <<'SCRIPT'
expect-store Money 777
SCRIPT
for signal in INT TERM; do
    data="$work/data-$signal"
    "$klonky" --headless --data-dir "$data" --script "$work/play.txt" 2>"$work/err-$signal.txt" &
    pid=$!
    # Time to start and step frames: the money is in the store after the first.
    sleep 1
    kill -"$signal" "$pid"
    wait "$pid"
    code=$?
    case $signal in INT) want=130 ;; TERM) want=143 ;; esac
    if [ "$code" -ne "$want" ]; then
        echo "SIG$signal: exit code $code, expected $want" >&2
        cat "$work/err-$signal.txt" >&2
        exit 1
    fi
    grep -q "stopped by SIG$signal; the game was saved" "$work/err-$signal.txt" || {
        echo "SIG$signal: no line saying why the run stopped" >&2
        exit 1
    }
    "$klonky" --headless --data-dir "$data" --script "$work/read.txt" || {
        echo "SIG$signal: what was played before the signal was not saved" >&2
        exit 1
    }
done
echo "SIGINT and SIGTERM quit with a save"
