# Shared by scripts/run, scripts/test and scripts/bench: the Debian packages the
# project builds with, installed when missing.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(build-essential cmake ninja-build pkg-config
          qt6-base-dev qt6-base-dev-tools libgl-dev qt6-pdf-dev
          qt6-charts-dev libqt6opengl6-dev qt6-svg-dev qt6-translations-l10n
          libsqlite3-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          fonts-ipafont-gothic fonts-ipafont-mincho poppler-utils
          xdg-utils
          desktop-file-utils appstream clang-format)

ensure_packages() {
    local missing=() p extra=("$@")
    for p in "${PACKAGES[@]}" "${extra[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build BUILD_DIR BUILD_TYPE [extra cmake args...] [--target NAME...]
# Builds every target, or only the NAMEs after --target.
configure_and_build() {
    local dir="$1" type="$2" args=() targets=(); shift 2
    while [ $# -gt 0 ]; do
        if [ "$1" = "--target" ]; then shift; targets=("$@"); break; fi
        args+=("$1"); shift
    done
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${args[@]}" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)" ${targets[@]:+--target "${targets[@]}"}
}

# Every C++ source formatted with the project's .clang-format: lists the files
# that differ and fails, so that an unformatted change never lands.
check_format() {
    local files
    mapfile -t files < <(cd "$ROOT" && { git ls-files '*.cpp' '*.h' 2>/dev/null ||
        find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print; })
    (cd "$ROOT" && clang-format --dry-run -Werror "${files[@]}" 2>&1 | grep -E '^[^ ].*: (error|warning):' |
        cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
     exit "${PIPESTATUS[0]}")
}
