#!/usr/bin/env bash
# The game as a Linux user gets it: `cmake --install` into a folder of its own, and the
# Debian package of `cpack -G DEB` unpacked into a temporary root (dpkg -x), each started
# headless from a folder without assets until its main menu shows. Checks the layout (every
# asset file, font files included, and every rasterised picture; the menu entry, the icons,
# the AppStream entry, both validated) and that the game holds no path of the source or
# build tree (but in a sanitizer build, KIND "sanitized", whose reports name its sources).
#
#   check_install.sh BUILD_DIR SOURCE_DIR [plain|sanitized]
set -euo pipefail
build=$(realpath "$1") source=$(realpath "$2") kind=${3:-plain}
id=com.lacquerly.game
work=$(mktemp -d "${TMPDIR:-/tmp}/lq-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The tree below PREFIX (usr/ or an install prefix): every file in its place.
check_tree() {
  local prefix=$1 what=$2
  [ -x "$prefix/bin/lacquerly" ] || fail "$what: no bin/lacquerly"
  local share=$prefix/share/lacquerly
  (cd "$source/assets" && find . -path ./_source -prune -o -type f ! -name README.md -print) | sort >"$work/want"
  (cd "$share/assets" && find . -type f -print) | sort >"$work/got"
  diff -u "$work/want" "$work/got" >&2 || fail "$what: share/lacquerly/assets differs from the source's assets"
  if grep -qiE '\.(ttf|otf|ttc|woff2?)$' "$work/want"; then
    grep -qiE '\.(ttf|otf|ttc|woff2?)$' "$work/got" || fail "$what: the font files did not arrive"
  fi
  local svgs pngs
  svgs=$(grep -c '\.svg$' "$work/want" || true)
  pngs=$(cd "$share/raster" && find . -type f -name '*.svg.png' | wc -l)
  [ "$svgs" -eq "$pngs" ] || fail "$what: $svgs SVGs but $pngs rasterised pictures"
  for n in 48 64 128 256 512; do
    local icon=$prefix/share/icons/hicolor/${n}x${n}/apps/$id.png
    [ -f "$icon" ] || { fail "$what: no ${n} px icon"; continue; }
    file "$icon" | grep -q "$n x $n" || fail "$what: $icon is not $n x $n: $(file "$icon")"
  done
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "$what: no scalable icon"
  desktop-file-validate "$prefix/share/applications/$id.desktop" >&2 || fail "$what: the menu entry is not valid"
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" >&2 ||
    fail "$what: the AppStream entry is not valid"
  # Found from its own place, never through a path of the machine it was built on (a debug
  # build's debug sections name its sources, which the game never reads).
  # A sanitizer build's reports name its sources outside those sections too.
  objcopy --strip-debug "$prefix/bin/lacquerly" "$work/game-without-debug-sections"
  if [ "$kind" != sanitized ] && grep -qaF -e "$source/" -e "$build/" "$work/game-without-debug-sections"; then
    fail "$what: the game holds a path of the source or build tree"
  fi
}

# Starts GAME headless from an empty folder, with no asset folder named anywhere, until the
# main menu: it must find its assets from its own place and load every picture.
check_runs() {
  local game=$1 what=$2 run=$work/run-$3
  mkdir -p "$run/data"
  cat >"$run/menu.txt" <<'SCRIPT'
wait-log MenuMusic Played 30
scene MainScene
screenshot menu.png
quit
SCRIPT
  local code=0
  (cd "$run" && env -u LACQUERLY_ASSETS -u LACQUERLY_DATA_DIR SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
     "$game" --headless --size 270x480 --data-dir data --gallery-dir "" --script menu.txt >output.txt 2>&1) || code=$?
  [ "$code" -eq 0 ] || { cat "$run/output.txt" >&2; fail "$what: the game exited $code"; }
  # A first start with every asset in place warns of nothing; a missing picture, sound or
  # font would.
  if grep -E "^(WARNING|ERROR): " "$run/output.txt" >&2; then fail "$what: the start was not clean (assets missing?)"; fi
  [ -s "$run/menu.png" ] || fail "$what: no picture of the main menu"
  "$game" --version | grep -q "^lacquerly " || fail "$what: --version does not answer"
}

echo "--- cmake --install"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_tree "$work/prefix" "installed tree"
check_runs "$work/prefix/bin/lacquerly" "installed tree" prefix

echo "--- cpack -G DEB"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
dpkg-deb --field "$deb" Package Version Depends >&2
# The libraries the game is linked with, read from its binary, and the labels' fallback font.
depends=$(dpkg-deb --field "$deb" Depends)
for want in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libcurl4 libfontconfig1 fonts-comfortaa fonts-dejavu-core; do
  grep -qE "(^|, )$want( |,|$)" <<<"$depends" || fail "the package does not depend on $want: $depends"
done
[ "$(dpkg-deb --field "$deb" Package)" = lacquerly ] || fail "the package is not named lacquerly"
dpkg -x "$deb" "$work/root"
check_tree "$work/root/usr" "package"
check_runs "$work/root/usr/bin/lacquerly" "package" deb

[ "$failures" -eq 0 ] || { echo "$failures problem(s)" >&2; exit 1; }
echo "install and package: fine"
