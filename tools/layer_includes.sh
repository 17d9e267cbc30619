#!/bin/sh
# The include graph of the layers: every "from -> to  (includes)" pair of
# src/, the layers ranked in the order src/CMakeLists.txt builds them
# (lowest first). An include of a layer built later (upward) is listed
# after the graph and makes the script fail.
#   tools/layer_includes.sh [checkout]
root=${1:-.}
order=$(sed -n 's/^add_subdirectory(\([a-z_]*\))$/\1/p' "$root/src/CMakeLists.txt" | tr '\n' ' ')
cd "$root/src" || exit 2
grep -rHo '^#include "[a-z_]*/' --include='*.h' --include='*.cpp' . |
  sed 's#^\./\([a-z_]*\)/.*:\#include "\([a-z_]*\)/$#\1 \2#' |
  awk -v order="$order" '
    BEGIN { n = split(order, o, " "); for (i = 1; i <= n; i++) rank[o[i]] = i }
    $1 != $2 && ($1 in rank) { count[$1 " " $2]++ }
    END {
      bad = 0
      for (i = n; i >= 1; i--)
        for (j = n; j >= 1; j--) {
          k = o[i] " " o[j]
          if (!(k in count)) continue
          printf "%-10s -> %-10s %4d\n", o[i], o[j], count[k]
          if (j > i) up = up sprintf("upward: %s -> %s\n", o[i], o[j])
        }
      if (up != "") { printf "%s", up; exit 1 }
    }'
