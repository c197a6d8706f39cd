#!/bin/sh
# Moves the shell (the root layer, the hub's stacks and bars, the tutorial, the alert with a
# close button, the notice board) into Classes/UI/Shell/ and the tasks' go-to router into
# Classes/UI/Openers/, then rewrites every mention of the old paths in the tracked files
# and formats the C++ files it touched (their include order follows the paths). Safe to run
# again, and on a tree that has moved on: it goes by names, moves what is still in its old
# place and rewrites whatever still names an old path. A merge whose conflicts are only in
# include lines is settled by taking the other side's file and running this again.
# Usage: tools/move-shell.sh   (from anywhere inside the repository)
set -eu
cd "$(dirname "$0")/.."

# <old directory> <new directory> <unit>...: each unit's header and source, when present.
moves='
Classes/UI/Login Classes/UI/Shell GameLayer TutorialLayer TutorialManager TutorialItem HaveCloseBtnMyAlertView KTNoticeLayer ReturnNoticeData ShellRoutes
Classes/UI/ScreenUI Classes/UI/Shell ScreenUI HubRoutes
Classes/UI/ScreenUI/DailyRewards/Achievements Classes/UI/Openers AchievementRouter
'

status=0
rewrites=$(mktemp)
trap 'rm -f "$rewrites"' EXIT
while read -r from to units; do
  [ -n "$from" ] || continue
  for unit in $units; do
    for ext in h cpp; do
      old="$from/$unit.$ext"
      new="$to/$unit.$ext"
      printf '%s %s\n' "$old" "$new" >> "$rewrites"
      if [ -e "$old" ] && [ -e "$new" ]; then
        echo "both $old and $new exist: merge them by hand" >&2
        status=1
      elif [ -e "$old" ]; then
        mkdir -p "$to"
        git mv "$old" "$new"
      fi
    done
  done
done <<EOF
$moves
EOF
[ "$status" -eq 0 ] || exit 1

# One sed program for every old path: a dot in it is matched as a dot, and the path must
# end where the file name ends.
program=$(awk '{ re = $1; gsub(/\./, "\\.", re)
                 print "s#" re "\\([^A-Za-z0-9_]\\)#" $2 "\\1#g"
                 print "s#" re "$#" $2 "#" }' "$rewrites")
olds=$(cut -d' ' -f1 "$rewrites" | sed 's/\./\\./g' | paste -sd'|' -)
touched=$(git grep -lIE "($olds)([^A-Za-z0-9_]|\$)" -- . || true)
for f in $touched; do
  sed -i "$program" "$f"
done
for f in $touched; do
  case $f in
  *.h | *.cpp) clang-format -i "$f" ;;
  esac
done
echo "moved into Classes/UI/Shell and Classes/UI/Openers; rewrote $(printf '%s\n' "$touched" | grep -c . || true) files"
