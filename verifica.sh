#!/usr/bin/env bash
# Installs what is missing, builds the test build (sanitizers on, warnings as errors, sources
# compiled in batches) and runs every test with CTest.
set -euo pipefail
cd "$(dirname "$0")"
source strumenti/elenco-pacchetti.sh
strumenti/pacchetti.sh "${PACCHETTI_COSTRUZIONE[@]}" "${PACCHETTI_PROVE[@]}"
cmake -S . -B build-prove -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMIRAN_PROVE=ON \
  -DVELMIRAN_SANITIZZATORI=ON -DVELMIRAN_ERRORI_AVVISI=ON -DVELMIRAN_UNITA=ON >/dev/null
cmake --build build-prove -j"$(nproc)"
cd build-prove
exec ctest --output-on-failure -j"$(nproc)" "$@"
