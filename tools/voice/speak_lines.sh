#!/usr/bin/env bash
# Records spoken lines for content with espeak-ng's Mandarin voice, when content is authored.
# The build and the tests never run this: the recordings it makes are committed.
#
#   tools/voice/speak_lines.sh LINES OUTDIR
#
# LINES has one recording per line: the clip's file name (without .wav), a tab, the text to
# speak. Blank lines and lines starting with # are skipped. Existing files are overwritten.
# Installs espeak-ng when run as root; otherwise prints the apt-get line.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 LINES OUTDIR" >&2
  exit 2
fi
lines=$1
outdir=$2
[ -f "$lines" ] || { echo "$0: no such list: $lines" >&2; exit 1; }

if ! command -v espeak-ng >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends espeak-ng
  else
    echo "espeak-ng is missing. Run this, then try again:" >&2
    echo "  sudo apt-get install -y espeak-ng" >&2
    exit 1
  fi
fi

mkdir -p "$outdir"
count=0
lineno=0
while IFS= read -r row || [ -n "$row" ]; do
  lineno=$((lineno + 1))
  case "$row" in ''|'#'*) continue ;; esac
  name=${row%%$'\t'*}
  text=${row#*$'\t'}
  if [ "$name" = "$row" ] || [ -z "$name" ] || [ -z "$text" ]; then
    echo "$lines:$lineno: expected 'name<TAB>text'" >&2
    exit 1
  fi
  case "$name" in */*|.*) echo "$lines:$lineno: a clip name is a plain file name: $name" >&2; exit 1 ;; esac
  # A slower rate and a lower pitch read better as a sung line.
  espeak-ng -v cmn -s 120 -p 45 -w "$outdir/$name.wav" -- "$text"
  count=$((count + 1))
done < "$lines"
echo "$count recordings in $outdir"
