#!/usr/bin/env bash
# The Windows installer, used as a user would, under Wine on a private X
# display: a silent install into a fresh prefix, the program opened on the
# sample the way a double click opens it (under a name outside ASCII), its
# window compared with tyxtool's picture of the same frame, the program's own
# file type registration checked, File > Open of another such name through the
# dialog with keys, then a silent uninstall that must leave no file and no key
# behind.
#
#   test-windows-installer.sh SETUP.exe LINUX_TYXTOOL SAMPLE.tyx WORK_DIR
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: test-windows-installer.sh SETUP.exe TYXTOOL SAMPLE.tyx WORK_DIR" >&2; exit 2; }
setup=$(realpath "$1")
tyxtool=$(realpath "$2")
sample=$(realpath "$3")
work=$(realpath -m "$4")

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export TMPDIR=$work/tmp
# Wine reads the command line in the locale's character set: UTF-8, as on a
# desktop, whatever the caller's shell has.
export LC_ALL=C.UTF-8
mkdir -p "$TMPDIR"

fail() { echo "test-windows-installer: $*" >&2; exit 1; }

display=
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  [ -n "$display" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# A free display number of our own.
for n in $(seq 140 190); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=:$n; break; fi
done
[ -n "$display" ] || fail "no free X display"
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
sleep 1

"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w

echo "installing silently"
"$wine" "$setup" /S
"$wineserver" -w
program_dir=$(find "$WINEPREFIX/drive_c/users" -maxdepth 5 -type d -path '*AppData/Local/Programs/tyx' | head -n 1)
[ -n "$program_dir" ] || fail "nothing installed under AppData\\Local\\Programs"
for f in tyx.exe tyxtool.exe uninstall.exe Qt6Core.dll Qt6Widgets.dll platforms/qwindows.dll; do
  [ -f "$program_dir/$f" ] || fail "the install lacks $f"
done
reg_value() { "$wine" reg query "$1" 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p'; }
[ "$(reg_value 'HKCU\Software\Classes\.tyx')" = "TYX.Document" ] || fail ".tyx is not bound to TYX.Document"
open_command=$(reg_value 'HKCU\Software\Classes\TYX.Document\shell\open\command')
case "$open_command" in
  *'tyx.exe" --open "%1"') ;;
  *) fail "unexpected open command: $open_command" ;;
esac

# The program as Windows names it (a double click starts it by the registered
# path, and it registers that path itself).
windows_path() { printf 'Z:%s' "$(realpath "$1" | tr / '\\')"; }
program="C:${program_dir#"$WINEPREFIX/drive_c"}/tyx.exe"
program=$(printf '%s' "$program" | tr / '\\')

# What a double click runs, on a copy of the sample under a name outside ASCII.
cp "$sample" "$work/héros.tyx"
echo "opening héros.tyx as a double click does"
(cd "$work" && "$wine" "$program" --open "$(windows_path "$work/héros.tyx")" >/dev/null 2>&1 &) 2>/dev/null
"$tyxtool" render "$sample" -o "$work/frame.png"
"$tyxtool" render "$sample" -o "$work/image.png" --image-only
shown=
for _ in $(seq 1 60); do
  sleep 1
  import -window root "$work/screen.png" 2>/dev/null || continue
  if /usr/bin/python3 "$(dirname "$0")/find-frame.py" "$work/screen.png" "$work/frame.png" \
       "$work/image.png" 2>/dev/null; then
    shown=1
    break
  fi
done
[ -n "$shown" ] || fail "the window does not show the sample's frame as tyxtool draws it (see $work/screen.png)"

# The program's own registration at start: the installer's keys stay as they
# are, and the document icon it writes is there.
[ "$(reg_value 'HKCU\Software\Classes\TYX.Document\shell\open\command')" = "$open_command" ] ||
  fail "the program changed the open command the installer wrote"
icon=$(reg_value 'HKCU\Software\Classes\TYX.Document\DefaultIcon')
icon_file=$WINEPREFIX/drive_c/$(printf '%s' "${icon#C:\\}" | tr '\\' /)
[ -f "$icon_file" ] || fail "DefaultIcon names no file: $icon"

# File > Open (Ctrl+O) of a name outside ASCII, through the dialog the program
# shows, with keys: the path typed into its file name, then Enter.
wait_window() { # NAME-PATTERN: the first window whose name matches, within 30 s
  for _ in $(seq 1 60); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.5
  done
  return 1
}
cp "$sample" "$work/été 天.tyx"
echo "opening été 天.tyx through File > Open"
frame=$(wait_window '^tyx - ') || fail "no main window"
xdotool windowfocus "$frame"
sleep 0.5
xdotool key --window "$frame" ctrl+o
dialog=$(wait_window '^Open$') || fail "Ctrl+O shows no Open dialog"
xdotool windowfocus "$dialog"
sleep 0.5
xdotool type --delay 40 "$(windows_path "$work/été 天.tyx")"
xdotool key Return
wait_window '^tyx - été 天\.tyx$' >/dev/null || {
  import -window root "$work/open.png" 2>/dev/null || true
  fail "File > Open did not open été 天.tyx (see $work/open.png)"
}
"$wineserver" -k
sleep 1

echo "uninstalling silently"
"$wine" "$program_dir/uninstall.exe" /S
"$wineserver" -w
sleep 2
[ ! -e "$program_dir" ] || fail "the uninstaller left $program_dir"
for key in 'HKCU\Software\Classes\.tyx' 'HKCU\Software\Classes\TYX.Document' \
           'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\tyx'; do
  if "$wine" reg query "$key" >/dev/null 2>&1; then fail "the uninstaller left $key"; fi
done
[ ! -e "$icon_file" ] || fail "the uninstaller left $icon_file"
echo "test-windows-installer: passed"
