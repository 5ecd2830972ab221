# Sourced by scripts/play and scripts/test: installs the Debian packages that are missing.
CURBSIDE_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libsqlite3-dev
  libimgui-dev libcpp-httplib-dev
  libgtest-dev libbenchmark-dev
  clang libclang-rt-dev
  xvfb xauth
)

curbside_install_deps() {
  local missing=()
  for p in "${CURBSIDE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}
