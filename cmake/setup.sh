# Shared by ./run and ./test. Everything here prints to standard error: standard output belongs to the program.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# install_packages [LIST]: the packages of cmake/packages.txt, or of another list.
install_packages() {
  local wanted installed missing=() sudo=()
  wanted=$(sed 's/#.*//' "${1:-$root/cmake/packages.txt}" | xargs)
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    [ -d "$root/build" ] || echo "This is not Debian. Install your system's equivalents of: $wanted" >&2
    return
  fi
  # shellcheck disable=SC2086
  installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' $wanted 2>/dev/null || true)
  for package in $wanted; do
    grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}" >&2
  "${sudo[@]}" apt-get update -qq >&2 </dev/null
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2 </dev/null
}

# build PRESET TARGET. With CI set warnings are errors, also in a build folder that was made without it.
build() {
  local folder=$root/build/$1 werror=()
  case ${CI:-} in '' | 0 | false | FALSE | off | OFF | no | NO) ;; *) werror=(-DKELSA_WERROR:BOOL=ON) ;; esac
  if [ ! -f "$folder/build.ninja" ] ||
    { [ ${#werror[@]} -gt 0 ] && ! grep -qxF KELSA_WERROR:BOOL=ON "$folder/CMakeCache.txt"; }; then
    cmake -S "$root" --preset "$1" "${werror[@]}" >&2
  fi
  cmake --build "$root/build/$1" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "$2" >&2 </dev/null
}
