#!/bin/sh
# AES-128-CFB throughput of CRijndael beside `openssl speed` in the same run,
# with and without the AES instructions, on 16 KB and 28 MB buffers.
# Without them OpenSSL is kept off AES-NI (and PCLMULQDQ) by OPENSSL_ia32cap
# and our cipher is held on its table code (the benchmark's second argument 0).
# Usage: scripts/bench-cipher.sh [build-dir]   (default build-bench, Release)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target CryptBench >/dev/null
no_aes="~0x200000200000000"
sizes="16384 29360128"

# openssl_rate <decrypt-flag or empty> <bytes> [ia32cap]: bytes per second.
openssl_rate() {
  env ${3:+OPENSSL_ia32cap=$3} openssl speed $1 -evp aes-128-cfb -bytes "$2" -seconds 2 2>/dev/null |
    awk '/^AES-128-CFB/ { v = $2; sub(/k$/, "", v); printf "%.0f\n", v * 1000 }'
}

# ours_rate <benchmark name>: bytes per second, the median of three repetitions.
ours_rate() {
  "$build/bench/CryptBench" --benchmark_filter="^$1\$" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median"/ { print $6 }'
}

# Each row measures ours and OpenSSL back to back, so that a busy machine
# weighs on both alike.
printf '%-10s %-8s %-6s %12s %12s %7s\n' direction size path ours_MB/s openssl_MB/s ratio
for dir in Encrypt Decrypt; do
  flag=""; [ "$dir" = Decrypt ] && flag="-decrypt"
  for size in $sizes; do
    for path in 1 0; do
      cap=""; label=aes-ni; [ "$path" = 0 ] && { cap=$no_aes; label=table; }
      mine=$(ours_rate "BM_Cfb$dir/$size/$path")
      theirs=$(openssl_rate "$flag" "$size" "$cap")
      awk -v d="$dir" -v s="$size" -v p="$label" -v a="${mine:-0}" -v b="${theirs:-0}" 'BEGIN {
        printf "%-10s %-8s %-6s %12.0f %12.0f %7s\n", d, s, p, a / 1e6, b / 1e6, (b > 0 ? sprintf("%.2fx", a / b) : "-") }'
    done
  done
done
