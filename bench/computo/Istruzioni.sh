#!/bin/sh
# Instruction counts of opening and saving the bill of 100,000 rows under callgrind, free of
# the machine's load: each phase against the bare cost of its bytes.
#   bench/computo/Istruzioni.sh build-bench/bench/BenchComputo
set -e
programma=${1:-build-bench/bench/BenchComputo}
cartella=$(mktemp -d)
valgrind --tool=callgrind --callgrind-out-file="$cartella/out" "$programma" --istruzioni >/dev/null 2>"$cartella/log"
conta() {
    for f in "$cartella"/out*; do
        if grep -q "^desc: Trigger: Client Request: $1\$" "$f"; then
            sed -n 's/^summary: //p;s/^totals: //p' "$f" | head -1
        fi
    done
}
lettura=$(conta lettura); apertura=$(conta apertura); scrittura=$(conta scrittura); salvataggio=$(conta salvataggio)
awk -v l="$lettura" -v a="$apertura" -v s="$scrittura" -v v="$salvataggio" 'BEGIN {
    printf "Istruzioni: apertura %.0fM, lettura e decodifica %.0fM, rapporto %.1f\n", a/1e6, l/1e6, a/l
    printf "            salvataggio %.0fM, codifica e scrittura %.0fM, rapporto %.1f\n", v/1e6, s/1e6, v/s }'
rm -rf "$cartella"
