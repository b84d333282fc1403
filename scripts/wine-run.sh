#!/bin/sh
# Runs a Windows program under Wine, in a private prefix and without a display:
#
#   wine-run.sh PREFIX PROGRAM.exe [ARGS...]
#   (TYX_WINE_PREFIX_SUFFIX=NAME: the prefix PREFIX-NAME instead)
#
# The Windows build uses it as CMAKE_CROSSCOMPILING_EMULATOR, so CTest and the
# build's custom commands go through it.
#
# Wine takes TEMP and TMP from the prefix's registry, never from the caller's
# environment. The prefix made here reads both from TYX_WINE_TEMP, which this
# script sets from the caller's TMPDIR (the test runner's private folder), so
# a program's temporary files land in the same place on both systems.
#
# Wine itself keeps its server's socket folder under its own TMPDIR, and finds
# a running server there: that TMPDIR is one folder per prefix, or each test
# would start a server of its own on the same prefix (and they would overwrite
# each other's registry) and leave the folder in the test's temporary folder.
set -eu
[ $# -ge 2 ] || { echo "usage: wine-run.sh PREFIX PROGRAM [ARGS...]" >&2; exit 2; }
prefix=$(realpath -m "$1")
shift
# A program whose tests keep state in the registry (settings, file types)
# gets a prefix of its own, so that tests running at once do not share it.
if [ -n "${TYX_WINE_PREFIX_SUFFIX:-}" ]; then
  prefix=$prefix-$TYX_WINE_PREFIX_SUFFIX
fi

wine=
for w in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
  [ -n "$w" ] && [ -x "$w" ] && { wine=$w; break; }
done
[ -n "$wine" ] || { echo "wine-run.sh: no wine64 (install-deps.sh windows)" >&2; exit 127; }

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Wine writes a Windows name to the host's file system in the character set of
# the locale. Without a UTF-8 one (no LANG at all is "C", plain ASCII) a name
# beyond ASCII cannot be made there, so such a caller runs Wine in C.UTF-8,
# which every glibc has.
case $(locale charmap 2>/dev/null) in
  UTF-8) ;;
  *) export LC_ALL=C.UTF-8 ;;
esac
unset DISPLAY WAYLAND_DISPLAY

caller_tmp=${TMPDIR:-}
export TMPDIR="$prefix.tmp"
mkdir -p "$TMPDIR"

# Boots the prefix, then points TEMP and TMP at TYX_WINE_TEMP and the Qt
# variables below at TYX_WINE_<name>. Each step waits for the server to end,
# so that nothing of the boot is still running when the registry is changed,
# and the change is on disk before the first program runs.
make_prefix() {
  wineserver=$(dirname "$wine")/wineserver
  "$wine" wineboot --init && "$wineserver" -w || return 1
  for var in TEMP TMP; do
    "$wine" reg add 'HKCU\Environment' /v "$var" /t REG_EXPAND_SZ /d '%TYX_WINE_TEMP%' /f || return 1
  done
  for var in QT_QPA_PLATFORM QT_QPA_FONTDIR; do
    "$wine" reg add 'HKCU\Environment' /v "$var" /t REG_EXPAND_SZ /d "%TYX_WINE_$var%" /f || return 1
  done
  "$wineserver" -w
}

# A new prefix is made once, under a lock (CTest starts many programs at once),
# and outside the caller's private folders, which go away after the call.
ready=$prefix/.tyx-ready-3
if [ ! -f "$ready" ]; then
  (
    flock 9
    if [ ! -f "$ready" ]; then
      (unset XDG_CONFIG_HOME XDG_DATA_HOME && make_prefix) >"$prefix.log" 2>&1 9>&- ||
        { echo "wine-run.sh: could not make the prefix, see $prefix.log" >&2; exit 1; }
      touch "$ready"
    fi
  ) 9>"$prefix.lock"
fi

# Wine maps drive Z: to the Unix root (\134 is the backslash).
if [ -n "$caller_tmp" ]; then
  TYX_WINE_TEMP="Z:$(realpath -m "$caller_tmp" | tr / '\134')"
else
  TYX_WINE_TEMP='C:\windows\temp'
fi
export TYX_WINE_TEMP

# Wine hands no QT_* variable of the caller to a Windows program, so the Qt
# platform the caller asks for (offscreen, for the tests) comes through the
# prefix's environment key as well; Qt's own default when none is asked for.
export TYX_WINE_QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-windows}"
# The offscreen platform on Windows has no font database: it reads the font
# files of one folder, and without one draws stand-in glyphs twice as wide
# as a desktop font's. Its folder holds only the host's sans-serif faces
# (regular and bold), the fonts the Linux tests lay out with: given a whole
# family folder it would take a serif face for "Sans Serif".
fonts=$prefix.fonts
mkdir -p "$fonts"
for style in regular bold; do
  font=$(fc-match -f '%{file}' "sans-serif:$style" 2>/dev/null || true)
  # Tests start at once on a shared prefix: a link another one made is as good.
  [ -n "$font" ] && [ -f "$font" ] && { ln -sf "$(realpath "$font")" "$fonts/" 2>/dev/null || true; }
done
TYX_WINE_QT_QPA_FONTDIR="Z:$(realpath "$fonts" | tr / '\134')"
export TYX_WINE_QT_QPA_FONTDIR

# DLL folders (Unix paths, colon-separated) the program needs beside its own:
# the Windows Qt and the mingw-w64 runtime, for the desktop program's build.
if [ -n "${TYX_WINE_DLL_DIRS:-}" ]; then
  WINEPATH=
  old_ifs=$IFS
  IFS=:
  for dir in $TYX_WINE_DLL_DIRS; do
    if [ -n "$dir" ]; then
      WINEPATH="${WINEPATH:+$WINEPATH;}Z:$(realpath -m "$dir" | tr / '\134')"
    fi
  done
  IFS=$old_ifs
  export WINEPATH
fi

exec "$wine" "$@"
