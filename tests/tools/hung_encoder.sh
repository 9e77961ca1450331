#!/bin/sh
# An encoder that hangs: one status line, then it neither reads its input (so "q" does nothing)
# nor prints, for minutes. Its input report (only "-i FILE" pairs, for one file or several)
# ends at once, empty.
report=1
while [ "$#" -gt 0 ]; do
    if [ "$1" = "-i" ] && [ "$#" -ge 2 ]; then shift 2; else report=0; break; fi
done
[ "$report" = 1 ] && exit 1
printf 'frame=1 fps=0 q=0.0 size=0kB\r'
exec sleep 200
