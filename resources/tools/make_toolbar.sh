#!/bin/sh
# Renders the four 32 x 32 tool bar glyphs into resources/toolbar/ with ImageMagick.
# Text is drawn without anti-aliasing so the hinted DejaVu outlines land on whole
# pixels and the glyphs stay two-colour (black lettering on white).
set -eu
out="$(dirname "$0")/../toolbar"

glyph() { # name font pointsize drawing-options...
    name=$1 font=$2 size=$3
    shift 3
    convert -size 32x32 xc:white +antialias -font "$font" -pointsize "$size" -fill black \
        "$@" -monochrome "xpm:-" | sed "s/^static .*/static const char *const ${name}_xpm[] = {/" \
        >"$out/$name.xpm"
}

glyph runstop DejaVu-Sans 10 -gravity north -annotate +0+1 Run -gravity south -annotate +0+1 Stop \
    -draw 'rectangle 3,15 28,15'
glyph step DejaVu-Sans 10 -gravity center -annotate +0+0 Step
glyph reset DejaVu-Sans 10 -gravity center -annotate +0+0 Reset
glyph new DejaVu-Sans-Bold 9 -gravity north -annotate +0+4 New -gravity south -annotate +0+4 Sheet
