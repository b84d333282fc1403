# Sourced by the scripts that build dependencies from Debian's own source
# packages. Expects $work (a scratch folder), $stamps, $prefix, a `log`
# function, and $target_cc and $target_ar (the target's C compiler and archiver).
# The machine's apt configuration is read, never changed: the source list is
# its own URIs as deb-src, in a private apt folder under $work.

built() { [ -f "$stamps/$1" ]; }
mark_built() { touch "$stamps/$1"; }

# --- a private apt source list: every enabled `deb` source of the machine as deb-src

apt_dir=$work/apt
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=true"
)
# Running as root, apt drops to its sandbox user, who cannot write here.
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o "APT::Sandbox::User=root")

# deb822 stanzas: keep the enabled ones of type deb (or deb-src), typed deb-src only.
deb822_as_src() {
  awk 'BEGIN { RS = "" }
       {
         n = split($0, line, "\n"); out = ""; binary = 0; off = 0
         for (i = 1; i <= n; i++) {
           field = tolower(line[i])
           if (field ~ /^types:/) { if (field ~ /[ \t]deb(-src)?([ \t]|$)/) binary = 1; line[i] = "Types: deb-src" }
           if (field ~ /^enabled:[ \t]*no/) off = 1
           out = out line[i] "\n"
         }
         if (binary && !off) printf "%s\n", out
       }' "$1"
}

# One-line format: `deb [options] uri suite components` becomes `deb-src ...`.
list_as_src() {
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$1"
}

write_source_list() {
  local list parts f
  eval "$(apt-config shell list Dir::Etc::SourceList/f parts Dir::Etc::SourceParts/d)"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/sources.list"
  rm -f "$apt_dir/sources.list.d/"*
  [ -f "$list" ] && list_as_src "$list" >>"$apt_dir/sources.list"
  for f in "$parts"*.list; do [ -f "$f" ] && list_as_src "$f" >>"$apt_dir/sources.list"; done
  for f in "$parts"*.sources; do
    [ -f "$f" ] && deb822_as_src "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  return 0
}

apt_ready=
apt_source_index() {
  [ -n "$apt_ready" ] && return
  write_source_list
  log "reading the source index"
  # A third-party source without deb-src only warns; apt-get source fails below
  # if what we need is missing.
  apt-get "${apt_opts[@]}" -qq update || log "apt-get update reported errors (continuing)"
  apt_ready=1
}

# fetch_source SOURCE_PACKAGE HOST_BINARY_PACKAGE: unpacks into $work/src and
# prints the folder. Takes the host's version when that binary is installed and
# its source can still be had, else the newest served version that downloads
# (a mirror may list a security update whose files it does not hold).
fetch_source() {
  local name=$1 host=$2 version dir
  rm -rf "$work/src/$name"
  mkdir -p "$work/src/$name"
  for version in $(source_versions "$name" "$host"); do
    if apt_source "$name" "$version"; then
      log "$name $version"
      dir=$(find "$work/src/$name" -mindepth 1 -maxdepth 1 -type d | head -n 1)
      [ -n "$dir" ] && { echo "$dir"; return; }
    fi
    rm -rf "${work:?}/src/$name/"*
  done
  log "no source of $name could be fetched: $work/$name.source.log"
  exit 1
}

source_versions() {
  dpkg-query -W -f='${source:Version}\n' "$2" 2>/dev/null || true
  apt-cache "${apt_opts[@]}" showsrc --only-source "$1" | awk '/^Version:/ { print $2 }' | sort -Vr
}

apt_source() {
  (cd "$work/src/$1" && apt-get "${apt_opts[@]}" source "$1=$2") >>"$work/$1.source.log" 2>&1
}

# archive NAME INCLUDE_DIR SOURCES...: compiles the C files straight into
# $prefix/lib/libNAME.a, for libraries whose own build does not make the
# static library for the target.
archive() {
  local name=$1 include=$2 obj=$work/build/$1 f
  shift 2
  rm -rf "$obj" && mkdir -p "$obj" "$prefix/include" "$prefix/lib/pkgconfig"
  for f in "$@"; do
    "$target_cc" -O2 -I"$include" -c "$f" -o "$obj/$(basename "${f%.c}").o"
  done
  "$target_ar" rcs "$prefix/lib/lib$name.a" "$obj"/*.o
}

# build_libdeflate [CPU_FOLDER]: its lib/ folder, plus that folder's CPU
# feature probe where the target has one (x86).
build_libdeflate() {
  built libdeflate && return
  log "libdeflate"
  local src extra=()
  apt_source_index
  src=$(fetch_source libdeflate libdeflate-dev)
  [ -n "${1:-}" ] && extra=("$src"/lib/"$1"/*.c)
  archive deflate "$src" "$src"/lib/*.c "${extra[@]}"
  cp "$src/libdeflate.h" "$prefix/include/"
  printf '%s\n' "prefix=$prefix" 'Name: libdeflate' 'Description: DEFLATE, zlib and gzip' \
    'Version: 1' 'Libs: -L${prefix}/lib -ldeflate' 'Cflags: -I${prefix}/include' \
    >"$prefix/lib/pkgconfig/libdeflate.pc"
  mark_built libdeflate
}
