#!/usr/bin/env bash
# Regenerates the program's icons in res/icons/ from ImageMagick drawing primitives.
# Every icon is drawn pixel by pixel at the size it is shown at (no antialiasing, no
# scaling), so edges stay crisp and outlines are exactly one pixel wide. The output is
# byte-for-byte the same on every run.
#
#   scripts/make-icons.sh            write res/icons/*.ico
#   scripts/make-icons.sh --preview DIR
#                                    also write each size enlarged 8x as PNG into DIR
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

CONVERT=/usr/bin/convert
[ -x "$CONVERT" ] || { echo "make-icons: ImageMagick's $CONVERT is required (apt-get install imagemagick)" >&2; exit 1; }

OUT=res/icons
PREVIEW=
if [ "${1:-}" = "--preview" ]; then PREVIEW=${2:?--preview needs a directory}; mkdir -p "$PREVIEW"; fi
mkdir -p "$OUT"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# ---------------------------------------------------------------- palette
INK=#3c4654          # outline of pages and neutral parts
PAGE=#ffffff
FOLD=#d6dee8         # the folded-over corner of a page
TEXT=#9aa8b8         # text lines on a page
BLUE=#2f74d0;   BLUE_D=#173f7e;   BLUE_L=#8cbcf4
GREEN=#34a853;  GREEN_D=#1a6530;  GREEN_L=#9be0a8;  GREEN_S=#23823c  # S: bristle strands
YEL=#f7c948;    YEL_D=#95680a;    YEL_L=#fde58f;  YEL_M=#e2a82c
RED=#dc3434;    RED_D=#851414
STEEL=#d3d9e0;  STEEL_D=#5d6877
STAR=#ffd23a;   STAR_D=#b87a00

# ---------------------------------------------------------------- drawing list
# D collects ImageMagick arguments in painting order; render() flushes it to a PNG.
D=()
fill() { D+=(-fill "$1"); }
rect() { D+=(-draw "rectangle $1,$2 $3,$4"); }          # inclusive pixel bounds
poly() { D+=(-draw "polygon $*"); }
circ() { D+=(-draw "circle $1,$2 $1,$(awk "BEGIN{print $2-$3}")"); }  # cx cy radius
# box OUTLINE INSIDE x0 y0 x1 y1: a filled rectangle with a one-pixel outline.
box() {
  fill "$1"; rect "$3" "$4" "$5" "$6"
  fill "$2"; rect $(($3 + 1)) $(($4 + 1)) $(($5 - 1)) $(($6 - 1))
}
# pix X Y 'KEY=COLOUR ...' ROW...: paints a small bitmap whose top-left is X,Y. Each
# character of a row is a key of the map; '.' and unknown characters leave the pixel.
pix() {
  local x0=$1 y0=$2 map=$3; shift 3
  local -A col=()
  local kv
  for kv in $map; do col[${kv%%=*}]=${kv#*=}; done
  local -A pts=()
  local y=$y0 row i ch
  for row in "$@"; do
    for ((i = 0; i < ${#row}; i++)); do
      ch=${row:i:1}
      [ -n "${col[$ch]:-}" ] && pts[$ch]+="point $((x0 + i)),$y "
    done
    y=$((y + 1))
  done
  for ch in "${!col[@]}"; do
    [ -n "${pts[$ch]:-}" ] && D+=(-fill "${col[$ch]}" -draw "${pts[$ch]}")
  done
  return 0
}
# shape AWK-PROGRAM N: the program's BEGIN block sets c[x,y]=colour for an N x N
# canvas (later assignments win); the result is painted as points, one list per colour.
shape() {
  local colour points
  while IFS=$'\t' read -r colour points; do
    D+=(-fill "$colour" -draw "$points")
  done < <(awk -v N="$2" "BEGIN { $1
      for (k in c) { split(k, p, SUBSEP); out[c[k]] = out[c[k]] \"point \" p[1] \",\" p[2] \" \" }
      n = 0; for (col in out) keys[++n] = col
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (keys[j] < keys[i]) { t = keys[i]; keys[i] = keys[j]; keys[j] = t }
      for (i = 1; i <= n; i++) print keys[i] \"\\t\" out[keys[i]] }")
}
render() {  # SIZE NAME
  "$CONVERT" -size "$1x$1" xc:none +antialias "${D[@]}" "PNG32:$WORK/$2-$1.png"
  D=()
}
# ico NAME SIZE...: packs the rendered sizes of NAME into res/icons/NAME.ico.
ico() {
  local name=$1 s files=(); shift
  for s in "$@"; do
    files+=("$WORK/$name-$s.png")
    [ -z "$PREVIEW" ] || "$CONVERT" "$WORK/$name-$s.png" -scale 800% "PNG32:$PREVIEW/$name-$s.png"
  done
  "$CONVERT" "${files[@]}" "$OUT/$name.ico"
}

# ---------------------------------------------------------------- shared pieces
# page X0 Y0 X1 Y1 F: white sheet with its top-right corner folded over F pixels.
page() {
  local x0=$1 y0=$2 x1=$3 y1=$4 f=$5
  fill "$INK";  poly "$x0,$y0 $((x1 - f)),$y0 $x1,$((y0 + f)) $x1,$y1 $x0,$y1"
  fill "$PAGE"; poly "$((x0 + 1)),$((y0 + 1)) $((x1 - f)),$((y0 + 1)) $((x1 - 1)),$((y0 + f)) $((x1 - 1)),$((y1 - 1)) $((x0 + 1)),$((y1 - 1))"
  fill "$INK";  poly "$((x1 - f)),$y0 $((x1 - f)),$((y0 + f)) $x1,$((y0 + f))"
  fill "$FOLD"; poly "$((x1 - f + 1)),$((y0 + 2)) $((x1 - f + 1)),$((y0 + f - 1)) $((x1 - 2)),$((y0 + f - 1))"
}
# textlines X0 X1 Y0 Y1 STEP: grey lines of "text" every STEP rows.
textlines() {
  local y
  fill "$TEXT"
  for ((y = $3; y <= $4; y += $5)); do rect "$1" "$y" "$2" "$y"; done
}

# ---------------------------------------------------------------- row icons
# Every icon shown small holds 32, 24, 20 and 16 pixel images, one for each display
# scale from 100 % to 200 %; each is drawn at its own size with the same design.

# file.ico: a white page with a folded corner.
file_page() { page "$2" "$3" "$4" "$5" "$6"; render "$1" file; }  # N X0 Y0 X1 Y1 F
file_page 32 5 1 26 30 7; file_page 24 4 1 19 22 5; file_page 20 3 0 16 19 5; file_page 16 2 0 13 15 4
ico file 32 24 20 16

# folder.ico: a closed yellow folder. The tab's right side steps down at 45 degrees to
# the top edge of the back; the front's top edge runs across the whole width.
folder() {  # N X0 X1 TAB_TOP TAB_RIGHT BACK_TOP FRONT_TOP BOTTOM
  local x0=$2 x1=$3 tt=$4 tr=$5 bt=$6 ft=$7 b=$8 y
  fill "$YEL_M"
  for ((y = tt + 1; y <= bt; y++)); do rect $((x0 + 1)) $y $((tr + y - tt - 1)) $y; done
  rect $((x0 + 1)) $((bt + 1)) $((x1 - 1)) $((ft - 1))
  fill "$YEL_D"
  rect $((x0 + 1)) $tt $tr $tt; rect $((tr + bt - tt)) $bt $((x1 - 1)) $bt
  for ((y = tt + 1; y < bt; y++)); do rect $((tr + y - tt)) $y $((tr + y - tt)) $y; done
  rect $x0 $((tt + 1)) $x0 $b; rect $x1 $((bt + 1)) $x1 $b; rect $x0 $ft $x1 $ft; rect $x0 $b $x1 $b
  fill "$YEL_L"; rect $((x0 + 1)) $((ft + 1)) $((x1 - 1)) $((ft + 1)); rect $((x0 + 1)) $((ft + 2)) $((x0 + 1)) $((b - 1))
  fill "$YEL";   rect $((x0 + 2)) $((ft + 2)) $((x1 - 1)) $((b - 1))
  render "$1" folder
}
folder 32 1 30 4 11 7 11 27; folder 24 1 22 3 8 6 9 20; folder 20 1 18 3 7 5 8 17; folder 16 0 15 2 5 4 6 14
ico folder 32 24 20 16

# registry.ico: four blue blocks in a square.
registry() {  # N FIRST BLOCK GAP
  local b=$3 bx by
  for bx in $2 $(($2 + b + $4)); do
    for by in $2 $(($2 + b + $4)); do
      box "$BLUE_D" "$BLUE" "$bx" "$by" $((bx + b - 1)) $((by + b - 1))
      fill "$BLUE_L"; rect $((bx + 1)) $((by + 1)) $((bx + b - 2)) $((by + 1)); rect $((bx + 1)) $((by + 2)) $((bx + 1)) $((by + b - 2))
    done
  done
  render "$1" registry
}
registry 32 2 13 2; registry 24 1 10 2; registry 20 1 8 2; registry 16 1 6 2
ico registry 32 24 20 16

# ---------------------------------------------------------------- toolbar icons
# tb_new.ico: a blank page with a yellow star on its corner.
star() {  # 15, 11 or 9 pixels wide, at the top-left corner
  case $1 in
    15) pix 0 0 "o=$STAR_D y=$STAR" \
          ".......o......." "......oyo......" "......oyo......" ".....oyyyo....." ".....oyyyo....." \
          "oooooyyyyyooooo" "oyyyyyyyyyyyyyo" ".oyyyyyyyyyyyo." "..oyyyyyyyyyo.." "...oyyyyyyyo..." \
          "...oyyyyyyyo..." "..oyyyyoyyyyo.." "..oyyyo.oyyyo.." ".oyyyo...oyyyo." ".oooo.....oooo." ;;
    11) pix 0 0 "o=$STAR_D y=$STAR" \
          ".....o....." "....oyo...." "....oyo...." "oooooyooooo" "oyyyyyyyyyo" ".oyyyyyyyo." \
          "..oyyyyyo.." "..oyyyyyo.." ".oyyyoyyyo." ".oyyo.oyyo." ".ooo...ooo." ;;
    *) pix 0 0 "o=$STAR_D y=$STAR" \
          "....o...." "...oyo..." "ooooyoooo" "oyyyyyyyo" ".oyyyyyo." "..oyyyo.." ".oyyoyyo." \
          ".oyo.oyo." ".oo...oo." ;;
  esac
}
page 5 1 27 30 7; star 15; render 32 tb_new
page 4 1 20 22 5; star 11; render 24 tb_new
page 4 1 17 18 5; star 9;  render 20 tb_new
page 4 1 15 15 4; star 9;  render 16 tb_new
ico tb_new 32 24 20 16

# tb_open.ico: an open yellow folder; the front leans left one pixel every two rows.
open_folder() {  # N X0 TAB_TOP TAB_RIGHT BACK_TOP BACK_RIGHT FRONT_TOP FRONT_LEFT FRONT_RIGHT BOTTOM
  shape "x0 = $2; tt = $3; tr = $4; bt = $5; br = $6; ft = $7; fl = $8; fr = $9; b = ${10}
    for (x = x0 + 1; x <= tr; x++) c[x, tt] = \"$YEL_D\"
    for (y = tt + 1; y <= b; y++) {
      c[x0, y] = \"$YEL_D\"
      if (y <= bt) {
        for (x = x0 + 1; x < tr + y - tt; x++) c[x, y] = \"$YEL_M\"
        for (x = tr + y - tt; x <= (y == bt ? br : tr + y - tt); x++) c[x, y] = \"$YEL_D\"
      } else if (y < ft) {
        for (x = x0 + 1; x < br; x++) c[x, y] = \"$YEL_M\"
        c[br, y] = \"$YEL_D\"
      } else {
        l = fl - int((y - ft) / 2); r = fr - int((y - ft) / 2)
        for (x = x0 + 1; x < l; x++) c[x, y] = \"$YEL_M\"
        for (x = l; x <= r; x++)
          c[x, y] = (y == ft || y == b || x == l || x == r) ? \"$YEL_D\" : (y == ft + 1) ? \"$YEL_L\" : \"$YEL\"
      }
    }" "$1"
  render "$1" tb_open
}
open_folder 32 1 4 10 7 28 13 8 30 27
open_folder 24 1 3 7 5 21 10 6 23 20
open_folder 20 1 3 6 5 17 8 5 19 17
# At 16 pixels the back's top-right corner is cut and the bottom edge runs one pixel
# further, which the rule above does not draw.
pix 0 0 "o=$YEL_D m=$YEL_M y=$YEL l=$YEL_L" \
  "................" \
  "................" \
  ".oooo..........." \
  "ommmmo.........." \
  "ommmmmoooooooo.." \
  "ommmmmmmmmmmmmo." \
  "ommmmmmmmmmmmmo." \
  "ommooooooooooooo" \
  "ommolllllllllllo" \
  "omoyyyyyyyyyyyo." \
  "omoyyyyyyyyyyyo." \
  "ooyyyyyyyyyyyo.." \
  "ooyyyyyyyyyyyo.." \
  "oooooooooooooo.."
render 16 tb_open
ico tb_open 32 24 20 16

# tb_save.ico: a floppy disk.
floppy() {  # N
  case $1 in
    32)
      fill "$BLUE_D"; poly "2,2 26,2 29,5 29,29 2,29"
      fill "$BLUE";   poly "3,3 25,3 28,6 28,28 3,28"
      box "$STEEL_D" "$STEEL" 8 2 23 11
      fill "$BLUE_D"; rect 17 4 20 9
      box "$BLUE_D" "$PAGE" 6 16 25 29
      fill "$BLUE_L"; rect 9 19 22 19; rect 9 22 22 22; rect 9 25 22 25 ;;
    24)
      fill "$BLUE_D"; poly "2,2 19,2 21,4 21,21 2,21"
      fill "$BLUE";   poly "3,3 18,3 20,5 20,20 3,20"
      box "$STEEL_D" "$STEEL" 6 2 16 8
      fill "$BLUE_D"; rect 12 4 14 6
      box "$BLUE_D" "$PAGE" 5 12 18 21
      fill "$BLUE_L"; rect 7 14 16 14; rect 7 17 16 17 ;;
    20)
      fill "$BLUE_D"; poly "2,2 15,2 17,4 17,17 2,17"
      fill "$BLUE";   poly "3,3 14,3 16,5 16,16 3,16"
      box "$STEEL_D" "$STEEL" 5 2 14 7
      fill "$BLUE_D"; rect 10 3 12 5
      box "$BLUE_D" "$PAGE" 4 10 15 17
      fill "$BLUE_L"; rect 6 12 13 12; rect 6 14 13 14 ;;
    16)
      fill "$BLUE_D"; poly "1,1 13,1 14,2 14,14 1,14"
      fill "$BLUE";   poly "2,2 12,2 13,3 13,13 2,13"
      box "$STEEL_D" "$STEEL" 4 1 11 5
      fill "$BLUE_D"; rect 8 2 9 4
      box "$BLUE_D" "$PAGE" 3 8 12 14
      fill "$BLUE_L"; rect 5 10 10 10; rect 5 12 10 12 ;;
  esac
  render "$1" tb_save
}
floppy 32; floppy 24; floppy 20; floppy 16
ico tb_save 32 24 20 16

# tb_newitem.ico: a page of text with a green plus.
plus() {  # CX CY ARM HALF: arm length from the centre, half the thickness of a bar
  local cx=$1 cy=$2 a=$3 t=$4
  fill "$GREEN_D"; rect $((cx - a - 1)) $((cy - t - 1)) $((cx + a + 1)) $((cy + t + 1)); rect $((cx - t - 1)) $((cy - a - 1)) $((cx + t + 1)) $((cy + a + 1))
  fill "$GREEN";   rect $((cx - a)) $((cy - t)) $((cx + a)) $((cy + t)); rect $((cx - t)) $((cy - a)) $((cx + t)) $((cy + a))
  fill "$GREEN_L"; rect $((cx - a)) $((cy - t)) $((cx - t - 1)) $((cy - t)); rect $((cx - t)) $((cy - a)) $((cx - t)) $((cy - t - 1))
}
page 3 1 23 30 7; textlines 7 19 12 24 3; textlines 7 13 8 8 3
plus 23 23 6 2
render 32 tb_newitem
page 2 1 17 22 5; textlines 5 14 9 18 3; textlines 5 10 6 6 3
plus 17 17 4 1
render 24 tb_newitem
page 1 0 14 18 5; textlines 4 11 7 15 2; textlines 4 8 5 5 2
plus 15 15 3 1
render 20 tb_newitem
page 1 0 12 14 4; textlines 3 9 6 12 2; textlines 3 6 4 4 2
plus 11 11 3 1
render 16 tb_newitem
ico tb_newitem 32 24 20 16

# tb_remove.ico: a bold red cross.
cross() {  # N W L: half-width W of the red bar and half-length L along the arm
  shape "h = N - 1; w = $2; L = $3
    for (x = 0; x < N; x++) for (y = 0; y < N; y++) {
      a = x - y; b = x + y - h; if (a < 0) a = -a; if (b < 0) b = -b
      if ((a <= w + 1 && b <= L + 1) || (b <= w + 1 && a <= L + 1)) c[x, y] = \"$RED_D\"
    }
    for (x = 0; x < N; x++) for (y = 0; y < N; y++) {
      a = x - y; b = x + y - h; if (a < 0) a = -a; if (b < 0) b = -b
      if ((a <= w && b <= L) || (b <= w && a <= L)) c[x, y] = \"$RED\"
    }" "$1"
  render "$1" tb_remove
}
cross 32 3 22; cross 24 2 16; cross 20 2 13; cross 16 1 11
ico tb_remove 32 24 20 16

# tb_properties.ico: a page of text with a blue "i" badge.
page 3 1 23 30 7; textlines 7 13 8 8 3; textlines 7 19 12 15 3; textlines 7 12 18 18 3
fill "$BLUE_D"; circ 23 23 7.5
fill "$BLUE";   circ 23 23 6.5
fill "$PAGE";   rect 22 18 24 20; rect 22 22 24 27; rect 21 22 21 22; rect 21 27 25 27
render 32 tb_properties
page 2 1 17 22 5; textlines 5 14 9 12 3; textlines 5 10 6 6 3; textlines 5 9 15 15 3
fill "$BLUE_D"; circ 17.5 17.5 6
fill "$BLUE";   circ 17.5 17.5 5
fill "$PAGE";   rect 17 14 18 15; rect 17 17 18 21
render 24 tb_properties
page 1 0 14 18 5; textlines 4 8 5 5 2; textlines 4 11 7 9 2; textlines 4 7 11 11 2
fill "$BLUE_D"; circ 14.5 14.5 5
fill "$BLUE";   circ 14.5 14.5 4
fill "$PAGE";   rect 14 12 15 12; rect 14 14 15 17
render 20 tb_properties
page 1 0 12 14 4; textlines 3 9 6 6 2; textlines 3 6 4 4 2; textlines 3 6 8 8 2
fill "$BLUE_D"; circ 11 11 4.5
fill "$BLUE";   circ 11 11 3.5
fill "$PAGE";   rect 11 8 11 8; rect 10 10 11 10; rect 11 11 11 13; rect 10 13 12 13
render 16 tb_properties
ico tb_properties 32 24 20 16

# ---------------------------------------------------------------- findings
# error.ico and warning.ico: the level of a check's finding, a red disc with a white
# cross and a yellow triangle with a dark "!". overlay_error.ico and
# overlay_warning.ico are the same signs small, near the bottom-left corner of an
# otherwise empty icon, drawn over an item row's icon.
# error_sign N C R T S: a disc of radius R centred on C,C; the cross's arms are 2T+1
# pixels wide and reach S pixels (dx + dy) from the centre.
error_sign() {
  shape "C = $2; R = $3; T = $4; S = $5
    for (x = 0; x < N; x++) for (y = 0; y < N; y++) {
      dx = x - C; dy = y - C; d = dx * dx + dy * dy
      if (dx < 0) dx = -dx; if (dy < 0) dy = -dy
      if (d <= R * (R + 1)) c[x, y] = \"$RED_D\"
      if (d <= (R - 1) * R + 2) c[x, y] = \"$RED\"
      if (dx + dy <= S && dx - dy <= T && dy - dx <= T) c[x, y] = \"$PAGE\"
    }" "$1"
  render "$1" error
}
error_sign 32 15 14 2 13; error_sign 24 11 10 2 9; error_sign 20 9 8 1 7; error_sign 16 7 6 1 5
ico error 32 24 20 16
# warning_sign N STEM_TOP STEM_BOTTOM DOT_TOP DOT_BOTTOM HALF: a triangle from a
# two-pixel apex on row 1 to a base on row N - 2, widening one pixel each side every two
# rows; the "!" is 2 * HALF pixels wide.
warning_sign() {
  shape "st = $2; sb = $3; dt = $4; db = $5; hw = $6; m = N / 2
    for (y = 1; y <= N - 2; y++) {
      l = m - 1 - int(y / 2); r = N - 1 - l
      for (x = l; x <= r; x++) c[x, y] = (x == l || x == r || y == N - 2) ? \"$YEL_D\" : \"$YEL\"
      if ((y >= st && y <= sb) || (y >= dt && y <= db)) for (x = m - hw; x < m + hw; x++) c[x, y] = \"$INK\"
    }" "$1"
  render "$1" warning
}
warning_sign 32 10 21 24 27 2; warning_sign 24 7 15 18 20 1; warning_sign 20 6 12 15 16 1
warning_sign 16 5 9 11 12 1
ico warning 32 24 20 16
# The small signs have a white rim, so that they stand out from the icon below them.
overlay_error() {  # N CX CY R ARM T: a disc of radius R, a cross of diagonals 2T+1 wide
  shape "cx = $2; cy = $3; R = $4; A = $5; T = $6
    for (x = 0; x < N; x++) for (y = 0; y < N; y++) {
      d = (x - cx) * (x - cx) + (y - cy) * (y - cy); a = x - cx; b = y - cy
      if (a < 0) a = -a; if (b < 0) b = -b
      if (d <= (R + 1) * (R + 2) + 1) c[x, y] = \"$PAGE\"
      if (d <= R * (R + 1) + 1) c[x, y] = \"$RED_D\"
      if (d <= (R - 1) * R + 1) c[x, y] = \"$RED\"
      if (a - b <= T && b - a <= T && a <= A && b <= A) c[x, y] = \"$PAGE\"
    }" "$1"
  render "$1" overlay_error
}
overlay_error 32 9 22 7 3 1; overlay_error 24 7 16 6 3 0; overlay_error 20 6 13 5 2 0
overlay_error 16 5 10 4 2 0
ico overlay_error 32 24 20 16
# overlay_warning N CX TOP BOTTOM STEM_TOP STEM_BOTTOM DOT HALF: a triangle with a
# one-pixel apex at CX,TOP, widening one pixel each side every two rows; the "!" is
# 2 * HALF + 1 pixels wide.
overlay_warning() {
  shape "cx = $2; top = $3; bot = $4; st = $5; sb = $6; dot = $7; hw = $8
    for (x = -1; x <= N; x++) for (y = 0; y <= N; y++)
      tri[x, y] = y >= top && y <= bot && 2 * (x - cx) <= y - top && 2 * (cx - x) <= y - top
    for (x = 0; x < N; x++) for (y = 0; y < N; y++) {
      if (tri[x, y]) {
        c[x, y] = \"$YEL\"
        if (!tri[x - 1, y] || !tri[x + 1, y] || y == bot) c[x, y] = \"$YEL_D\"
        if (((y >= st && y <= sb) || (y >= dot && y <= dot + 2 * hw)) && x >= cx - hw && x <= cx + hw) c[x, y] = \"$INK\"
      } else if (tri[x - 1, y] || tri[x + 1, y] || tri[x, y + 1] || tri[x - 1, y + 1] || tri[x + 1, y + 1]) {
        c[x, y] = \"$PAGE\"
      }
    }" "$1"
  render "$1" overlay_warning
}
overlay_warning 32 10 11 29 17 23 26 1; overlay_warning 24 7 9 21 13 17 19 0
overlay_warning 20 6 7 18 11 14 16 0; overlay_warning 16 5 6 14 9 11 13 0
ico overlay_warning 32 24 20 16
# ---------------------------------------------------------------- program icon (48, 32, 24, 20, 16)
# varnex.ico: a blue broom with green bristles sweeping up sparkles. The broom lies on
# the diagonal from the top-right corner to the bottom-left one, so every edge is a
# clean 45-degree step. a runs along the broom (positive towards the top right) and
# b across it.
# broom N HANDLE_END HANDLE_HALFWIDTH FERRULE_TOP FERRULE_BOTTOM FERRULE_HALFWIDTH
#       BRISTLE_END BRISTLE_HALFWIDTH STRAND_SPACING (0: no strands)
broom() {
  shape "h = N - 1; ht = $2; hw = $3; ft = $4; fb = $5; fw = $6; be = $7; bw = $8; sp = $9
    for (x = 0; x < N; x++) for (y = 0; y < N; y++) {
      a = x - y; b = x + y - h; ab = b < 0 ? -b : b
      # handle
      if (a > ft && a <= ht + 1 && ab <= hw + 1) c[x, y] = \"$BLUE_D\"
      if (a > ft && a <= ht && ab <= hw) c[x, y] = (b == -hw && hw > 0) ? \"$BLUE_L\" : \"$BLUE\"
      # bristles: widen linearly from the ferrule to the tips
      if (a < fb && a >= be) {
        w = int(fw + (bw - fw) * (fb - a) / (fb - be) + 0.5)
        if (ab <= w) {
          c[x, y] = \"$GREEN\"; head[x, y] = 1
          if (sp > 0 && ((b % sp) + sp) % sp == 0 && a < fb - 1 && a > be) c[x, y] = \"$GREEN_S\"
        }
      }
    }
    # one-pixel outline around the bristles, lit along their upper-left side
    for (x = 0; x < N; x++) for (y = 0; y < N; y++) {
      if (((x, y) in head) && !((x, y - 1) in head) && x + y - h < 0) c[x, y] = \"$GREEN_L\"
      if (!((x, y) in head) && (((x - 1, y) in head) || ((x + 1, y) in head) || ((x, y - 1) in head) || ((x, y + 1) in head)))
        c[x, y] = \"$GREEN_D\"
    }
    for (x = 0; x < N; x++) for (y = 0; y < N; y++) {
      a = x - y; b = x + y - h; ab = b < 0 ? -b : b
      # ferrule binding the bristles to the handle
      if (a >= fb && a <= ft && ab <= fw + 1) c[x, y] = \"$STEEL_D\"
      if (a > fb && a < ft && ab <= fw) c[x, y] = (b < 0) ? \"$PAGE\" : \"$STEEL\"
    }" "$1"
}
sparkle() {  # CX CY SIZE (2: 9x9, 1: 7x7, 0: 5x5), centred on CX,CY
  case $3 in
    2) pix $(($1 - 4)) $(($2 - 4)) "b=$BLUE l=$BLUE_L w=$PAGE" \
         "....b...." "....b...." "...blb..." "..blwlb.." "bblwwwlbb" "..blwlb.." "...blb..." "....b...." "....b...." ;;
    1) pix $(($1 - 3)) $(($2 - 3)) "b=$BLUE l=$BLUE_L w=$PAGE" \
         "...b..." "...b..." "..blb.." "bblwlbb" "..blb.." "...b..." "...b..." ;;
    *) pix $(($1 - 2)) $(($2 - 2)) "b=$BLUE l=$BLUE_L w=$PAGE" \
         "..b.." "..l.." "blwlb" "..l.." "..b.." ;;
  esac
}
broom 48 44 2 -3 -8 5 -30 16 4
sparkle 37 37 2; sparkle 44 26 0; sparkle 26 44 0
render 48 varnex
broom 32 29 1 -2 -5 3 -20 10 3
sparkle 24 24 1; sparkle 29 16 0
render 32 varnex
broom 24 21 1 -1 -3 2 -14 7 3
sparkle 18 18 1
render 24 varnex
broom 20 17 0 0 -2 2 -11 6 0
sparkle 15 15 0
render 20 varnex
broom 16 14 0 1 -1 2 -8 5 0
sparkle 12 12 0
render 16 varnex
ico varnex 48 32 24 20 16
