#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, SDL2_mixer, Bullet, SQLite) with Emscripten from
# Debian's own sources, once per version, into a cache outside the clone, and copies the
# header-only ones (nlohmann-json, GLM, stb) beside them. Writes deps.cmake and deps.env there.
#
#   tools/web/install-web-deps.sh        # install what is missing, build what is not cached
#
# CURVEWAY_WEB_DEPS sets the cache (default ${XDG_CACHE_HOME:-$HOME/.cache}/curveway-web);
# JOBS the parallel compile jobs. Quiet when everything is cached: one line per dependency.
set -euo pipefail

prefix=${CURVEWAY_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/curveway-web}
jobs=${JOBS:-$(nproc)}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Flags the libraries are compiled with (the game's own are in deps.cmake, see README.md).
# No pthreads anywhere: the page runs without SharedArrayBuffer.
lib_cflags="-O2 -DNDEBUG"
lib_cxxflags="-O2 -DNDEBUG -fexceptions"

say() { echo "web-deps: $*"; }
fail() { echo "web-deps: FAILED: $*" >&2; exit 1; }

# Runs one build step with its output in $log; on failure names the step and shows the log's end.
step() {
  local what=$1; shift
  echo "== $what: $*" >>"$log"
  if ! "$@" >>"$log" 2>&1; then
    echo "web-deps: FAILED at: $what" >&2
    echo "web-deps: log: $log (last lines below)" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
}

as_root=()
need_root() {
  if [[ $(id -u) -eq 0 ]]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo)
  else
    fail "$1 needs root: run this as root or with passwordless sudo"
  fi
}

# --- Debian's packages and sources ------------------------------------------------------------

apt_updated=0
apt_update() {
  [[ $apt_updated -eq 1 ]] && return 0
  need_root "apt-get update"
  "${as_root[@]}" apt-get update -qq || fail "apt-get update"
  apt_updated=1
}

src_files() {
  find /etc/apt/sources.list /etc/apt/sources.list.d -maxdepth 1 -type f \
    \( -name '*.list' -o -name '*.sources' \) 2>/dev/null
}
has_deb_src() {
  local f
  for f in $(src_files); do
    grep -qE '^[[:space:]]*(deb-src[[:space:]]|Types:.*\<deb-src\>)' "$f" && return 0
  done
  return 1
}
# A deb-src twin of the Debian archive the machine already installs from.
if ! has_deb_src; then
  need_root "adding a deb-src entry"
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed -E 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${as_root[@]}" tee /etc/apt/sources.list.d/curveway-src.sources >/dev/null
  elif grep -qE '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list 2>/dev/null; then
    sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list |
      "${as_root[@]}" tee /etc/apt/sources.list.d/curveway-src.list >/dev/null
  else
    fail "no Debian archive found in /etc/apt to add a deb-src entry for"
  fi
  say "added a deb-src entry for Debian's archive"
  apt_update
fi

packages=(
  emscripten chromium
  dpkg-dev build-essential cmake make tcl xz-utils   # apt-get source, the builds, SQLite's tooling
  lame fonts-dejavu-core                             # the smoke program's MP3 and font
  nlohmann-json3-dev libglm-dev libstb-dev           # header-only libraries, copied into the cache
)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
# Node and npm may come from elsewhere than Debian (a newer Node bundles its own npm).
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [[ ${#missing[@]} -gt 0 ]]; then
  say "installing ${missing[*]}"
  apt_update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null || fail "apt-get install ${missing[*]}"
fi

# The newest version of a source package that apt knows.
src_version() {
  local v best=""
  for v in $(apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p'); do
    if [[ -z $best ]] || dpkg --compare-versions "$v" gt "$best"; then best=$v; fi
  done
  echo "$best"
}
declare -A version
for src in libsdl2 libsdl2-mixer bullet sqlite3; do
  version[$src]=$(src_version "$src")
  if [[ -z ${version[$src]} ]]; then
    apt_update
    version[$src]=$(src_version "$src")
  fi
  [[ -n ${version[$src]} ]] || fail "apt knows no source package $src (is the deb-src entry in use?)"
done

# --- the cache --------------------------------------------------------------------------------

export NODE_PATH=/usr/share/nodejs # acorn, for emcc's JavaScript optimiser
emcc_version=$(emcc -dumpversion 2>/dev/null) || fail "emcc does not run"
mkdir -p "$prefix"
exec 9>"$prefix/.lock"
flock 9 # one build at a time per cache

# Each dependency lives in <name>-<version>/ with include/ and lib/. Its stamp holds what it was
# built from: a new Debian version, Emscripten version or recipe builds it again.
dep_dir() { echo "$prefix/$1-$2"; }
stamp_of() { # name version recipe-function [inputs...]
  printf '%s\n' "$1 $2" "emcc $emcc_version" \
    "$(declare -f "$3" fetch_source step | sha256sum | cut -c1-16)" "${@:4}"
}

# Whether a dependency is cached with the stamp it would be built with now; says so if it is.
cached() { # name source-package recipe-function [extra stamp inputs...]
  local ver=${version[$2]}
  local dir; dir=$(dep_dir "$1" "$ver")
  if [[ -f $dir/.stamp && "$(cat "$dir/.stamp")" == "$(stamp_of "$1" "$ver" "${@:3}")" ]]; then
    say "$1 $ver: cached"
    return 0
  fi
  return 1
}

# Builds one dependency in a scratch folder and moves the result into place only when it is
# complete, so an interrupted build leaves no half cache.
build() { # name source-package recipe-function [extra stamp inputs...]
  local name=$1 recipe=$3 ver=${version[$2]}
  local dir; dir=$(dep_dir "$name" "$ver")
  local t0=$SECONDS
  say "$name $ver: building"
  work="$prefix/.work/$name-$ver"
  out="$work/out"
  log="$prefix/.work/$name-$ver.log"
  rm -rf "$work" && mkdir -p "$work" "$out/include" "$out/lib"
  : >"$log"
  srcver=$ver
  "$recipe"
  cp "$log" "$out/build.log"
  stamp_of "$name" "$ver" "${@:3}" >"$out/.stamp"
  rm -rf "$dir" && mv "$out" "$dir"
  # Other versions of the same dependency are no longer used.
  find "$prefix" -mindepth 1 -maxdepth 1 -type d -name "$name-*" ! -path "$dir" -exec rm -rf {} +
  rm -rf "$work" "$log"
  say "$name $ver: built in $((SECONDS - t0)) s"
}

# Unpacks a Debian source package, with Debian's patches applied, into $work/src.
fetch_source() {
  step "apt-get source $1=$srcver" bash -c "cd '$work' && apt-get source -qq '$1=$srcver'"
  local d
  d=$(find "$work" -mindepth 1 -maxdepth 1 -type d ! -name out | head -n1)
  [[ -n $d ]] || { echo "web-deps: FAILED at: unpacking $1" >&2; exit 1; }
  mv "$d" "$work/src"
}

build_sdl2() {
  fetch_source libsdl2
  step "configure SDL2" emcmake cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$out" -DCMAKE_C_FLAGS_RELEASE="$lib_cflags" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_AUDIO=ON -DSDL_VIDEO=ON -DSDL_JOYSTICK=ON -DSDL_OFFSCREEN=OFF -DSDL_HIDAPI=OFF
  step "build SDL2" cmake --build "$work/build" -j "$jobs"
  step "install SDL2" cmake --install "$work/build"
}

build_sdl2_mixer() {
  fetch_source libsdl2-mixer
  local sdl; sdl=$(dep_dir SDL2 "${version[libsdl2]}")
  # WAV and the bundled dr_mp3 only: Debian's source keeps no other bundled codec.
  step "configure SDL2_mixer" emcmake cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$out" -DCMAKE_C_FLAGS_RELEASE="$lib_cflags" -DBUILD_SHARED_LIBS=OFF \
    -DSDL2_DIR="$sdl/lib/cmake/SDL2" -DCMAKE_FIND_ROOT_PATH="$sdl" \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=
  step "build SDL2_mixer" cmake --build "$work/build" -j "$jobs"
  step "install SDL2_mixer" cmake --install "$work/build"
}

build_bullet() {
  fetch_source bullet
  step "configure Bullet" emcmake cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$out" \
    -DCMAKE_CXX_FLAGS_RELEASE="$lib_cxxflags" -DCMAKE_C_FLAGS_RELEASE="$lib_cflags" \
    -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBULLET2_MULTITHREADING=OFF \
    -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EGL=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON
  step "build Bullet" cmake --build "$work/build" -j "$jobs" --target LinearMath BulletCollision BulletDynamics
  # Only the three libraries the game uses are built, so their headers are copied as
  # Bullet's own install would lay them out (include/bullet/...).
  step "install Bullet headers" bash -c "
    cd '$work/src/src' && mkdir -p '$out/include/bullet' &&
    cp btBulletCollisionCommon.h btBulletDynamicsCommon.h '$out/include/bullet/' &&
    find LinearMath BulletCollision BulletDynamics -name '*.h' -exec cp --parents {} '$out/include/bullet/' \;"
  step "install Bullet libraries" bash -c "
    find '$work/build/src' \( -name libLinearMath.a -o -name libBulletCollision.a -o -name libBulletDynamics.a \) \
      -exec cp {} '$out/lib/' \; && test \$(ls '$out/lib' | wc -l) -eq 3"
}

# SQLite's own tooling makes the amalgamation from the full source tree Debian ships; it runs on
# the build machine (host cc and tclsh), then emcc compiles the one file.
sqlite_defs=(
  -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
  -DSQLITE_SECURE_DELETE -DSQLITE_USE_URI=1 -DSQLITE_LIKE_DOESNT_MATCH_BLOBS
  -DSQLITE_MAX_SCHEMA_RETRY=25 -DSQLITE_MAX_VARIABLE_NUMBER=250000
)
build_sqlite() {
  fetch_source sqlite3
  mkdir -p "$work/amalg"
  step "configure SQLite's tooling" bash -c "cd '$work/amalg' && CC=cc '$work/src/configure' --disable-tcl --disable-readline"
  step "make sqlite3.c" make -C "$work/amalg" sqlite3.c sqlite3.h
  step "compile sqlite3.c" emcc $lib_cflags "${sqlite_defs[@]}" -c "$work/amalg/sqlite3.c" -o "$work/sqlite3.o"
  step "archive libsqlite3.a" emar rcs "$out/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/amalg/sqlite3.h" "$work/src/src/sqlite3ext.h" "$out/include/"
  cp "$work/amalg/sqlite3.c" "$out/lib/"  # kept for debugging the browser build
}

# Header-only libraries: the system's headers, copied so no -I/usr/include reaches emcc.
ensure_headers() { # name debian-package dest-subdir source-dir...
  local name=$1 pkg=$2 sub=$3; shift 3
  local ver; ver=$(dpkg-query -W -f='${Version}' "$pkg")
  local dir; dir=$(dep_dir "$name" "$ver")
  local stamp="$name $ver headers"
  if [[ -f $dir/.stamp && "$(cat "$dir/.stamp")" == "$stamp" ]]; then
    say "$name $ver: cached"
    return 0
  fi
  local tmp="$prefix/.work/$name-$ver"
  rm -rf "$tmp" && mkdir -p "$tmp/include/$sub"
  cp -rL "$@" "$tmp/include/$sub"
  printf '%s\n' "$stamp" >"$tmp/.stamp"
  rm -rf "$dir" && mv "$tmp" "$dir"
  find "$prefix" -mindepth 1 -maxdepth 1 -type d -name "$name-*" ! -path "$dir" -exec rm -rf {} +
  say "$name $ver: copied"
}

# Each dependency's recipe and what else its stamp holds; SDL2_mixer is built against SDL2's.
sdl2=(SDL2 libsdl2 build_sdl2 "$lib_cflags")
mixer=(SDL2_mixer libsdl2-mixer build_sdl2_mixer "$lib_cflags" "$(stamp_of "${sdl2[0]}" "${version[libsdl2]}" "${sdl2[@]:2}")")
bullet=(Bullet bullet build_bullet "$lib_cflags $lib_cxxflags")
sqlite=(SQLite sqlite3 build_sqlite "$lib_cflags ${sqlite_defs[*]}")

mkdir -p "$prefix/.work"
todo_sdl2=1 todo_mixer=1 todo_bullet=1 todo_sqlite=1
cached "${sdl2[@]}" && todo_sdl2=0
cached "${mixer[@]}" && todo_mixer=0
cached "${bullet[@]}" && todo_bullet=0
cached "${sqlite[@]}" && todo_sqlite=0

# SDL2's configure runs some 300 checks one after another, each an emcc link: most of a first
# build's time. Bullet and SQLite build beside it, Bullet leaving two cores to the other two.
pids=()
if [[ $todo_sdl2$todo_mixer != 00 ]]; then
  ( ([[ $todo_sdl2 -eq 0 ]] || build "${sdl2[@]}") && build "${mixer[@]}") &
  pids+=($!)
fi
if [[ $todo_bullet -eq 1 ]]; then
  (jobs=$((jobs > 2 ? jobs - 2 : 1)) build "${bullet[@]}") &
  pids+=($!)
fi
if [[ $todo_sqlite -eq 1 ]]; then
  (build "${sqlite[@]}") &
  pids+=($!)
fi
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[[ $failed -eq 0 ]] || fail "a library build (see the lines above)"
ensure_headers nlohmann-json nlohmann-json3-dev "" /usr/include/nlohmann
ensure_headers glm libglm-dev "" /usr/include/glm
ensure_headers stb libstb-dev "" /usr/include/stb/.
rmdir "$prefix/.work" 2>/dev/null || true

# --- what a build includes --------------------------------------------------------------------

sdl=$(dep_dir SDL2 "${version[libsdl2]}")
mixer=$(dep_dir SDL2_mixer "${version[libsdl2-mixer]}")
bullet=$(dep_dir Bullet "${version[bullet]}")
sqlite=$(dep_dir SQLite "${version[sqlite3]}")
json=$(dep_dir nlohmann-json "$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)")
glm=$(dep_dir glm "$(dpkg-query -W -f='${Version}' libglm-dev)")
stb=$(dep_dir stb "$(dpkg-query -W -f='${Version}' libstb-dev)")

# The flags the smoke program proved: the game's web build uses the same. SDL's audio calls two
# JavaScript helpers that nothing else pulls in; they are named in a file, as CMake's link
# scripts would mangle the '$' of their names on a command line.
printf '%s\n' '$autoResumeAudioContext' '$dynCall' >"$prefix/sdl-library-funcs.txt"
sdl_link_flags="-sUSE_SDL=0 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@$prefix/sdl-library-funcs.txt"
compile_flags="-fexceptions"
page_link_flags="-fexceptions -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFULL_ES3=1 -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0"

sed -e "s|@PREFIX@|$prefix|g" -e "s|@SDL2@|$sdl|g" -e "s|@MIXER@|$mixer|g" -e "s|@BULLET@|$bullet|g" \
  -e "s|@SQLITE@|$sqlite|g" -e "s|@JSON@|$json|g" -e "s|@GLM@|$glm|g" -e "s|@STB@|$stb|g" \
  -e "s|@COMPILE_FLAGS@|$compile_flags|g" -e "s|@LINK_FLAGS@|$page_link_flags|g" \
  -e "s|@SDL_LINK_FLAGS@|$sdl_link_flags|g" \
  "$here/deps.cmake.in" >"$prefix/deps.cmake.tmp"
mv "$prefix/deps.cmake.tmp" "$prefix/deps.cmake"

cat >"$prefix/deps.env.tmp" <<EOF
# Written by tools/web/install-web-deps.sh: the browser build's libraries, for a shell build.
export NODE_PATH=/usr/share/nodejs
CURVEWAY_WEB_DEPS='$prefix'
CURVEWAY_WEB_CPPFLAGS='-isystem $sdl/include/SDL2 -isystem $mixer/include/SDL2 -isystem $bullet/include/bullet -isystem $sqlite/include -isystem $json/include -isystem $glm/include -isystem $stb/include'
CURVEWAY_WEB_CXXFLAGS='$compile_flags'
CURVEWAY_WEB_LIBS='$mixer/lib/libSDL2_mixer.a $sdl/lib/libSDL2.a $bullet/lib/libBulletDynamics.a $bullet/lib/libBulletCollision.a $bullet/lib/libLinearMath.a $sqlite/lib/libsqlite3.a'
CURVEWAY_WEB_LDFLAGS='$page_link_flags $sdl_link_flags'
EOF
mv "$prefix/deps.env.tmp" "$prefix/deps.env"

# --- the browser test driver ------------------------------------------------------------------

# puppeteer-core drives the system's Chromium; it downloads no browser of its own.
lock="$here/package-lock.json"
installed="$here/node_modules/.package-lock.json"
if [[ ! -f $installed || $lock -nt $installed ]]; then
  (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null) ||
    fail "npm ci in $here"
  say "puppeteer-core: installed in $here/node_modules"
fi

say "prefix $prefix (deps.cmake, deps.env)"
