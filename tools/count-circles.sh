#!/bin/sh
# Counts the circles of include lines: a header and its source (same path but for the
# extension) are one unit, and a circle is a largest set of units that all reach each other
# through include lines. Prints the size of the largest; with --list, every circle of more
# than one unit, largest first, one unit a line.
# Usage: tools/count-circles.sh [--list] [tree]   (the tree defaults to this repository)
set -eu
list=0
if [ "${1:-}" = "--list" ]; then
  list=1
  shift
fi
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
find . \( -name '.git' -o -name 'build*' \) -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print |
  sed 's|^\./||' | sort |
  xargs awk 'FNR == 1 { print "F " FILENAME }
             /^[[:space:]]*#[[:space:]]*include[[:space:]]*"/ { split($0, q, "\""); print "I " q[2] }' |
  awk -v list="$list" '
    function unit(p) { sub(/\.(h|cpp)$/, "", p); return p }
    $1 == "F" { cur = unit($2); units[cur] = 1; next }
    $1 == "I" { to = unit($2); if (to != cur) pending[cur SUBSEP to] = 1; next }
    # Tarjan: each unit gets an index; a unit whose lowest reachable index is its own closes
    # a circle of everything above it on the stack.
    function visit(v,    i, w) {
      idx[v] = low[v] = ++counter
      stack[++top] = v
      onstack[v] = 1
      for (i = 1; i <= nout[v]; i++) {
        w = out[v, i]
        if (!(w in idx)) {
          visit(w)
          if (low[w] < low[v]) low[v] = low[w]
        } else if (onstack[w] && idx[w] < low[v]) {
          low[v] = idx[w]
        }
      }
      if (low[v] == idx[v]) {
        ++ncircles
        size[ncircles] = 0
        do {
          w = stack[top--]
          onstack[w] = 0
          member[ncircles, ++size[ncircles]] = w
        } while (w != v)
      }
    }
    END {
      for (k in pending) {
        split(k, e, SUBSEP)
        if (e[2] in units) out[e[1], ++nout[e[1]]] = e[2]
      }
      for (u in units) if (!(u in idx)) visit(u)
      largest = 0
      for (c = 1; c <= ncircles; c++) if (size[c] > largest) largest = size[c]
      print "largest circle: " largest " units"
      if (!list) exit
      for (n = largest; n > 1; n--)
        for (c = 1; c <= ncircles; c++) {
          if (size[c] != n) continue
          print ""
          print "circle of " n " units:"
          for (i = 1; i <= n; i++) out_line[i] = member[c, i]
          for (i = 1; i <= n; i++) print "  " out_line[i]
        }
    }'
