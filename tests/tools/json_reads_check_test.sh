#!/bin/sh
# The JSON read check passes this repository, passes reads after a type check, and fails a
# new as*() of a value nobody checked (or checked for another type).
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
"$root/tools/check-json-reads.sh"
work="$(mktemp -d "$root/build-json-check.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/Classes/UI"
cat > "$work/Classes/UI/good.cpp" <<'CPP'
int a(const Json::Value& v) { return v["n"].isInt() ? v["n"].asInt() : 0; }
std::string b(const Json::Value& v) {
    if (!v.isString()) return {};
    return v.asString();
}
int c(const Json::Value& v) { return kt::json::toInt(v["n"]); }
CPP
"$root/tools/check-json-reads.sh" "$work"
for bad in 'int d(const Json::Value& v) { return v["level"].asInt(); }' \
           'int e(const Json::Value& v) { return v.isIntegral() ? v.asInt() : 0; }' \
           'std::string f(const Json::Value& v) { return v.isString() ? v.asString() : std::to_string(v.asInt64()); }'; do
  printf '%s\n' "$bad" > "$work/Classes/UI/bad.cpp"
  if "$root/tools/check-json-reads.sh" "$work" 2>/dev/null; then
    echo "an unchecked read passed the JSON read check: $bad" >&2
    exit 1
  fi
done
