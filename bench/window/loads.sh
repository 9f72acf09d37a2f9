# Sourced by the window benchmarks.
# loads TRACE: one line "FROM TO" per texture load of a window trace, in the
# runtime's ms: from its "loading" true to 100 ms after its "loading" false
# (the scene's first drawing included); a load that never ends reaches 1e18.
loads() {
    awk '
        /"ev":"loading"/ {
            match($0, /"t":[0-9]+/); t = substr($0, RSTART + 4, RLENGTH - 4) + 0
            if ($0 ~ /"on":true/) { n++; from[n] = t; to[n] = 1e18 }
            else if (n) to[n] = t + 100
        }
        END { for (i = 1; i <= n; i++) printf "%d %.0f\n", from[i], to[i] }' "$1"
}
