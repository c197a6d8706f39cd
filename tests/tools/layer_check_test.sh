#!/bin/sh
# The layer check passes this repository and fails a tree where one file includes a layer
# above its own: the framework including the game, each game layer including the next, the
# shell including a feature or a table above, a feature including a router.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
"$root/tools/check-layers.sh"
work="$(mktemp -d "$root/build-layer-check.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/framework" "$work/host/client" "$work/Classes/data" "$work/Classes/net" "$work/Classes/widgets" \
  "$work/Classes/UI/Shell" "$work/Classes/UI/Login" "$work/Classes/UI/ScreenUI/Mail" "$work/Classes/UI/Openers"
printf '#include "engine/Node.h"\n' > "$work/framework/good.cpp"
printf '#include "Classes/UI/Shell/GameLayer.h"\n' > "$work/host/client/main.cpp"
printf '#include "framework/TMStream.h"\n#include "Classes/data/KTJson.h"\n' > "$work/Classes/data/good.cpp"
printf '#include "Classes/data/KTJson.h"\n#include "Classes/net/KTServer.h"\n' > "$work/Classes/net/good.cpp"
printf '#include "Classes/net/KTServer.h"\n#include "Classes/widgets/BoFont.h"\n' > "$work/Classes/widgets/good.cpp"
printf '#include "Classes/widgets/BoFont.h"\n#include "Classes/UI/Shell/GameLayer.h"\n' > "$work/Classes/UI/good.cpp"
printf '#include "Classes/widgets/BoFont.h"\n#include "Classes/UI/Shell/KTOpeners.h"\n#include "Classes/UI/AllRoutes.h"\n' \
  > "$work/Classes/UI/Shell/good.cpp"
printf '#include "Classes/UI/Shell/KTOpeners.h"\n#include "Classes/UI/Login/LoadScreen.h"\n' > "$work/Classes/UI/ScreenUI/Mail/good.cpp"
printf '#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"\n#include "Classes/UI/GameSeams.h"\n' \
  > "$work/Classes/UI/Login/good.cpp"
printf '#include "Classes/UI/ScreenUI/Mail/MailLayer.h"\n#include "Classes/UI/Shell/KTOpeners.h"\n' \
  > "$work/Classes/UI/Openers/good.cpp"
"$root/tools/check-layers.sh" "$work"
# fails <file under the tree> <an include of a layer above it>
fails() {
  printf '#include "%s"\n' "$2" > "$work/$1"
  if "$root/tools/check-layers.sh" "$work" 2>/dev/null; then
    echo "$1 including $2 passed the layer check" >&2
    exit 1
  fi
  rm "$work/$1"
}
fails framework/bad.cpp Classes/widgets/BoFont.h
fails Classes/data/bad.h Classes/net/KTServer.h
fails Classes/data/bad.cpp Classes/UI/Shell/GameLayer.h
fails Classes/net/bad.cpp Classes/widgets/MyAlertView.h
fails Classes/net/bad.cpp Classes/UI/Shell/ScreenUI.h
fails Classes/widgets/bad.cpp Classes/UI/Shell/TutorialManager.h
fails Classes/widgets/bad.cpp Classes/UI/Shell/KTOpeners.h
fails Classes/UI/Shell/bad.cpp Classes/UI/ScreenUI/Mail/ReturnMessageData.h
fails Classes/UI/Shell/bad.h Classes/UI/Login/LoadScreen.h
fails Classes/UI/Shell/bad.cpp Classes/UI/Openers/AllOpeners.h
fails Classes/UI/Shell/bad.cpp Classes/UI/GameSeams.h
fails Classes/UI/ScreenUI/Mail/bad.cpp Classes/UI/Openers/AchievementRouter.h
fails Classes/UI/Login/bad.cpp Classes/UI/AllLoginClears.h
# The tree is clean again once each climbing file is gone.
"$root/tools/check-layers.sh" "$work"
