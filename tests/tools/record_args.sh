#!/bin/sh
# Stands in for a desktop opener: writes the number of its arguments and then each argument,
# every one ended by a NUL byte, to the file named by MORVEK_RECORD_FILE.
out="$MORVEK_RECORD_FILE"
{
    printf '%s\0' "$#"
    for argument in "$@"; do
        printf '%s\0' "$argument"
    done
} >"$out.tmp" && mv "$out.tmp" "$out"
