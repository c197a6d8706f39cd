#!/bin/sh
# Fails on a new jsoncpp as*() read without a type check. jsoncpp's asInt(), asString()
# and the like throw on a value of another type or range, and the game reads JSON from
# outside (server answers, hot-updated tables, settings files): those values are read
# through Classes/data/KTJson.h, Classes/UI/Login/LoginReplies.h, or after a type check of
# the same value on the line or in the three lines before it ("v.isString() ?
# v.asString() : ..."). A read that needs neither (a value of another kind that never
# throws, a document the code built itself) is listed, with its reason, in
# tools/json-reads.allowed as "path: the line's code".
# With no argument it checks this repository; otherwise the tree at the path given.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
root="${1:-$(cd "$here/.." && pwd)}"
allowed="$here/json-reads.allowed"
cd "$root"
files=$(find engine framework Classes host -maxdepth 0 2>/dev/null | xargs -r -I{} find {} \
          \( -path host/services -o -path host/client \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print |
        grep -v '^Classes/data/KTJson\.cpp$' | sort)
[ -n "$files" ] || exit 0
# shellcheck disable=SC2086
found=$(awk '
  # Whether the text checks the value for a type the read takes without a throw.
  function checks(text, value, kind,    tests, t, m, k) {
    if (index(text, value ".type()") > 0) return 1
    if (kind == "Int") tests = "Int"
    else if (kind == "UInt") tests = "UInt"
    else if (kind == "Int64" || kind == "LargestInt") tests = "Int64"
    else if (kind == "UInt64" || kind == "LargestUInt") tests = "UInt64"
    else if (kind == "String" || kind == "CString") tests = "String"
    else tests = "Numeric Double Int UInt Int64 UInt64 Integral Bool"
    m = split(tests, t, " ")
    for (k = 1; k <= m; k++) if (index(text, value ".is" t[k] "()") > 0) return 1
    return 0
  }
  FNR == 1 { n = 0 }
  {
    line = $0
    rest = line
    offset = 0
    while (match(rest, /\.as(Int|UInt|Int64|UInt64|LargestInt|LargestUInt|Float|Double|Bool|String|CString)\(\)/)) {
      dot = offset + RSTART
      # The value read: the expression before ".asX()", brackets and calls included.
      i = dot - 1
      depth = 0
      while (i > 0) {
        c = substr(line, i, 1)
        if (c == ")" || c == "]") depth++
        else if (c == "(" || c == "[") { if (depth == 0) break; depth-- }
        else if (depth == 0 && c !~ /[A-Za-z0-9_.:"]/ && !(c == ">" && substr(line, i - 1, 1) == "-") && \
                 !(c == "-" && substr(line, i + 1, 1) == ">")) break
        i--
      }
      value = substr(line, i + 1, dot - i - 1)
      kind = substr(rest, RSTART + 3, RLENGTH - 5)
      checked = value != "" && checks(line, value, kind)
      for (k = 1; k <= 3 && !checked; k++)
        if (n - k >= 0 && checks(prev[(n - k) % 4], value, kind)) checked = 1
      if (!checked) {
        code = line
        sub(/^[ \t]+/, "", code)
        sub(/[ \t]+$/, "", code)
        print FILENAME ": " code
        break
      }
      offset += RSTART + RLENGTH - 1
      rest = substr(rest, RSTART + RLENGTH)
    }
    prev[n % 4] = line
    n++
  }
' $files | sort -u)
[ -n "$found" ] || exit 0
known=$(grep -v '^[[:space:]]*#' "$allowed" 2>/dev/null | grep -v '^[[:space:]]*$' | sort -u || true)
new=$(printf '%s\n' "$found" | while IFS= read -r entry; do
        printf '%s\n' "$known" | grep -qxF -- "$entry" || printf '%s\n' "$entry"
      done)
if [ -n "$new" ]; then
  echo "jsoncpp as*() reads without a type check (read through Classes/data/KTJson.h, check the type first," >&2
  echo "or list the line with its reason in tools/json-reads.allowed):" >&2
  printf '%s\n' "$new" >&2
  exit 1
fi
