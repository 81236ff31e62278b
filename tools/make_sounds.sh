#!/usr/bin/env bash
# Synthesises the game's sounds into assets/sounds: click.wav, select.wav, camera.wav, the
# feedback effects brush.wav, stamp.wav, pop.wav, swish.wav, chime.wav, sparkle.wav and
# menu_music.ogg (a seamless 40-second loop, OGG Vorbis). Needs python3 and sox.
set -euo pipefail
cd "$(dirname "$0")/.."
out=assets/sounds
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 tools/make_sounds.py "$tmp"
for name in click select camera brush stamp pop swish chime sparkle; do cp "$tmp/$name.wav" "$out/"; done
sox "$tmp/menu_music.wav" -C 3 "$out/menu_music.ogg"
ls -l "$out"
