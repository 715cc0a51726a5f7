# Shared by scripts/play and scripts/test: installs what is missing, in one apt-get call.
# Sourced, not run.

GAME_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Everything the build needs, as Debian 12 packages.
GAME_PACKAGES=(
  cmake make g++ pkg-config
  libglm-dev nlohmann-json3-dev libsqlite3-dev libbullet-dev libcli11-dev
  librecast-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libimgui-dev libstb-dev libgl-dev libopengl-dev libegl-dev
  libegl-mesa0 libgl1-mesa-dri fonts-dejavu-core xvfb xauth
)

# What scripts/test needs beyond the build: the format check and its list of tracked files, and
# python3 to regenerate the level scenes and compare them with the kept ones.
TEST_PACKAGES=(clang-format git python3)

ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  # A fresh machine has no package lists yet: fetch them only when the install needs them.
  if ! $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

build_jobs() {
  nproc 2>/dev/null || echo 2
}
