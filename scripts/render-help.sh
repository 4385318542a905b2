#!/usr/bin/env bash
# Renders every page of the help (the .htm files that help/Zentrel.hhp lists) as a
# reader sees it, to build/screenshots/help/<page>.png: headless Chromium draws the
# page in a window as wide as the help window, and the picture is cut below the
# page's last line. Wine has no HTML engine here, so its help window shows no page.
# Needs no display; runs as root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
out=build/screenshots/help
width=860
margin=12 # the body's own margin in help/varnex.css, kept below the last line

# Liberation Sans stands in for Arial, the stylesheet's font where Verdana is missing.
scripts/install-deps.sh chromium fonts-liberation
mkdir -p "$out"
profile="$(mktemp -d)"
log="$profile.log"
trap 'rm -rf "$profile" "$log"' EXIT

# Chromium cannot be asked for a page's height, so it draws the page in a window taller
# than the page and the blank below it is cut off; a page that comes near the window's
# bottom (a gap between paragraphs is no end) is drawn again in one twice as tall.
render() { # page, picture
  local height=4000 bottom
  while :; do
    rm -f "$2"
    if ! chromium --headless --disable-gpu --no-sandbox --hide-scrollbars --user-data-dir="$profile" \
        --window-size="$width,$height" --screenshot="$2" "file://$PWD/$1" >"$log" 2>&1 || [ ! -s "$2" ]; then
      echo "Chromium could not render $1:" >&2
      grep -v -e 'dbus' -e 'unexpected operator' "$log" >&2 || true
      return 1
    fi
    # The box around everything that differs from the corner's colour: WxH+X+Y.
    bottom=$(identify -format '%@' "$2" | awk -F'[x+]' '{ print $2 + $4 }')
    if [ "$bottom" -gt $((height - 400)) ]; then
      [ "$height" -lt 32000 ] || { echo "$1 is too tall to render whole" >&2; return 1; }
      height=$((height * 2))
      continue
    fi
    mogrify -crop "${width}x$((bottom + margin))+0+0" +repage "$2"
    return
  done
}

pages=$(sed -n '/^\[FILES\]/,/^\[/{ s/\r$//; /\.htm$/p }' help/Zentrel.hhp)
start=$SECONDS
count=0
for page in $pages; do
  [ -f "help/$page" ] || { echo "help/Zentrel.hhp lists $page, which help/ does not have" >&2; exit 1; }
  render "help/$page" "$out/${page%.htm}.png"
  count=$((count + 1))
done
echo "Help pages: $count rendered to $out/ in $((SECONDS - start)) s"
