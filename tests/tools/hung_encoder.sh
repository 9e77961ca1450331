#!/bin/sh
# An encoder that hangs: one status line, then it neither reads its input (so "q" does nothing)
# nor prints, for minutes. Its input report (only "-i FILE") ends at once, empty.
[ "$#" -le 2 ] && exit 1
printf 'frame=1 fps=0 q=0.0 size=0kB\r'
exec sleep 200
