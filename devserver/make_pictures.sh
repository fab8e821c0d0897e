#!/usr/bin/env bash
# Draws the sample institute's generated pictures into OUT_DIR with ffmpeg (at build time), so
# that the pictures a student opens are real ones rather than committed placeholders.
# Usage: devserver/make_pictures.sh OUT_DIR
set -euo pipefail
out=${1:?output folder}
mkdir -p "$out"
regular=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

text() { echo "drawtext=fontfile=$1:text='$2':x=$3:y=$4:fontsize=$5:fontcolor=$6"; }
bar() { echo "drawbox=x=$1:y=$2:w=$3:h=40:color=$4:t=fill,$(text "$regular" "$5" $(($1 + 10)) $(($2 + 11)) 15 white)"; }

# "Syllabus Chart": the course's months with each subject's topics as bars.
filters=(
  "drawgrid=x=140:y=80:w=83:h=70:t=1:color=0xD0D8D4"
  "drawbox=x=0:y=0:w=140:h=400:color=white:t=fill"
  "drawbox=x=0:y=360:w=640:h=40:color=white:t=fill"
  "drawbox=x=0:y=0:w=640:h=56:color=0x0D6345:t=fill"
  "$(text "$bold" 'Syllabus Chart  JEE 2027' 20 16 22 white)"
)
x=165
for month in Apr May Jun Jul Aug Sep; do
  filters+=("$(text "$bold" "$month" $x 64 13 0x555555)")
  x=$((x + 83))
done
y=105
for subject in Physics Chemistry Maths Revision; do
  filters+=("$(text "$bold" "$subject" 20 $y 16 0x0C092A)")
  y=$((y + 70))
done
filters+=(
  "$(bar 145 92 240 0x1E88E5 Mechanics)" "$(bar 390 92 160 0x42A5F5 Optics)"
  "$(bar 228 162 200 0x009967 Organic)" "$(bar 432 162 200 0x26A69A Physical)"
  "$(bar 145 232 160 0xFB8C00 Algebra)" "$(bar 310 232 240 0xFFB300 Calculus)"
  "$(bar 555 302 78 0xE53935 Mocks)"
  "$(text "$regular" 'Weekly tests every Sunday' 20 368 14 0x8A9A94)"
)
vf=$(IFS=,; echo "${filters[*]}")
ffmpeg -v error -y -f lavfi -i color=c=white:s=640x400 -vf "$vf" -frames:v 1 "$out/syllabus.png.tmp.png" </dev/null
mv "$out/syllabus.png.tmp.png" "$out/syllabus.png"
