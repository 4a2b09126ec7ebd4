#!/usr/bin/env bash
# Draws docs/effects.png with the release build of the effects program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
effects=$root/build/release/bin/effects
work=$(mktemp -d)
trap 'rm -r "$work"' EXIT
side=144 columns=7 label=20

# For the modules whose start values show little or nothing.
declare -A parameters=(
  [posteffect/alphachange]='ALPHA_ZOOMSCALE=0.75 ALPHA_XYOFFSET=0.08,0.05 ALPHA_ALPHAVALUE=0.6'
  [posteffect/clipart]='clipartTexture=@docs:samples/heart.png clipartConfig={"size":[80,80],"transform":"pixel"}'
  [posteffect/fastblur]='Blurriness=3'
  [posteffect/glyph]='glyphTexture=@docs:samples/digits.png glyphMapping={"row":3,"col":4,"map":"0123456789:-"}
    glyphSetting=[{"size":[0.18,0.24],"spacing":[0.15,0],"anchor":[0.5,1],"offset":[0.5,"1-4*pixel"]}]
    glyphText=18:45'
  [posteffect/hsladj]='hueAdj=120 satAdj=20'
  [posteffect/laplacesharp]='sharpStrength=20'
  [posteffect/radialblur]='BlurScale=100'
  [posteffect/rgbseperate]='OffsetR=0.02,0 ScaleB=0.94,0.94'
  [posteffect/tunes]='colorDark=20,10,70 colorMiddle=220,70,90 colorLight=255,240,170'
  [filter/brightnessfilter]='BRIGHTNESS=0.25'
  [filter/saturationfilter]='SATURATION=0.4'
  [filter/sobel]='EDGE_STRENGTH=0.6'
  [filter/soulhit]='COUNT=2'
)

cd "$work"
set -f # The parameters are split at blanks, but are no patterns.
art=$root/assets/docs/samples/lighthouse.svg
rsvg-convert -w "$side" "$art" -o 0.png
sed 's/<svg /&shape-rendering="crispEdges" /' "$art" | rsvg-convert -w "$side" -o jagged.png

tile=0 body=
for name in original $("$effects" list); do
  source=0.png
  if [ "$name" = posteffect/mlaa ]; then source=jagged.png; fi
  # shellcheck disable=SC2086
  if ((tile > 0)); then "$effects" filter $source $tile.png "$name" ${parameters[$name]:-}; fi
  x=$((tile % columns * (side + 4) + 4)) y=$((tile / columns * (side + label) + 4))
  body+="<image x='$x' y='$y' width='$side' height='$side' href='$tile.png'/>"
  body+="<text x='$x' y='$((y + side + 13))'>$name</text>"
  tile=$((tile + 1))
done

echo "<svg xmlns='http://www.w3.org/2000/svg' font-family='Noto Sans' font-size='12'
  width='$((columns * (side + 4) + 4))' height='$((y + side + label))'>$body</svg>" >sheet.svg
rsvg-convert -b white sheet.svg -o "$root/docs/effects.png"
