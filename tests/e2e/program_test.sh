#!/usr/bin/env bash
# Starts the built program on a copy of the sample tree under a virtual X
# server, as a learner would, and drives it with the mouse and keyboard:
# start-up reaches the full-screen main window with the languages to learn,
# German chosen and confirmed leads to its themes, and Exit ends the program
# and keeps German in the configuration. A start without UI texts ends, after
# its message, with a failure.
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
# The pixel at (x, y) of the screen, as "r,g,b".
# ImageMagick's own convert, not another one earlier on the PATH.
conv=/usr/bin/convert; [ -x "$conv" ] || conv=convert
pixel() { import -window root "png:-" | "$conv" png:- -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '([0-9]*,[0-9]*,[0-9]*' | head -1 | tr -d '('; }
# Start shows the main window with the languages to learn: no language is
# learned in a new installation.
for _ in $(seq 100); do
  [ "$(pixel 640 900)" != "0,0,0" ] && break
  sleep 0.1
done
sleep 0.5
echo "background $(pixel 640 900)"
echo "toolbar $(pixel 1270 60)"
# The language pane's side panel, below its boxes.
echo "panel $(pixel 80 600)"

# The regions of one colour on the screen, as "w h x y" lines: what the
# learner sees, found as he finds it, not at places a layout change moves.
regions() {
  import -window root "png:$PWD/screen.png"
  "$conv" screen.png -fill 'rgb(1,2,3)' -opaque "$1" -fill black +opaque 'rgb(1,2,3)' \
      -fill white -opaque 'rgb(1,2,3)' -define connected-components:verbose=true -connected-components 4 null: |
    sed -n 's/^ *[0-9]*: \([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\) .* srgb(255,255,255)$/\1 \2 \3 \4/p'
}
# The tiles below the toolbar, row by row: their silver faces.
tiles() { regions 'rgb(192,192,192)' | awk '$1 >= 100 && $1 <= 200 && $2 >= 60 && $4 > 90' | sort -k4n -k3n; }
# The dialog's panel, below which its buttons sit, OK at the left.
panel() { regions 'rgb(159,160,180)' | awk '$1 >= 150' | head -1; }
# The information box's text area, below which its one button sits.
greeting() { regions 'rgb(87,87,111)' | awk '$1 >= 300 && $2 >= 100' | head -1; }
wait_for() { for _ in $(seq 50); do out=$("$@"); [ -n "$out" ] && { echo "$out"; return; }; sleep 0.1; done; }

# The languages are tiles: French, German, Spanish. German, confirmed.
lng=$(tiles)
echo "languages $(wc -l <<<"$lng")"
read -r w h x y < <(sed -n 2p <<<"$lng")
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
read -r w h x y < <(wait_for panel)
xdotool mousemove $((x + 20)) $((y + h + 16)) click 1
# The information box greets in the new language; its button, a little
# below its text, closes it.
read -r w h x y < <(wait_for greeting)
echo "greeted ${w}x${h}"
xdotool mousemove $((x + w / 2)) $((y + h + 36)) click 1
# The themes of the pair take the languages' place.
sleep 0.5
for _ in $(seq 50); do
  themes=$(tiles | wc -l)
  [ "$themes" -gt 3 ] && break
  sleep 0.1
done
echo "themes $themes"

# Exit is the last toolbar button: nine 71-pixel buttons and two 18-pixel gaps before it.
xdotool mousemove 710 40 click 1
for _ in $(seq 50); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if kill -0 $pid 2>/dev/null; then echo "still running"; kill $pid; exit 1; fi
wait $pid
echo "exit $?"

# Without its UI texts the program says so in a box of its own and ends with
# a failure once the box is closed.
mv Data/AppText.dat AppText.dat.saved
SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb ./lexorin >/dev/null 2>&1 &
pid=$!
for _ in $(seq 100); do
  [ "$(pixel 640 512)" != "0,0,0" ] && break
  sleep 0.1
done
sleep 0.5
xdotool mousemove 640 512 && sleep 0.2 && xdotool key space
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

out=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$work/drive.sh" "$work")
echo "$out"
fail() { echo "FAILED: $1"; exit 1; }
grep -q "^background 185,184,200$" <<<"$out" || fail "the main window does not fill the screen in its colour"
grep -q "^toolbar 192,192,192$" <<<"$out" || fail "the toolbar is not there"
grep -q "^panel 142,161,209$" <<<"$out" || fail "the language pane is not shown"
grep -q "^languages 3$" <<<"$out" || fail "the language pane does not show the three languages to learn"
grep -q "^greeted " <<<"$out" || fail "the information box did not greet after German was chosen"
grep -qE "^themes ([4-9]|[1-9][0-9]+)$" <<<"$out" || fail "choosing German did not lead to its themes"
grep -q "^exit 0$" <<<"$out" || fail "Exit did not end the program cleanly"
grep -q "^failed start exit 1$" <<<"$out" || fail "a start-up that failed did not end with a failure status"
# The configuration written at exit keeps German (2) as the learned language.
"$bin/datatree" dump "$work/Data/AppCfg.dat" | head -1 | grep -q '^00000000  01 00 00 00 02 00 00 00 ' ||
  fail "the configuration written at exit does not keep German as the learned language"
[ -z "$(ls "$work/Data" | grep '^\.')" ] || fail "a temporary file was left in Data"
echo "passed"
