#!/usr/bin/env bash
# Starts the built program on a copy of the sample tree under a virtual X
# server, as a learner would, and drives it with the mouse and keyboard:
# start-up reaches the full-screen main window with the languages to learn,
# German chosen and confirmed leads to its themes; a theme's tile asks for a
# user, who is typed in; the session setup, by keyboard, sets up a test in the
# choose variant; a few items are answered by clicking tiles; Back and Yes
# stop the test and lead back to the themes; and Exit ends the program and
# keeps German and the new user. A start without UI texts ends, after its
# message, with a failure.
#   program_test.sh <folder of the built program and its tree>
set -euo pipefail
bin=$1
# Under the address sanitizer, leaks of the system libraries are not the program's.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp"
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 0; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$bin/lexorin" "$bin/Data" "$bin/Languages" "$bin/Themes" "$work/"
mkdir -p "$work/Users"

cat > "$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -u
cd "$1"
SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb ./lexorin >/dev/null 2>&1 &
pid=$!
# ImageMagick's own convert, not another one earlier on the PATH.
conv=/usr/bin/convert; [ -x "$conv" ] || conv=convert
# The screen as the learner sees it now, kept for the looks below.
shoot() { import -window root "ppm:$PWD/screen.ppm"; }
# The pixel at (x, y) of the last screen, as "r,g,b".
at() { "$conv" screen.ppm -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '([0-9]*,[0-9]*,[0-9]*' | head -1 | tr -d '('; }
pixel() { shoot; at "$@"; }
# What a part "w h x y" of the last screen shows, as a checksum.
look() { "$conv" screen.ppm -crop "${1}x${2}+${3}+${4}" +repage rgb:- | md5sum | cut -c1-12; }
# The dark (text) pixels in a part of the last screen.
ink() { "$conv" screen.ppm -crop "${1}x${2}+${3}+${4}" +repage -colorspace gray -threshold 50% -format '%[fx:int(w*h*(1-mean)+0.5)]' info:; }

# Repeats the command until it prints something, for at most that many
# seconds, and prints that; nothing when the time ran out. The machine may be
# loaded: every step waits for what it needs to see, never a fixed time.
wait_for() {
  local limit=$1; shift
  local end=$((SECONDS + limit)) out
  while :; do
    out=$("$@")
    [ -n "$out" ] && { echo "$out"; return 0; }
    [ $SECONDS -ge $end ] && return 1
    sleep 0.1
  done
}
fail() {
  echo "failed: $1"
  [ -n "${E2E_SHOTS:-}" ] && cp screen.ppm "$E2E_SHOTS/failed.ppm"
  kill $pid 2>/dev/null
  exit 1
}

# The regions of the colours on the last screen, as "w h x y" lines, joined
# across edges: what the learner sees, found as he finds it, not at places a
# layout change moves. Large things are looked for on every second pixel.
#   regions <colours> [crop "w h x y"] [step 1|2]
regions() {
  local colours=$1 crop=${2:-} step=${3:-2} cut=() fill=() c
  if [ -n "$crop" ]; then
    read -r cw ch cx cy <<<"$crop"
    cut=(-crop "${cw}x${ch}+${cx}+${cy}" +repage)
  else
    cx=0 cy=0
  fi
  for c in $colours; do fill+=(-opaque "$c"); done
  [ "$step" -eq 2 ] && cut+=(-sample 50%)
  "$conv" screen.ppm "${cut[@]}" -fill 'rgb(1,2,3)' "${fill[@]}" -fill black +opaque 'rgb(1,2,3)' \
      -fill white -opaque 'rgb(1,2,3)' -define connected-components:verbose=true -connected-components 8 null: |
    sed -n 's/^ *[0-9]*: \([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\) .* srgb(255,255,255)$/\1 \2 \3 \4/p' |
    awk -v s="$step" -v x0="$cx" -v y0="$cy" '{ print $1 * s, $2 * s, x0 + $3 * s, y0 + $4 * s }'
}
# The tiles below the toolbar, row by row: their silver faces.
tiles() { shoot; regions 'rgb(192,192,192)' | awk '$1 >= 100 && $1 <= 200 && $2 >= 60 && $4 > 90' | sort -k4n -k3n; }
# The panels of a dialog, from the top, below which its buttons sit.
panels() { shoot; regions 'rgb(159,160,180)' | awk '$1 >= 150 && $2 >= 20' | sort -k4n; }
panel() { panels | head -1; }
# The buttons below the panel "w h x y" that can be pressed, from the left:
# their dark outline, or the warm one of the button with the focus (a
# disabled button has neither).
buttons_below() {
  local w h x y
  read -r w h x y <<<"$1"
  regions 'rgb(110,110,110) rgb(132,111,90)' "$((w + 32)) 48 $((x - 16)) $((y + h))" 1 |
    awk '$1 >= 40 && $2 >= 12 && $2 <= 40' | sort -k3n
}
# The buttons below the dialog's lowest panel when there are that many.
buttons_are() {
  local p b
  p=$(panels | tail -1)
  [ -n "$p" ] || return 0
  b=$(buttons_below "$p")
  [ "$(grep -c . <<<"$b")" -eq "$1" ] && echo "$b"
}
click_at() { xdotool mousemove "$1" "$2" click 1; }
# Clicks the middle of the region "w h x y".
click_region() { local w h x y; read -r w h x y <<<"$1"; click_at $((x + w / 2)) $((y + h / 2)); }
# The information box's text area, below which its one button sits.
greeting() { shoot; regions 'rgb(87,87,111)' | awk '$1 >= 300 && $2 >= 100' | head -1; }
# The Exit button, a fixed toolbar place: nine 71-pixel buttons and two
# 18-pixel gaps before it.
exit_button() { look 60 60 680 4; }

# Start shows the main window with the languages to learn: no language is
# learned in a new installation.
lng_pane() { [ "$(pixel 80 600)" = "142,161,209" ] && echo up; }
wait_for 15 lng_pane >/dev/null
echo "background $(at 640 900)"
echo "toolbar $(at 1270 60)"
# The language pane's side panel, below its boxes.
echo "panel $(at 80 600)"

# The languages are tiles: French, German, Spanish. German, confirmed.
lng=$(wait_for 10 tiles)
echo "languages $(grep -c . <<<"$lng")"
click_region "$(sed -n 2p <<<"$lng")"
read -r w h x y < <(wait_for 10 panel) || fail "no confirmation"
click_at $((x + 20)) $((y + h + 16))
# The information box greets in the new language; its button, a little
# below its text, closes it.
read -r w h x y < <(wait_for 10 greeting) || fail "no greeting"
echo "greeted ${w}x${h}"
click_at $((x + w / 2)) $((y + h + 36))
# The themes of the pair take the languages' place.
many_tiles() { local t; t=$(tiles); [ "$(grep -c . <<<"$t")" -gt 3 ] && [ -z "$(panels)" ] && echo "$t"; }
themes=$(wait_for 10 many_tiles) || fail "no themes"
echo "themes $(grep -c . <<<"$themes")"
themes_exit=$(exit_button)

# The first theme's tile asks for a user: his name, typed, Enter adds him,
# and the dialog's second button, OK, takes him.
click_region "$(head -1 <<<"$themes")"
users=$(wait_for 10 panel) || fail "no users dialog"
xdotool type --delay 20 Lena
xdotool key Return
added() { shoot; local b; b=$(buttons_below "$users"); [ "$(grep -c . <<<"$b")" -eq 3 ] && echo "$b"; }
ok=$(wait_for 10 added) || fail "the user was not added"
click_region "$(sed -n 2p <<<"$ok")"
echo "user Lena"

# The session setup, by keyboard: Tab to the work, down twice to the test;
# the choose variant is checked already. A click on its first panel makes
# sure the keys go to the dialog. Its OK is the first button that can be
# pressed (the mixed theme's is not).
two_panels() { local p; p=$(panels); [ "$(grep -c . <<<"$p")" -eq 2 ] && echo "$p"; }
setup=$(wait_for 10 two_panels) || fail "no session setup"
read -r w h x y < <(head -1 <<<"$setup")
click_at $((x + w - 8)) $((y + 8))
xdotool key Tab Down Down
ok=$(wait_for 10 buttons_are 2) || fail "the session setup has no OK"
click_region "$(head -1 <<<"$ok")"
# The test settings show the ranking of the best (a white list) above their
# panels; the first of their two buttons is Start.
ranking() { shoot; regions 'rgb(255,255,255)' | awk '$1 >= 300 && $2 >= 50'; }
wait_for 10 ranking >/dev/null || fail "no test settings"
echo "test settings"
start=$(wait_for 10 buttons_are 2) || fail "the test settings have no Start"
click_region "$(head -1 <<<"$start")"

# The test: its tiles, its boxes at the left (user, theme, position,
# mistakes, time) and the answer line above the tiles.
grid=$(wait_for 10 many_tiles) || fail "no tiles to choose from"
echo "tiles $(grep -c . <<<"$grid")"
boxes() { regions 'rgb(240,240,240)' | awk '$1 >= 100 && $2 >= 20 && $3 < 100' | sort -k4n; }
read -r pw ph px py < <(boxes | sed -n 3p) || fail "no position box"
line_box() { shoot; regions 'rgb(255,255,255)' | awk '$1 >= 150 && $2 >= 10 && $2 <= 60 && $4 < 140' | head -1; }
line=$(wait_for 10 line_box) || fail "no answer line"
read -r lw lh lx ly <<<"$line"
# Inside the line's frame.
line="$((lw - 8)) $((lh - 8)) $((lx + 4)) $((ly + 4))"
# A word is asked: the line is white (not the alarm's red) and shows a text.
asked() { shoot; [ "$(at $((lx + 4)) $((ly + lh / 2)))" = "255,255,255" ] && [ "$(ink $line)" -gt 0 ] && look $line; }
# Each answer is a click on a tile, any tile: the position box counts it, and
# the next word comes after its sound.
for n in 1 2 3; do
  word=$(wait_for 15 asked) || fail "no word asked for answer $n"
  before=$(look "$pw" "$ph" "$px" "$py")
  click_region "$(sed -n "${n}p" <<<"$grid")"
  xdotool mousemove 60 1000
  counted() { shoot; [ "$(look "$pw" "$ph" "$px" "$py")" != "$before" ] && echo yes; }
  wait_for 10 counted >/dev/null || fail "answer $n was not counted"
  echo "answered $n"
  next() { local w; w=$(asked) && [ "$w" != "$word" ] && echo "$w"; }
  wait_for 15 next >/dev/null || fail "no word after answer $n"
done

# Back, the third toolbar button, asks whether to stop; Yes, the first
# button, stops, and the themes come back with the toolbar they had.
click_at 177 40
yes=$(wait_for 10 buttons_are 2) || fail "Back did not ask"
click_region "$(head -1 <<<"$yes")"
back() { shoot; [ "$(exit_button)" = "$themes_exit" ] && echo yes; }
wait_for 10 back >/dev/null || fail "Yes did not lead back to the themes"
echo "stopped"

click_at 710 40
for _ in $(seq 100); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if kill -0 $pid 2>/dev/null; then echo "still running"; kill $pid; exit 1; fi
wait $pid
echo "exit $?"

# Without its UI texts the program says so in a box of its own and ends with
# a failure once the box's one button is pressed.
mv Data/AppText.dat AppText.dat.saved
SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb ./lexorin >/dev/null 2>&1 &
pid=$!
box=$(wait_for 15 buttons_are 1) || fail "no message without the UI texts"
click_region "$box"
for _ in $(seq 50); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if kill -0 $pid 2>/dev/null; then echo "failed start still running"; kill $pid; exit 1; fi
status=0
wait $pid || status=$?
echo "failed start exit $status"
mv AppText.dat.saved Data/AppText.dat
DRIVE
chmod +x "$work/drive.sh"

out=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$work/drive.sh" "$work") || true
echo "$out"
fail() { echo "FAILED: $1"; exit 1; }
grep -q "^failed: " <<<"$out" && fail "$(grep "^failed: " <<<"$out" | head -1 | cut -c9-)"
grep -q "^background 185,184,200$" <<<"$out" || fail "the main window does not fill the screen in its colour"
grep -q "^toolbar 192,192,192$" <<<"$out" || fail "the toolbar is not there"
grep -q "^panel 142,161,209$" <<<"$out" || fail "the language pane is not shown"
grep -q "^languages 3$" <<<"$out" || fail "the language pane does not show the three languages to learn"
grep -q "^greeted " <<<"$out" || fail "the information box did not greet after German was chosen"
grep -qE "^themes ([4-9]|[1-9][0-9]+)$" <<<"$out" || fail "choosing German did not lead to its themes"
grep -q "^user Lena$" <<<"$out" || fail "the theme did not lead through the users dialog"
grep -q "^test settings$" <<<"$out" || fail "the session setup did not lead to a test"
grep -qE "^tiles ([2-9]|[1-9][0-9]+)$" <<<"$out" || fail "the test shows no tiles to choose from"
grep -q "^answered 3$" <<<"$out" || fail "three answers were not taken"
grep -q "^stopped$" <<<"$out" || fail "Back and Yes did not stop the test"
grep -q "^exit 0$" <<<"$out" || fail "Exit did not end the program cleanly"
grep -q "^failed start exit 1$" <<<"$out" || fail "a start-up that failed did not end with a failure status"
# The configuration written at exit keeps German (2) as the learned language.
"$bin/datatree" dump "$work/Data/AppCfg.dat" | head -1 | grep -q '^00000000  01 00 00 00 02 00 00 00 ' ||
  fail "the configuration written at exit does not keep German as the learned language"
# The new user's file, with her name.
[ -f "$work/Users/00.dat" ] || fail "the new user was not written at exit"
"$bin/datatree" dump "$work/Users/00.dat" | grep -q '4c 65 6e 61' || fail "the user file does not hold her name"
[ -z "$(ls -A "$work/Data" "$work/Users" | grep '^\.')" ] || fail "a temporary file was left in Data or Users"
echo "passed"
