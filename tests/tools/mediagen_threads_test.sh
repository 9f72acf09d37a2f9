#!/usr/bin/env bash
# The media tool makes the same bytes on one thread as on many: every file of a
# run on one thread is compared with a run on seven (more threads than most
# machines have cores, so pieces finish in a different order).
#   mediagen_threads_test.sh <mediagen> <font file> <work dir>
set -euo pipefail
mediagen=$1 font=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
for jobs in 1 7; do
    "$mediagen" --out "$work/jobs$jobs/media" --embedded "$work/jobs$jobs/Embedded.cpp" \
        --font "$font" --jobs "$jobs"
done
files=$(cd "$work/jobs1" && find . -type f | sort)
count=$(echo "$files" | wc -l)
if [ "$count" -lt 60 ]; then
    echo "only $count files made on one thread" >&2
    exit 1
fi
if ! diff -r "$work/jobs1" "$work/jobs7"; then
    echo "the media made on 7 threads differ from those made on one" >&2
    exit 1
fi
echo "$count files, the same bytes on 1 and 7 threads"
