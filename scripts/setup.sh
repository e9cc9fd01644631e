#!/usr/bin/env bash
# Installs the Debian packages Kolvar needs to build, test and run. Installs only what is
# missing; uses sudo when not root.
set -euo pipefail
pkgs=(build-essential cmake pkg-config qt6-base-dev libsqlite3-dev sqlite3 googletest libgtest-dev
      libgmock-dev libbenchmark-dev fonts-noto-cjk xvfb xauth libgl-dev clang-format libgif-dev
      qt6-translations-l10n)  # Qt's own dialogs in Chinese (qtbase_zh_CN.qm)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
