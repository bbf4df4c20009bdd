#!/usr/bin/env bash
# Measures a clean run of the test build as CI does it: a fresh clone, two cores, no
# compiler cache. Prints configure, build and test times and the 20 heaviest steps.
#   strumenti/misura-costruzione.sh [cartella-di-lavoro] [nuclei]
set -euo pipefail
sorgente="$(cd "$(dirname "$0")/.." && pwd)"
lavoro="${1:-/tmp/velmiran-misura}"
nuclei="${2:-0,1}"
command -v taskset >/dev/null || { echo "Manca taskset (pacchetto util-linux)."; exit 1; }
command -v ninja >/dev/null || { echo "Manca ninja: eseguire prima ./verifica.sh o installare ninja-build."; exit 1; }
if [ -e "$lavoro" ]; then
  echo "La cartella $lavoro esiste già: la si cancelli o se ne indichi un'altra."
  exit 1
fi
git clone -q "$sorgente" "$lavoro"
cd "$lavoro"
export CCACHE_DISABLE=1
secondi() { date +%s.%N; }
t0=$(secondi)
taskset -c "$nuclei" cmake -S . -B build-prove -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMIRAN_PROVE=ON \
  -DVELMIRAN_SANITIZZATORI=ON -DVELMIRAN_ERRORI_AVVISI=ON -DVELMIRAN_UNITA=ON >/dev/null
t1=$(secondi)
taskset -c "$nuclei" cmake --build build-prove -j2 >/dev/null
t2=$(secondi)
( cd build-prove && taskset -c "$nuclei" ctest -j2 --output-on-failure >ctest.log 2>&1 ) || true
t3=$(secondi)
grep -E "tests passed|tests failed" build-prove/ctest.log || tail -n 3 build-prove/ctest.log
awk -v a="$t0" -v b="$t1" -v c="$t2" -v d="$t3" 'BEGIN {
  printf "configurazione %7.1f s\ncostruzione    %7.1f s\nprove          %7.1f s\ntotale         %7.1f s\n", b-a, c-b, d-c, d-a }'
echo "I 20 passi più pesanti (secondi, uscita):"
awk 'NR > 1 { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' build-prove/.ninja_log | sort -rn | head -20
awk 'NR > 1 { s += ($2 - $1) / 1000; n++ } END { printf "%d passi, %.0f s di CPU\n", n, s }' build-prove/.ninja_log
