#!/usr/bin/env bash
# Installs what is missing, builds Velmiran and starts it on the sample data it ships.
set -euo pipefail
cd "$(dirname "$0")"
source strumenti/elenco-pacchetti.sh
strumenti/pacchetti.sh "${PACCHETTI_COSTRUZIONE[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Nessuno schermo disponibile: Velmiran viene avviato in uno schermo virtuale (xvfb-run)."
  strumenti/pacchetti.sh "${PACCHETTI_SCHERMO_VIRTUALE[@]}"
  exec xvfb-run -a -s "-screen 0 1600x1000x24" build/src/Velmiran "$@"
fi
exec build/src/Velmiran "$@"
