#!/usr/bin/env bash
# Starts the editor inside a Wine desktop on the current display, waits until its
# main window is up, photographs the screen and closes the editor again. Then does
# the same for the System Folders dialog, shown by its own small program with this
# machine's folder table, and crops the picture to the dialog, and for every other
# dialog. All of it at 100 % (build/screenshots), then the main window and the dialogs
# that the README shows at 150 % (build/screenshots/150), in a desktop as much larger;
# the prefix's display scale is 100 % again afterwards.
# VARNEX_BUILD_DIR names the build folder (build/win by default).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
plugin="$1"
build="${VARNEX_BUILD_DIR:-build/win}"

# Wine reads the display scale when a program starts.
set_log_pixels() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
trap 'set_log_pixels 96' EXIT

wait_for_desktop() {
  # The window's painting takes a moment after it appears; poll with a deadline.
  for _ in $(seq 1 60); do
    if xwininfo -root -tree 2>/dev/null | grep -q 'Wine desktop'; then return; fi
    sleep 0.5
  done
}

shoot_main_window() {
  wine explorer /desktop=varnex,"$size" "$build/varnex.exe" "$plugin" >/dev/null 2>&1 &
  local desktop=$!
  wait_for_desktop
  sleep 4
  import -window root -crop "$size+0+0" +repage "$out/main-window.png"
  echo "Screenshot: $out/main-window.png"
  kill "$desktop" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
}

# Shows a dialog by a program that writes the dialog's rectangle on the desktop once
# it has painted, and crops the screen to it.
shoot() { # name, what it shows, program, its argument before the rect file, one after it
  local rect="$build/$1-rect.txt" name="$1" what="$2" program="$3" argument="${4:-}" source="${5:-}"
  rm -f "$rect"
  wine explorer /desktop=varnex,"$size" "$build/$program" ${argument:+"$argument"} \
    "$(winepath -w "$PWD/$rect")" ${source:+"$source"} >/dev/null 2>&1 &
  local desktop=$!
  for _ in $(seq 1 120); do
    [ -s "$rect" ] && break
    sleep 0.5
  done
  if [ -s "$rect" ]; then
    sleep 1
    read -r left top width height < "$rect"
    import -window root -crop "${width}x${height}+${left}+${top}" +repage "$out/$name.png"
    echo "Screenshot: $out/$name.png"
  else
    echo "The $what dialog did not appear" >&2
  fi
  kill "$desktop" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
}
shoot_dialog() { # name, dialog, optional plug-in file or folder
  if [ -f "$build/show_dialogs.exe" ]; then shoot "$1" "$2" show_dialogs.exe "$2" "${3:-}"; fi
}
shoot_system_folders() {
  if [ -f "$build/show_system_folders.exe" ]; then
    shoot system-folders "System Folders" show_system_folders.exe
  fi
}

# At 100 %: the main window and the System Folders dialog, then the preview window
# (over the sample plug-in, then over a large real tree while its totals grow),
# Preview Details (over that tree while it collects, and once done over a few real
# folders and keys), the Properties dialog, the About box, the item type dialog, the
# registry item editor and its two pickers, the file, folder and mask editors, and
# Check Plug-In and the main window over a plug-in with findings.
set_log_pixels 96
out=build/screenshots size=800x600
mkdir -p "$out"
shoot_main_window
shoot_system_folders
sample="$(winepath -w "$PWD/$plugin")"
shoot_dialog preview-sample preview "$sample"
shoot_dialog preview-tree preview 'Z:\usr\share'
shoot_dialog details-collecting details 'Z:\usr'
shoot_dialog details details-done
shoot_dialog properties properties "$sample"
shoot_dialog about about
shoot_dialog item-type type
shoot_dialog registry-item regitem
shoot_dialog registry-keys regkeys
shoot_dialog registry-values regvalues
shoot_dialog file-editor file
shoot_dialog folder-editor folder
shoot_dialog mask-editor mask
shoot_dialog check-plugin check
shoot_dialog main-window-findings findings
shoot_dialog edit-menu editmenu
shoot_dialog several-rows selection

# At 150 %: the pictures that the README shows, on a desktop 1.5 times as large (the
# screen's size at most, which the largest dialog still fits).
set_log_pixels 144
out=build/screenshots/150 size=1200x900
mkdir -p "$out"
shoot_main_window
shoot_system_folders
size=1280x1024
shoot_dialog preview-tree preview 'Z:\usr\share'
shoot_dialog details details-done
shoot_dialog registry-item regitem
shoot_dialog registry-keys regkeys
shoot_dialog check-plugin check
shoot_dialog main-window-findings findings
shoot_dialog edit-menu editmenu
