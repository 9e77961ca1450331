#!/usr/bin/env bash
# Fails when a source of the Qt-free libraries includes a Qt header.
set -u
root=${1:-.}
cd "$root" || exit 2
dirs=(common platform rendomat/core rendomat/encoder rendomat/media rendomat/persistence
      rendomat/localization rendomat/cli starttolvix)
hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]Q' "${dirs[@]}" \
         --include='*.cpp' --include='*.h' 2>/dev/null |
       grep -vE '^(platform/qt|rendomat/[a-z]+/widgets)/')
if [ -n "$hits" ]; then
    echo "Qt included by domain code:"
    echo "$hits"
    exit 1
fi
echo "domain code is free of Qt"
