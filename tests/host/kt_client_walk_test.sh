#!/bin/sh
# kt-client's default run, as a new player goes it: the expected lines in order, each
# feature's cost, the totals on the last line and exit code 0. With "fault NAME CODE LINE"
# it runs with --fail NAME and expects exit CODE and a line holding LINE.
set -u
client=$1
shift
out=$(mktemp)
report=$(mktemp)
trap 'rm -f "$out" "$report"' EXIT
run() {
  "$client" --quiet "$@" >"$out" 2>&1
  echo $?
}
if [ "${1:-}" = fault ]; then
  code=$(run --fail "$2")
  if [ "$code" != "$3" ] || ! grep -qF -- "$4" "$out"; then
    echo "--fail $2: exit $code, expected $3 and a line with: $4" >&2
    cat "$out" >&2
    exit 1
  fi
  exit 0
fi
# With "refused LINE ARGS..." kt-client is given the options ARGS: it refuses them with
# exit 1 (as --help promises for every bad option), a line holding LINE, and runs nothing.
if [ "${1:-}" = refused ]; then
  want=$2
  shift 2
  code=$(run "$@")
  if [ "$code" != 1 ] || ! grep -qF -- "$want" "$out" || grep -q "^login:" "$out"; then
    echo "$*: exit $code, expected 1, a line with: $want, and no walk" >&2
    cat "$out" >&2
    exit 1
  fi
  exit 0
fi
# With "only FEATURE LINE AFTER" it walks up to FEATURE alone: exit 0, a line holding LINE,
# and nothing of the walk AFTER, which comes later in the order.
if [ "${1:-}" = only ]; then
  code=$(run --walk "$2")
  if [ "$code" != 0 ] || ! grep -qF -- "$3" "$out" || ! grep -qF "run: every walk went through" "$out" ||
    grep -q "^$4:" "$out"; then
    echo "--walk $2: exit $code, expected 0, a line with: $3, and no line of $4" >&2
    cat "$out" >&2
    exit 1
  fi
  exit 0
fi
# With "delay MS FEATURE LINE" the embedded game server holds every answer back MS of real
# time: the walks up to FEATURE still go through, the same line among them.
if [ "${1:-}" = delay ]; then
  code=$(run --answer-delay "$2" --walk "$3")
  if [ "$code" != 0 ] || ! grep -qF -- "$4" "$out" || ! grep -qF "run: every walk went through" "$out"; then
    echo "--answer-delay $2 --walk $3: exit $code, expected 0 and a line with: $4" >&2
    cat "$out" >&2
    exit 1
  fi
  exit 0
fi
# With "slow MS LIMIT LINE" the answers come later than a frame may wait for them: exit 20,
# and the failure names the step that waited.
if [ "${1:-}" = slow ]; then
  code=$(run --answer-delay "$2" --settle-limit "$3")
  if [ "$code" != 20 ] || ! grep -qF -- "$4" "$out"; then
    echo "--answer-delay $2 --settle-limit $3: exit $code, expected 20 and a line with: $4" >&2
    cat "$out" >&2
    exit 1
  fi
  exit 0
fi
# With "twice FEATURE LINE..." each walk up to FEATURE that can runs twice: exit 0, each
# LINE, and the JSON report names FEATURE with its second run. FEATURE "all" is the whole
# default run.
if [ "${1:-}" = twice ]; then
  feature=$2
  shift 2
  if [ "$feature" = all ]; then
    code=$(run --walk-twice --report "$report")
  else
    code=$(run --walk-twice --walk "$feature" --report "$report")
  fi
  if [ "$code" != 0 ]; then
    echo "--walk-twice up to $feature: exit $code" >&2
    cat "$out" >&2
    exit 1
  fi
  for want in "$@"; do
    if ! grep -qF -- "$want" "$out"; then
      echo "--walk-twice: missing: $want" >&2
      cat "$out" >&2
      exit 1
    fi
  done
  if { [ "$feature" != all ] && ! grep -qF "\"feature\" : \"$feature\"" "$report"; } ||
    ! grep -qF '"secondRunChangeBytes"' "$report"; then
    echo "--report: no figures of $feature's second run" >&2
    cat "$report" >&2
    exit 1
  fi
  exit 0
fi
code=$(run)
if [ "$code" != 0 ]; then
  echo "the default run exited $code" >&2
  cat "$out" >&2
  exit 1
fi
# Each expected line must come after the one before it.
rest=$(cat "$out")
while IFS= read -r want; do
  [ -n "$want" ] || continue
  case "$rest" in
  *"$want"*) rest=${rest#*"$want"} ;;
  *)
    echo "missing (or out of order): $want" >&2
    cat "$out" >&2
    exit 1
    ;;
  esac
done <<'LINES'
login: the login screen is up
login: the online configuration is applied (newest version 1.2.0)
login: the channel is initialised and the version is current
login: the resource check asks: New resources (0.01 MB) are ready. Download them now?
login: resources updated to version 5
login: the channel logged in user ANDQX_12345
login: the server list shows 1 server(s); selected "T" at 127.0.0.1:
login: enter: connect and log in
login: a new player: role creation (state 2)
login: the heads choose the role: dl_linjieshao.png, then dl_fengjieshao.png
login: drew the name "
login: the role "
login: the main game (state 3)
tutorial: the tutorial starts at step 0
tutorial: step 0 says: Welcome, commander.
tutorial: step 1 points at control 100029: tap it
tutorial: step 4 says: That is all for now.
tutorial: the phase ends: the next step is 5, back in the village with 0 screen(s) open
daily: the login's chain opens the calendar
daily: the calendar: Signed 3 day(s) this month, 30 day(s), 2 make-up(s) left
daily: day 3, signed at login, is revealed: Silver x1000
daily: the question: Sign in one more day for 30 gold?
daily: a make-up sign-in ("un") for 30 gold signs day 4: Gold x20; gold 900 -> 890, Signed 4 day(s) this month
daily: the calendar closes; on a first login the notices follow ("ma"); closed
daily: the seven-day button ("da") opens the seven-day popup
daily: 7 day(s): 1 claimable, 6 locked
daily: day 1 claimed ("db"): Gold x20; gold 890 -> 910, the day stamped
daily: the online-time reward button shows obtain
daily: taken ("uf"): gold 910 -> 915, silver 6000 -> 6100
daily: the level gifts at level 1: 2 pack(s), level 5 locked, level 10 locked; page 0
daily: the welfare window ("xa"): 4 of 14 days topped up, 3 in the first week
daily: the 70 % shop ("xc"): 2 good(s); Welfare Chest for 15 -> 10 gold, 2 left
daily: asked "Buy Welfare Chest?" for 10 gold: bought ("xd"): Welfare Chest x1 into the bag, gold 915 -> 905, 1 left
daily: back on the home screen
hub: the home screen: launcher, top bar and strip ready
hub: the squad tab shows SquadLayer (tab 4 marked)
hub: the task tab shows KTTaskChoiceWay (tab 1 marked)
hub: the fight tab shows KeltoWarsLayer (tab 2 marked)
hub: the union tab shows KtCoalitionLayer (tab 5 marked)
hub: back on the home screen, the village tab marked
hub: the main menu opens with its nine buttons
hub: a tap outside closes it
hub: settingsButt.png opens KTSettingLayer
hub: boxButt.png opens KTBoxLayer
hub: zjm_renzhiwuhuodong.png opens KTRecruitingFestivalLayer
hub: zjm_peiyang.png opens CellsCultureLayer
hub: monthchongzhiButt.png opens MonthRachargeLayer
hub: zhaocaibtn.png sends "kt"; its data open ScreenZCMLayer
hub: the settings page: the music, sound, notification switches turn off and on again, as kept
hub: its guide entry opens the strategy guide: 3 sections, Getting started, Squads, Growth
hub: the online-time reward button counts down 
hub: it opens KTOnlineRewardLayer
hub: back on the home screen
battle: the rank-battle entry lists its rivals ("cl"): Ash first
battle: challenge Cedar from the preview ("cb", mode 1)
battle: the battle player opens: 
battle: phase 3 of 3
battle: steps played: petAttackerCast attackerSkill defenderSkill showKeltoCompete attackerAfterSkill attackerEquipSkill resultOfWars
battle: the result screen opens: won
battle: took the drop (kind 5)
battle: the coins fall: 40
battle: replay
3 phases at 2.0x
battle: the result screen opens: won, on the comparison
battle: back on the wars hub (time scale 1.0)
battle: back on the home screen
notice: the announcement button asks for the notices ("ma")
notice: the board opens with 3 notice(s), first "Welcome to the server"
notice: tap the title of notice 2
notice: notice 2 unfolds with its link "Read"
notice: the bridge opens https://127.0.0.1/news and the board closes
worldboss: the launcher's boss button joins the world boss ("ai")
worldboss: the window is not open yet: the waiting screen counts down
worldboss: the countdown ran out, "ai" again: the fight screen opens, boss HP 5000k
worldboss: the attack ("cb") plays its fight
worldboss: the poll ("ak") went on: HP
worldboss: the pushed result ("ce") opens its popup after the fight: killed by Ann
worldboss: a tap beside closes it; "ai" brings the fight screen back
worldboss: back in the main game, the boss screen let go
village: the village map shows its sites
village: the village scrolls and slides on
village: the build menu offers the mill
village: the mill is under construction on site 0 for 100 silver
village: the mill's income is collected and its coins fall: silver +200
village: the mill's detail: It makes 200 silver every hour.
village: the upgrade popup: Level 2
village: the mill is upgraded to level 2 for 100 silver
bag: the bag opens on the item tab, which waits for the tutorial's step 42 (step 5)
bag: the hero tab: card 7001 selected
bag: the equipment tab
bag: the gem tab
bag: "om" answered: gem 9601 sold, silver
bag: the question: Decompose it for 1000 silver?
bag: "ho" answered: card 7002 decomposed, silver 
bag: the shop button sends "xl"; its reply brings up the shop with 2 good(s)
bag: the question: Buy Hero Pack?
bag: "xb" answered: good 1 bought, gold 885 -> 865, 4 hero pack(s) in the bag
bag: back on the home screen
formation: "hp" answered: card 7003 on position 2
formation: the formation button opens the positions tab: positions 1 2
formation: moved card 7003 to position 1 ("hp"); card 7001 now on position 2
formation: the squads tab shows 4 squads
formation: switched to squad 1 ("hs")
formation: back on squad 0
formation: "rc" answered: 2 love room(s), 0/1 seated
formation: the question: Pay 100 Silver?
formation: "ra" answered: the first seat is open, silver 
formation: the first seat's head opens the picker; "rb" seats card 7010: 1/1 seated
formation: the formation screen closes
gems: the gem workshop on site 4 opens its screens
gems: the composite screen: 100 fragments, 3 offers
gems: "ob" answered four times: 60 fragments left
gems: the picker offers 4 gems; chose 8201
gems: the picker offers 1 gems; chose 8202
gems: one lucky stone: the chance is 60%
gems: "od" answered: a red stone made, the slots empty again
gems: the picker offers 3 gems; chose 8203
gems: the picker offers 1 gems; chose 8204
gems: the fusion previews gem 43501
gems: "oe" answered: gem 43501 made
gems: the picker offers 1 gems; chose 8206
gems: "of" answered: gem 43501 split into 1 blue and 1 yellow
gems: the inlay screen shows Spear with slots red blue yellow
gems: the picker offers 3 gems; chose 8205
gems: "oi" answered: slot 1 holds a gem
gems: the picker offers 2 gems; chose 8207
gems: "oi" answered: slot 2 holds a gem
gems: "oi" answered: the gem of slot 1 is back in the bag
gems: "og" answered: the piece is empty
gems: the picker offers 1 pieces; chose 8001
gems: the price: Recast the open slots for 30 gold?
gems: "or" answered: slots red blue yellow -> red yellow red, slot 1 kept locked
gems: the workshop closes
thingdetail: the detail of Blade: skills Flame Cut and Stone Wall, 0 combination skill(s)
thingdetail: the detail of Spear: 2 star-step line(s), 2 suited hero(es)
thingdetail: "ip" answered: weapon 8001 off slot 1, the detail closed
thingdetail: "ip" answered: weapon 8001 on slot 1 again
thingdetail: the squad screen closes
topup: the top-up screen shows the first top-up's labels: cj_1_1.png
topup: pack 3 tapped: Preparing Order...
topup: the order service made the order; the channel got 680 gold###QX-1###qx.gold.2###68
topup: "rs" credited: gold
topup: back on the home screen
ladder: "rn" opens the ladder: 2 day(s) to claim
ladder: "ro" claims day 1; its reward bundle sets gold to
ladder: the toast: Gold +10
ladder: back on the home screen
pets: the beast tab shows the pet screen: 2 pets, pet house level 1
pets: mix Wolf ("pu"): its countdown is over, the finish button wakes
pets: collect it ("po"): Wolf is born at level 1, the popup shows "Defence +3.5％"
pets: the seat screen: 3 seats, pet house level 1, 0/3 seated
pets: seat it ("pp"): Wolf sits in seat 1 of squad 0, 1/3 seated
pets: piece 1 of Wolf lists its holders ("cl", list 2): first Jade
pets: the holder is fought ("cb", mode 3) to its result: won
pets: the list's back button leads to MonsterLayer
pets: the festival opens ("aa"): score 120, 1 on the leaderboard
pets: a free draw ("ab"): score 120 -> 130
pets: back on the home screen
story: the task tab opens the PvE hub
story: the story entry shows the chapters, chapter 1 open
story: chapter 1 ("tt") opens on phase 101 with 1 mission(s)
story: the mission ("te") spins the roulette: exp 15, silver 25, drop type 1
story: a tap closes it; mission 1 shows 1/1
story: the boss fight ("tl", mode 0) plays
story: the result screen opens; the mission screen moved on to phase 102
story: the level-up popup shows level 31; a tap closes it
story: back on the home screen
story: the hero's face opens its drop sources: phase 101 (-Gate)
story: its go button opens chapter 1 ("tt")
recruiting: the recruiting building on site 1 opens the recruiting house with house 0 open
recruiting: a draw in house 0 ("hg") flies card
recruiting: the million draw asks first
recruiting: the million draw ("ha") lists 7 card(s) and 3 fragment(s), rebate 150
recruiting: a draw in house 3 ("hg") for 400 silver: the slot machine stops on 4 stars and card 5013 (Blade), which flips large
recruiting: back on the home screen
nuclearwar: the task tab's PvE hub: its nuclear-war entry (level 20) sends "3a"
nuclearwar: "3a" opens the campaign: 1 of 5 battlefields open, 1 fight(s) left, score 100
nuclearwar: the nuclear war's rules popup: 7 rule(s)
nuclearwar: battlefield 1's map: Fights left: 1
nuclearwar: "3b" plays stage 1 in mode 400 to its result: score 130 (+30), silver +200
nuclearwar: took the drop (kind 2)
nuclearwar: back on the map: Fights left: 0
nuclearwar: no fight left: Buy a fight for 10 gold? 2 left to buy today.
nuclearwar: "3c" bought it: Fights left: 1
nuclearwar: the fight is lost ("3b"); closing its result offers: Buy the lost fight back for 15 gold?
nuclearwar: "3g" bought it back for 15 gold: Fights left: 1
nuclearwar: "3f" opens the score shop: 2 good(s), score 130
nuclearwar: "3d" bought good 1: score 130 -> 80
nuclearwar: the comment bar switches the comments on
nuclearwar: "qs" sent the comment; the field is empty again: ""
nuclearwar: back on the home screen
practice: the task tab's PvE hub: its practice entry (level 15) sends "1a", energy 20
practice: the hub opens the maps on 219: 2 of 3 open, map 1 runs 0/3, map 3 locked
practice: the practice's rules popup: 4 rule(s)
practice: map 1's difficulties: 6, 4 reached
practice: difficulty 1's stage map: runs 0/3, Best stage: 3
practice: "1b" plays stage 1 in mode 300 to its result: silver +50, crystals +5
practice: back on the map: runs 1/3, stage 2 is next
practice: "1d" sweeps 2 stage(s) from stage 2: crystals 15, energy 14
practice: the maps show the run: map 1 runs 1/3
practice: "1e" fills the shop: 10 rows, crystals 15
practice: "1g" buys row 1: crystals 15 -> 14
practice: the renewal asks "Renew the goods for 10 crystals?"; "1f" renews the rows: crystals 14 -> 4
practice: back on the home screen
tower: the task tab's PvE hub: its tower entry (level 25) sends "cp"
tower: "cp" opens the door page: Climbs today 0/2, Rank：17(Gold)
tower: "cc" starts an attack climb: Stage 1, next reward in 3
tower: the tower's rules popup: 6 rule(s)
tower: "cz" sweeps the climb to Stage 4, next reward in 3
tower: "cx" plays group 1 in mode 100 to its result: stage 5 next
tower: back on the tower a bonus is due: 1/1 stars, the first costs 1 stars
tower: "cf" takes the bonus: Stage 5, next reward in 2, attack 5％
tower: "cy" jumps 3 stages without playing them: 3 stage line(s)
tower: back on the climb: Stage 8, next reward in 2
tower: "cr" lists group 3: 3 player(s), first Aster Stage:12
tower: the squad button of player 5000 ("ct"): Rival's squad, 2 heroes, Blade with Spear
tower: a tap beside closes it
tower: back on the home screen
synthesis: the training hub's synthesis entrance shows 4 recipe page(s): Three become one: element up 25%, down 25%
synthesis: main card 7003: Blade
synthesis: "hc" answered: card 7003 element 0 -> 10, both materials consumed
synthesis: the god list shows 1 hero(es) in 1 row(s)
vip: the monthly card button offers the card
vip: its top-up orders it; the channel got Monthly card###
vip: "rs" credited the card: VIP 1, the calendar shows 1 day(s), today marked
vip: the VIP screen: VIP 1, 55/100 to the next level, 6 level bar(s)
vip: "gs" claimed today's reward: pet 80100 fragments 1 -> 2
vip: the gift bag tab lists 2 bag(s)
vip: the question: Buy this VIP 1 gift bag?
vip: "uv" bought gift bag 65001: gold
vip: "2a" opens the VIP shop: 2 offer(s)
vip: "2c" bought offer 1: gold
vip: back on the home screen
boxes: the box screen: 12 gold keys, the open button shows bx_putongkaiqi.png
boxes: "ic" answered: the reel turns, 11 gold keys left
boxes: a tap stops it; the open-again button shows bx_zailaiyici.png
boxes: open again ("ic"): the same popup turns again, 10 gold keys left
boxes: the reel stops on 49111; the reward display shows 1 reward(s)
boxes: the next tap closes the popup
boxes: ten at once ("ic"): the grid shows 10 results, 0 gold keys left
boxes: the handbook ("uc"): Got 1 of 
boxes: the consecutive top-up ("xp"): 2 tiers, 1 h left
boxes: the server's own "xo" arms the limited-time top-up and opens nothing
boxes: its button ("xo") opens it: 2 tiers, the first unreached is 1
boxes: the diamond gift ("an"): 2 tiers, 1 received, 24:00:00 left
boxes: back on the home screen
strengthen: the strengthen screen of Iron Guard at level 1:
strengthen: spare card(s) picked:
strengthen: the question: Feed things above 3 stars?
strengthen: "hu" answered: card 7001 level 1 -> 3, silver
strengthen: the advice: At the top level. Evolve it?
strengthen: "sure" opens the evolution screen of card 7001
strengthen: the strengthen screen of Spear: the spare Club picked, 1 picked, 100 exp, up to level 2
strengthen: "iu" answered: weapon 8001 level 1 -> 3
strengthen: no spare weapon left:
strengthen: the sale screen of the bag's equipment: 2 star group(s), the spare Club picked: 1 picked for 10 silver
strengthen: "im" answered: piece 9522 sold, silver
strengthen: back on the home screen
growth: the skill screen of card 7001: Flame Cut and Stone Wall
growth: the question: Re-roll this skill for 50 gold?
growth: "hr" answered: Stone Wall offered, gold
growth: "hv" answered: the main skill is now Stone Wall
growth: the evolution screen shows
growth: the question: Evolve this card?
growth: "hn" answered: card 7001 is now Ascended Hero at level 1
growth: the success display: jinhuachenggong.png, exp
growth: the question: Reach level 3 to advance. Strengthen it now?
growth: "hu" answered: card 5001 fed, card 7001 at level 3, silver 
growth: the question: At the top level. Evolve it?
growth: the question: Advance this card a star step?
growth: "hq" answered: card 7001 at star step 1 for 200 silver
growth: the bag's batch button opens the decomposition screen: 1 star group(s)
growth: 1 card(s) chosen for 1000 silver
growth: the question: Decompose it for 1000 silver?
growth: "ho" answered: card 5013 decomposed, silver 
growth: back on the home screen
cardgrowth: the training hub's synthesis screen opens the element change, pills x 10
cardgrowth: "hd" answered: card 7001 is now
cardgrowth: the body-art screen shows card
cardgrowth: "hh" answered: body-art experience 0 -> 100, 4 normal trainings left
cardgrowth: the inheritance screen: -600 from card 7007, +300 onto card 7008 for 100 silver and 3/3 heritage stones
cardgrowth: "hx" answered: card 7008 body-art experience 300, card 7007 0, 3 stones left
cardgrowth: the body-art screen shows card
cardgrowth: card 7001's attack cell fed one pill
cardgrowth: "hz" answered: attack cell experience 0 -> 100, 4 pills left
cardgrowth: the equipment tab: 1 cell(s), Copper Ring x13 on 2 pages
cardgrowth: select-all on page 1: 12 chosen, 60 silver
cardgrowth: page 2 of 2 shows 1 piece(s); page 1's choice taken back: 0 chosen, 0 silver
cardgrowth: the eight gates:
cardgrowth: the first gate opens with: Player level 1
cardgrowth: the rebirth screen lists 1 group(s); card 7009 chosen, reborn 0 time(s), for 100 gold
cardgrowth: the question: Rebirth for 100 gold?
cardgrowth: "hi" answered: card 7009 reborn 0 -> 1 time(s), gold
cardgrowth: back on the home screen
training: the training screen shows Blade: room 75, scrolls 20, 4 star group(s)
training: "ht" answered: Blade trained 0/0 -> 1/0, room 74
training: tapped card 7001 in the list:
training: the question: Reset this card's trained points?
training: "ht" reset answered: Blade trained 0/0, room 75
training: the graft screen: -50 from card 7007, +50 onto card 7008 for 100 silver and 5/5 graft seeds, points 30/20 -> 0/0
training: "hw" answered into attack: card 7008 trained 50/0, card 7007 0/0, 5 seeds left
training: back on the home screen
equipskill: the equipment-skill screen of weapon 8001: price 20 gold and 2 seal stone(s)
equipskill: the picker lists 1 piece(s) in 1 cell(s); chose Spear
equipskill: the skill screen works on weapon 8001 again
equipskill: the question: Unseal for 20 gold and 2 seal stone(s)?
equipskill: "if" answered: Rend rolled, gold
equipskill: "ii" answered: the weapon's skill is Rend, LV1
equipskill: "ij" answered: skill exp 0 -> 100, LV2, souls 2
equipskill: back on the home screen
traininghub: the training building on site 3 opens the hub: 9 entrances open, 1 covered, only the right arrow
traininghub: the right arrow scrolls the strip to its end: only the left arrow
traininghub: the covered last entrance: This training is not open yet
traininghub: the left arrow scrolls it back: only the right arrow
traininghub: the server grants card 7401, ready for sage art
traininghub: the sage-art entrance opens its screen with no card chosen
traininghub: card 7401 chosen: magic level 0, 100 silver, materials ready
traininghub: "1h" answered: card 7401 at magic level 1, the screen empty again
traininghub: "sure" opens the magic screen of card 7401
traininghub: "1i" answered: Re-roll this slot for 20 gold? -> Wisdom offered, gold
traininghub: "1j" answered: the first slot now shows Wisdom
traininghub: back on the home screen
potential: the training hub's entrance opens the conversion screen: 1 star group(s)
potential: card 7301 chosen: defence ticked, attack 373, defence 447, points moved 0/12
potential: start opens the strengthen screen's conversion for card 7301: 2 cards: attack 10, defence 10
potential: the question: Convert these cards?
potential: "hj" answered: points moved 0/12 -> 0/22; the fed cards are gone
potential: the conversion screen shows defence 457
potential: the question: Reset the moved points for 100 gold?
potential: "hf" answered: points moved 0/0, gold
defence shown 435
potential: the activation screen: defence side, 3 activation(s) left today, price 6/1 and 6/2, preview +(43)
potential: "hy" answered: defence activation 0 -> 10, 2 activation(s) left today, price 5/1 and 4/2
potential: back on the home screen
forge: the forge of Cuirass: Great Cuirass at level 60, material 0/2, silver 300
forge: the alert: Not enough material: decompose spare pieces?
forge: the decomposition: 2 card(s) chosen for 200 silver; Gains: Forge Iron 0, Forge Gem 2
forge: the question: Decompose for 200 silver?
forge: "io" answered: 2 Forge Gem(s), silver
forge: the forge again: material 2/2
forge: the confirmation: Forge this piece?
forge: "in" answered: now Great Cuirass at level 1, silver
forge: back on the home screen
events: the launcher opens the lucky wheel ("ah"): pool 6000
events: one shot ("af", 20 diamonds a shot): silver
events: ten shots show 5 rewards: silver
events: the rank popup ("ag"): #1  Rival, #2 
events: its lucky tab ("ao"): 12/24   Lucky Lin won 9000
events: back on the home screen
events: the card recycle ("ac") offers 3 rows; the first asks Wind Archer 1个 for 个=500
events: the Archer handed in on odd ("ae"): face 1, "这次的结果是：单 你胜了", silver +1000
events: back on the home screen
events: the cells culture ("ap") lists 2 tasks; the first asks 300 silver for Spirit Ore x1, 3 hand-ins left
events: "aq" feeds it: silver
events: back on the home screen
wars: the fight tab opens the wars hub's door
wars: the rank-battle entry shows the rivals it kept: first Dune
wars: the refresh asks again ("cl"): first Birch
wars: the fight preview against :Dune, a win +500 silver, up to 33, a loss -
wars: the challenge of Dune plays its fight ("cb", mode 1) to its result: won against Rival 9104
wars: back on the wars hub, page 1
wars: the won fight asks for new rivals ("cl"): first Elm
wars: the enemy tab ("cl" 10): 1 enemy, Hawk
wars: the fight preview against :Hawk, a win +500 silver, up to 25, a loss -
wars: the revenge on Hawk plays its fight ("cb", mode 5) to its result: won against Rival 9301
wars: back on the wars hub, page 1
wars: the exchange tab ("gl"): 5 rows, the first: Costs 100 merit credit
wars: the refresh ("sc"): Merit credit: 300
wars: the first row's exchange ("gr"): merit credit 200, +5 rank-reward items
wars: the reward display collected
wars: the robbery entry lists its rivals ("cl" 1): first Fern, A fat purse
wars: the quick-grab button arms the preview against :Fern
wars: the quick grab ("cd"): 2 of 2 robberies won, 300 and 300 silver, drops x1 x1
wars: credited: hero card 7601 (Blade), +1 element pill, silver
wars: the line-up contrast:
wars: the contrast's pets tab: 1 rows
wars: the contrast's buildings tab: 2 rows
wars: the score exchange ("xx"): 2 offers, the first Element Pill x2, bought 0/3, score 0
wars: bought ("xe"): +2 element pills, score 0 -> 0, silver -100, bought 1/3
wars: back on the home screen
worldwarpvp: the wars hub's world-war entry ("4a") opens its screen: 120 cups, rank Unranked
worldwarpvp: the rules button opens the rules popup
worldwarpvp: the question: Fill every slot of both squads first
worldwarpvp: squads not full: the battle button asks to fill them ("noHero") and opens the editor: 0/17 heroes
worldwarpvp: the daily box ("4e") is taken: 20 gold and 17 heroes
worldwarpvp: entered again, both squads are full: yes
worldwarpvp: the squad editor opens on the attack squad: 17/17 heroes, group 2
worldwarpvp: the defence switch shows the defence squad: 17/17
worldwarpvp: head 5 selects its page: Blade, level 1
worldwarpvp: the pet 1 takes the first seat ("pp")
worldwarpvp: the back button restores squad group 
worldwarpvp: the battle button fights ("4b", mode 500) to its result: won, cups 15 [3] against [8]
worldwarpvp: the result's close refreshes the screen ("4a"): 135 cups, rank 42
worldwarpvp: the question: A hero has fallen
worldwarpvp: a fallen hero blocks the fight: the editor opens on page 3
worldwarpvp: the question: Revive for free?
worldwarpvp: the head strip revives it ("4d") for 0 gold: 1 revive(s) used
worldwarpvp: the battle button fights ("4b", mode 500) to its result: won, cups 15 [3] against [8]
worldwarpvp: the result's close refreshes the screen ("4a"): 150 cups, rank 42
worldwarpvp: the question: A hero has fallen
worldwarpvp: a fallen hero blocks the fight: the editor opens on page 3
worldwarpvp: the question: Revive for 50 gold?
worldwarpvp: the head strip revives it ("4d") for 50 gold: 2 revive(s) used
worldwarpvp: the ranking ("4c"): 3 rows, first [8] Far Warden 400; Rank:42
worldwarpvp: the score shop ("3f"): 2 rows, score 80
worldwarpvp: the first row is bought ("3d"): score 30
worldwarpvp: the question: Not enough score. Fight for more?
worldwarpvp: row 1 costs more than the score left: "noScore" closes the shop
worldwarpvp: back on the home screen
bagitems: the channel logs the player out: a new login screen
bagitems: the login screen is up
bagitems: the channel logged in user ANDQX_12345
bagitems: enter: connect and log in
bagitems: the main game (state 3)
bagitems: at level 31 the login's progress 36 resumes the tutorial at step 42
bagitems: the item tab past the tutorial's step 42 (step 42): 
bagitems: "ie" answered: an energy drink used, the server's energy 
bagitems: back on the home screen
timedevents: the launcher's lottery button opens the window ("ar"): 11 tickets, score 0
timedevents: one draw ("as"): silver +200, 2 Holly Charms, tickets 10, score 10
timedevents: ten draws show 5 Star Candies (5 owned) and silver +1500; tickets 0
timedevents: the prize button's red dot shows 1
timedevents: the score rewards: Score: 110, tiers Claim / 300 / 600
timedevents: its first tier claimed ("at"): silver +5000, it reads Claimed and the red dot is gone
timedevents: pressed again it previews its rewards: silver x5k, 1 cell(s)
timedevents: the notice's link opens the ships ("rd"): page 3 of 3, repaired 500/3000, given 120
timedevents: its ranking ("re"): 3 rows, the player 2nd with 120
timedevents: row 1's visit button shows Captain Rook's squad ("en")
timedevents: the rank rewards list 4 bands, the last 4-10.
timedevents: the notice's link opens the group buy ("av"): 30 of 200 fill 15% of the tree, ends in 
timedevents: its tiers read 50, 51-100 and 101-200
timedevents: a touch on a cell buys the free card ("eg"); Free cards today: 0
timedevents: every cell scratched: three show the prize, 55 diamonds rain, gold +20
timedevents: the diamonds all unbound; a touch beside the card closes it
timedevents: inside its window the noodle popup eats ("es"): energy 
timedevents: the lucky cat ("kt"): 3 tries, the next for 20 gold, 
timedevents: a try ("ks") stops the reels from the units at 00007, 110 diamonds rain and all are unbound; gold 
timedevents: back on the home screen, the village's ground and gravity back
teamarena: the arena's entry ("yo": no team) opens the entry screen
teamarena: the question: Found a team of your own?
teamarena: the question: A team costs 100 gold
teamarena: team "Lions" founded ("ya"): gold
teamarena: the question: Your team stands
teamarena: the confirmation's "yo" opens the team arena: Lions, Free challenges: 3, Team score: 120, 2 opponents ("yg"), first [North] Wolves
teamarena: the team button shows the roster ("ym"): 1 member(s), the player its captain
teamarena: the invite button lists the candidates ("yt"): 2 friend(s), first Cedar level 21
teamarena: Cedar invited ("yb"): the server accepts, the toast says "Invitation sent"
teamarena: the rank-rewards tab: 3 rows, Our rank: 7
teamarena: its first reward item opens the detail of thing 96001
teamarena: the rules button opens the rules: 5 paragraphs
teamarena: the look button shows [North] Wolves ("ym"): 2 members, first Wolves One
teamarena: challenge [North] Wolves ("yh", mode 105): 3 battles, 2 with a record, personal score +12, team score +8
teamarena: battle 1 against Wolves One: won
teamarena: battle 2 against Wolves Two: lost
teamarena: back on the arena: Free challenges: 2, Team score: 128, personal score 412, stamina
teamarena: the exchange tab ("yr"): 2 rows, first Arena Crate x2, Price: 100 score
teamarena: exchanged ("yk"): +2 Arena Crate, personal score 412 -> 312, shown "Personal score: 312"
teamarena: the roster again ("ym"): the captain and Cedar
teamarena: the personal formations: squad
teamarena: the ranking button opens the fame tab ("sr" 0): 12 rows, first Fame 1
teamarena: the looting tab ("sr" 1): first Looter 1 8000 looted, Rank:Unranked
teamarena: the team tab ("yi"): 11 teams, first Team 1, Our team:11
teamarena: its first row's visit button shows [North] Team 1 ("ym"), first Captain
teamarena: the captain swaps Cedar to the front ("yn"): first Cedar
teamarena: the question: Remove Cedar from the team?
teamarena: Cedar removed ("ye"): 1 row(s)
teamarena: the question: Disband the team?
teamarena: the question: The team is disbanded
teamarena: the team disbanded ("yd"): its notice leads home
teamarena: without a team the arena's entry ("yo") opens the entry screen again
teamarena: the mailbox's arena tab ("yj") lists the invitation of Hawks, taken ("yp")
teamarena: the arena opens Hawks ("yo"), the roster ("ym"): 2 members
teamarena: the question: Leave the team?
teamarena: the question: You left the team
teamarena: the member leaves the team ("yf"): its notice leads home
teamarena: back on the home screen
contest: the contest entry ("em") opens the entry view: 目前排名：0, 距外围战：
contest: the rules at the entry: Season 1 runs from
contest: the entry's countdown runs out ("em"): the wait for the qualifier, 距外围战开启：
contest: the rules in the wait: Season 1 runs from
contest: the wait runs out ("em"): the qualifier view, 外围战排名：12, 距外围战结束
contest: the rules in the qualifier: Season 1 runs from
contest: a drag scrolls the rules up by 124
contest: the enter button lists the qualifier ("eb"): 3 opponents, first Ash (Rank：3, North), a bracket place
contest: the challenge of Ash ("et") plays its fight to its result: won against Ash
contest: the list again ("eb"): Ash Rank：12, the player 外围战排名：3
contest: the qualifier's countdown runs out in game time and "em" brings the round of 16's wait
contest: the bracket button ("eo") opens the bracket on the last 16, the own entry [T]
contest: the question: Bet 60 gold on this match?
contest: a bet of 60 gold on Rival4 ("ep"): the figure 1000 -> 1060, both stakes grey
contest: a swipe right pages to the round of 32
contest: replay 1 of Rival3's match, downloaded from the web service, plays (mode 15) to its result: lost from Rival3's side
contest: the bracket's back button asks again ("em"): the round of 16's wait
contest: the rank rewards: 8 placings, the final pays 3 rewards
contest: the rules in the round of 16's wait: Season 1 runs from
contest: a drag scrolls the rules up by 124
contest: the wait runs out ("em"): the season is over, its champion Rival2   West
contest: the contest entry again ("em"): season 2's entry, 目前排名：0, watched
contest: the rules of the next season: Season 2 runs from
contest: the wait's list button lists the entrants ("el"): 3 rows, first Ash with a visit button
contest: its visit ("en") shows Ash's squad: 2 heroes, Blade first
contest: back on the home screen
coalition: the union tab opens the list: 12 coalitions of the player's server
coalition: the world page holds 20, Next shows 4 more from Rank：21, Next greyed
coalition: a search for "rows" ("ll" with the name) finds 1: TCrows
coalition: applied to TWolves: the row shows the applied face
coalition: "lc" founds Ironhold: the popup closes, one banner used (3 left)
coalition: the question: Your coalition is founded. Enter it now?
coalition: the hub shows Ironhold（Level1）, Members: 7/20; its first visit asked for the notice (empty)
coalition: the master writes the notice ("lb"): "Gather at dawn"
coalition: the event log ("jm") shows 1 event(s), newest "Ironhold was founded", Just
coalition: child task 1-1 is executed ("je"): the reward roulette shows, the coalition has 2020 resources
coalition: the question: Complete the rest for 50 gold? Tasks cooling down are skipped
coalition: the rest is completed at once ("ja", VIP 1): the reward popup shows 40 personal resources and 800 silver (personal resources 0 -> 50)
coalition: task 2 is locked at level 1: "Opens at coalition level 2"
coalition: the master refreshes the tasks' progress ("lx"): refreshes 0 -> 1, cooldown resets 0 -> 1, personal resources 50 -> 75
coalition: the board again offers the reset ("jr"): resets 1 -> 0, task 1-1 runs 0/3
coalition: the question: Buy for 10 resources: Field Ration?
coalition: the shop's first entry is bought ("xn"): personal resources 75 -> 65, the entry cools down for 
coalition: the details show level 1, members 7/20, resources 2100, level-up price 500, fight stamina 3/3
coalition: the question: Raise the coalition to level 2 for 500 resources?
coalition: the level-up ("lu") reaches level 2: captains 2 -> 3, vice captains 3 -> 4, members 20 -> 30, defs 3 -> 4; resources 2100 -> 1600
coalition: the ranking ("ll" in its second mode) lists 13 coalitions, the own one marked on top
coalition: the member list ("lq") shows 7 rows, the own row on top: （Master）
coalition: the actions of Di offer the squad, a message, appointment and expulsion
coalition: "ld" makes Di vice master: the in-office mark moves to the vice master's row, Ava takes Di's place among the members
coalition: the question: Expel Fay from the coalition?
coalition: （Members）Fay is expelled ("lr", the push "l4"): the list shows 6 rows
coalition: the question: Hand out 190 resources?
coalition: "lm" hands out 190 (100 to the master, 50 to the vice master, 20 to each of 2 members): resources 1600 -> 1410, personal resources 65 -> 165
coalition: the question: The resources are handed out
coalition: the details show resources 1410, the allocation button its cool-down face
coalition: the hub shows Resources: 1410, Vice master: Di, Members: 6/30
coalition: back in the village
coalition: the hub's wars button opens the battle entrance: fight stamina 3/3, 
 defence positions
coalition: the entrance's rules button opens the rules popup
coalition: the defence list ("jd") shows 
 positions, the first: Position1 Empty
coalition: its change button asks for the members ("lq"): 6 to choose from for Position: No.1, duty 1 first: （Members）
coalition: "lp" sets 
) to defend position 1: the choice closes and the list shows it
coalition: a search for "ears" ("lf" with the name) lists 1: NorthBears
coalition: the refresh, open after its lock, lists all 12 targets again
coalition: the attack button lists the targets ("lf"): 12 coalitions, the first NorthBears Lv2, its score 40 reads "Weak" ("l8")
coalition: the preview: 
的大军 against ChiefBears的大军, a win takes +40, a loss +0
coalition: the challenge ("lk") spends a point of stamina (2 left); preview and list close and the positions open ("lj"): 4 positions, Position: 0/2
coalition: position 1 is attacked ("lz"): the fight against Guard1 is won, the cell shows the stamp and 
, Position: 1/2
coalition: the retreat ("lh") ends the battle as lost: "The battle is lost: the coalition loses 60 resources."
coalition: out of the battles, back in the village
coalitionboss: the union tab opens the hub of the coalition the player founded, with its boss button
coalitionboss: "vb" opens the fight screen: boss 5000k, 3 coalitions ranked
coalitionboss: a silver inspire ("ve") for 1000: Attack +5%, 2 inspires left
coalitionboss: the attack ("vc") plays its fight
coalitionboss: down after the fight, the revive button asks 40 gold: "vd" revives and the attack ("vc") plays again
coalitionboss: the event is over: "va" takes the fight screen off and the ranking shows 5 rows, killed, last hit by Blue
coalitionboss: its countdown closes it: back in the hall
coalitionboss: the home tab goes back to the main game
mail: the message button opens the message box ("ml"): 2 fight reports, 3 messages; the fight tab marks its reports read ("ms" 0): "You beat Nia's raid."
mail: the question: Ask Nia to be your friend?
mail: the friend request to Nia ("fc" 0) is sent: Your friend request has been sent.
mail: the normal tab ("ms" 1): Ida's note shows as written: "Good luck {out|there} @1 %s"
mail: a note to Ida ("fm") is delivered: Your message has been delivered.
mail: the note's menu blocks Ida ("fc" 7)
mail: the gift's attachment is taken ("mi"): 2 letter seal(s), the gift's icon greyed
mail: the top-up's menu ("xx_songliwu.png") opens the top-up screen for Rue: 充值对象:Rue
mail: the bag's item tab holds 2 letter seal(s)
mail: the message box again ("ml"): the gift taken; Vex's raid: "Vex raided you and won."
mail: revenge opens the fight preview against :Vex
mail: the revenge plays its fight ("cb", mode 6) to its result: 
mail: the taken gift's delete button ("md") takes it from the box: 2 message(s) left
mail: the coalition tab ("lv") lists 2 applications: Gil, Hal
mail: its look button shows Gil's squad ("ct")
mail: refused ("lw"): Hal leaves the list the tab reads again ("lv")
mail: agreed ("lt"): Gil joins; 0 application(s) left
mail: the country-war tab ("5m") lists the proposal of Goldcrest: Goldcrest proposes an alliance to your nation.
mail: refused ("5n" 0): no toast, the tab reads the proposals again: 0 left
mail: the arena tab ("yj") lists 2 invitations: Owls, Lynxes
mail: its look button shows Owls's members ("ym"): 2, first Olwen
mail: refused ("yl"): Lynxes leaves the list the tab reads again ("yj"): 1 left
countrywar: the battle entrance's country-war button opens the map ("5a"): National war ends in 29:
countrywar: the seven nations show their holders; Cinderreach is the coalition's own
countrywar: dragged to its right edge, the map slides back to overlap it by 5 points
countrywar: dragged to its left edge, the map slides back to overlap it by 5 points
countrywar: dragged to its top edge, the map slides back to overlap it by 5 points
countrywar: the collect button ("5j") brings in 300 resources (
countrywar: the rules popup lists the rules and a row for each of the 7 nations
countrywar: the alliance with Emberfield is broken ("5o"): every country-war screen closes
countrywar: an alliance is proposed to Emberfield again ("5l"): "The alliance proposal is sent."
countrywar: the own nation's detail ("5b") offers its defence
countrywar: position 1's defender set ("5g"): 
countrywar: the question: Declare war for 200 coalition resources?
countrywar: war on Ashvale ("5c"): its six strongholds ("5d"), Position: 0/4
countrywar: place 1 fought ("5e") on Cinderreach's side: the result screen (mode 600) shows it won
countrywar: the list asked again shows stronghold 1 taken: Position: 1/4
countrywar: watching Duneholt ("5k"): [s3]Stags holds 1/5
countrywar: the question: Retreat from this battle?
countrywar: giving up the war on Ashvale ("5h") closes every country-war screen
countrywar: the map again, in the normal phase: Normal war ends in 
countrywar: joining Duneholt's attack on Birchmoor's side ("5s"): Position: 0/3
countrywar: place 1 fought ("5t") on Birchmoor's side: the result screen (mode 600) shows it won
countrywar: the normal phase runs out: "The normal war is over.", back on the battle entrance
achievements: the achievement button opens the daily tasks ("wa"): Open the bag 1/1, Eat noodles 0/1, Open a treasure box 0/1, Take the quiz 0/1, Check your gear 0/1
achievements: "Open the bag" claimed ("wb"): gold 
achievements: the day score 50 reaches the first box ("wg"): silver 
achievements: "Eat noodles" goes to the noodle meal; back
achievements: "Open a treasure box" goes to the treasure boxes; back
achievements: "Check your gear" goes to the bag's equipment; back
achievements: the quiz task goes to the quiz ("ze"): 3 run(s) left
achievements: a run starts ("za"): 10 questions
achievements: the question: Remove a wrong option for 10 gold?
achievements: the hint that removes a wrong option ("zd"): gold 
achievements: question 1 "Which tab shows the village?" answered "The village tab" ("zb"): right, silver 
achievements: question 10 "What earns an extra reward?" answered "Ten right answers" ("zb"): right, silver 
achievements: the question: Perfect run: 10 right!
achievements: the extra reward of the perfect run ("zc"): gold 
friends: the friends button ("fl") opens the friends screen: 2/35 friends: Mira, Tomas
friends: a friend request arrives ("f0"); the requests tab ("fs") shows "from:Petra"
friends: accepted ("fc" 2): 3/35 friends: Mira, Tomas, Petra, as the server lists them
friends: the enemies tab lists Rook
friends: the blocked tab lists Gorm
friends: the enemy's menu asks her to be a friend ("fc" 0): 
friends: revenge opens the fight preview against :Rook, to win 
friends: the revenge plays its fight ("cb", mode 6) to its result: 
friends: its menu again: revenge grey, 3 of 3 today: 
friends: its delete button deletes Rook ("fc" 6): "Remove Rook from your enemies?"; 0/25 enemies: none
friends: searching "Nadia" ("ff") finds Nadia
friends: pulled down and let go, the results list searches again ("ff"): Nadia
friends: asked to be friends ("fc"): "Your friend request has been sent."; the apply button greys
friends: give to all ("rp"): 3 friend(s) show given today
friends: take from all ("rq"): 2 gift(s), energy 
friends: her menu's spar ("cb", mode 4) against Mira plays to its result: won, her row shows hy_shengli.png
friends: her menu's spar ("cb", mode 4) against Tomas plays to its result: lost, her row shows hy_shibai.png
friends: her menu leaves Mira a note ("fm"): "Your message has been delivered."
friends: the chat button opens the chat window; the world tab shows 0 line(s)
friends: sent "Good morning, world" ("qs"); the push ("qr") shows it and Mira's "hello 
friends: the banner slides in: 
friends: then Mira's answer, with her server 【North】
friends: the marquee shows the broadcast ("bc"): Mira won 500 gold on the lucky wheel
friends: her line opens the player popup: "You are checking:Mira", another server's player: visit and block
friends: the popup's visit button shows Mira's squad ("en")
friends: blocked: her lines leave the window, 2 line(s) left
friends: her line ("anyone for a spar?") opens the popup of Sela, of this server: its friend button asks her ("fc" 0)
friends: the attribute area opens the detail sheet: 
squadopening: the head strip holds 7 heads, more than it shows: dragged, it shows head 7
squadopening: its tap opens the squad screen on slot 7; "hp" puts card 
squadopening: the squad screen opens on slot 7 and swipes back to slot 1
squadopening: at level 31 the formation button's squads tab shows 4 squads
squadopening: squad 3's open button: "he" opened group 4, 0/7 heroes
squadopening: the formation screen closes
becomegod: the server grants four Ascended Heroes (7501-7504) and 4 fruit: 6 held
becomegod: three-to-one ("hc"): card 7501 element 2 -> 12, 7502 and 7503 consumed
becomegod: swiped to two-to-one ("hc"): card 7501 element 12 -> -1, 7504 consumed
becomegod: swiped to become god: Become a god: up 100%; 6 fruit held, Ascended Hero (7501) costs 4
becomegod: "3e": card 7501 element -1 -> -3, the god took 4 fruit, 2 left
recyclelevels: a top-up ("rs") makes the player VIP 3, 300 topped up
recyclelevels: the card recycle at VIP 3: level 3 locked
recyclelevels: its level 2 button ("ac" 1) shows 2 rows, the first asking Spirit Ore
recyclelevels: a top-up ("rs") makes the player VIP 6, 2000 topped up
recyclelevels: the card recycle at VIP 6: every level open
recyclelevels: its level 2 button ("ac" 1) shows 2 rows, the first asking Spirit Ore
recyclelevels: its level 3 button ("ac" 2) shows 4 rows, the first asking Lucky Stone
recyclelevels: a free reset there ("ad"): 1 reset(s) made on that level
recyclelevels: its level 1 button ("ac" 0) shows 3 rows, the first asking Wind Archer
cost: login: 
cost: tutorial: 
cost: forge: 
cost: events: 
cost: wars: 
cost: worldwarpvp: 
cost: bagitems: 
cost: timedevents: 
cost: teamarena: 
cost: contest: 
cost: coalition: 
cost: coalitionboss: 
cost: mail: 
cost: countrywar: 
cost: achievements: 
cost: friends: 
cost: squadopening: 
cost: becomegod: 
cost: recyclelevels: 
cost: the busiest frame: 
cost: frames over 1 ms of CPU: 
run: every walk went through; 
LINES
# The totals are the last line: wall time, CPU time and their ratio.
if ! tail -n 1 "$out" | grep -qE '^run: every walk went through; [0-9]+ walk\(s\), [0-9]+ frames, [0-9.]+ s of wall time for [0-9.]+ s of CPU time \(ratio [0-9.]+\)$'; then
  echo "the last line gives no totals: $(tail -n 1 "$out")" >&2
  exit 1
fi
# One cost line per feature that walked, and the totals count them.
walked=$(sed -n 's/^\([a-z]*\): .*/\1/p' "$out" | grep -vx 'cost\|run' | sort -u | wc -l)
costs=$(grep -c '^cost: [a-z]*: [0-9]* frames, busiest frame [0-9]* us, resident ' "$out")
if [ "$costs" != "$walked" ] || ! tail -n 1 "$out" | grep -qF "; $walked walk(s), "; then
  echo "$costs cost lines for $walked walks" >&2
  cat "$out" >&2
  exit 1
fi
# The frames over a frame's CPU budget: the run's count is the sum of the walks' counts, and
# each walk names at most its five slowest.
over=$(sed -n 's/^cost: frames over 1 ms of CPU: \([0-9]*\).*/\1/p' "$out")
sum=$(sed -n 's/^cost: over 1 ms in [a-z]*: \([0-9]*\) frame(s):.*/\1/p' "$out" | awk '{ s += $1 } END { print s + 0 }')
named=$(grep '^cost: over 1 ms in ' "$out" | awk -F'us \\(' '{ if (NF - 1 > 5) print }')
if [ -z "$over" ] || [ "$over" != "$sum" ] || [ -n "$named" ]; then
  echo "frames over 1 ms: the run counts ${over:-none}, its walks $sum" >&2
  cat "$out" >&2
  exit 1
fi
