#!/bin/sh
# An encoder whose input report never answers, as over a stalled network mount: asked only
# "-i FILE" pairs, it starts a child of its own (in its process group), adds the line
# "<its process id> <the child's> <the last file>" to the file named by MORVEK_PROBE_LOG (when
# set), then waits, silent, for MORVEK_PROBE_STALL seconds (600 unless set); should the wait
# run its whole length, it adds "sat-out <its process id>". Anything else ends at once.
report=1
file=
while [ "$#" -gt 0 ]; do
    if [ "$1" = "-i" ] && [ "$#" -ge 2 ]; then file=$2; shift 2; else report=0; break; fi
done
[ "$report" = 1 ] || exit 1
stall=${MORVEK_PROBE_STALL:-600}
log=${MORVEK_PROBE_LOG:-/dev/null}
sleep "$stall" &
printf '%s %s %s\n' "$$" "$!" "$file" >>"$log"
sleep "$stall"
printf 'sat-out %s\n' "$$" >>"$log"
