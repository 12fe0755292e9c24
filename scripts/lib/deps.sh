# Installs the Debian packages the build needs when any is missing. Sourced by play and test.
quorrel_packages=(
  cmake make g++ clang-14 libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
  libsqlite3-dev libcurl4-openssl-dev libssl-dev ca-certificates nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev openssl openjdk-17-jdk-headless xvfb xauth
)

quorrel_install_missing() {
  mkdir -p /usr/share/man/man1 2>/dev/null || true  # slim images lack it and the JDK install fails
  local missing=()
  for p in "${quorrel_packages[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# QUORREL_JOBS caps the parallel jobs on a shared machine.
quorrel_jobs() { echo "${QUORREL_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }
