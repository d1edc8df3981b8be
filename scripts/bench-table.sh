#!/usr/bin/env bash
# Formats the "@summary" rows the benchmarks print (TAB-separated: workload,
# unit, ours, alternative's name, alternative, floor, goal, met) as the table
# of scripts/bench.sh. Usage: scripts/bench-table.sh rows-file
set -uo pipefail
{
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(uname -m), $(nproc 2>/dev/null || echo ?) of $(getconf _NPROCESSORS_ONLN 2>/dev/null || echo ?) cores, load $(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null)"
  awk -F'\t' '
    function fig(v, u) {
      if (v == 0) return "-"
      if (u == "ms") return sprintf("%.1f ms", v)
      if (u == "x") return sprintf("x%.2f", v)
      return sprintf("%.0f %s", v, u)
    }
    function ratio(a, b) { return (a > 0 && b > 0) ? sprintf("%.2f", a / b) : "-" }
    { sub(/\r$/, "") }  # the lines of a program under wine end in CR LF
    $1 == "@summary" {
      n++
      w[n] = $2; ours[n] = fig($4, $3); alt[n] = ($5 == "-" ? "-" : $5 " " fig($6, $3)); flo[n] = fig($7, $3)
      ra[n] = ratio($4, $6); rf[n] = ratio($4, $7); goal[n] = $8; met[n] = $9
    }
    END {
      fmt = "%-52s %12s  %-24s %12s  %7s  %7s  %-26s %s\n"
      printf fmt, "workload", "this project", "alternative", "floor", "/alt", "/floor", "goal", ""
      for (i = 1; i <= n; i++) printf fmt, w[i], ours[i], alt[i], flo[i], ra[i], rf[i], goal[i], met[i]
      m = 0
      for (i = 1; i <= n; i++) if (met[i] == "met") m++
      printf "%d of %d goals met\n", m, n
    }' "$1"
}
