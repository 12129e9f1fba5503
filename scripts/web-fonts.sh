#!/usr/bin/env bash
# Cuts the fonts the page ships down to what the game can show: the letters of its four
# languages (English, French, Russian, Arabic with its presentation forms) and every
# character of the game's own texts. Debian's fonttools does the cutting.
#   scripts/web-fonts.sh <out dir> <font file>...
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$1; shift
mkdir -p "$out"
text=$(mktemp)
trap 'rm -f "$text"' EXIT
# The game's texts: translations, scene files, tutorials, whatever holds a string.
dirs=()
for d in src assets po; do [ -d "$here/$d" ] && dirs+=("$here/$d"); done
find "${dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.txt' \
  -o -name '*.po' -o -name '*.scene' -o -name '*.json' \) -print0 | xargs -0 cat > "$text"
# Basic Latin and Latin-1, Latin Extended-A (French), Cyrillic, the Arabic language's letters,
# marks, digits and punctuation with the presentation forms FriBidi shapes them into
# (Presentation Forms-B; the letters of other languages in Arabic script and the ligatures of
# Forms-A are never drawn), punctuation, currency and a few symbols.
ranges="U+0020-007E,U+00A0-017F,U+0400-045F,U+0600-066F,U+FE70-FEFF,U+2000-206F,U+20A0-20BF,U+2190-2193,U+2212,U+2264-2265,U+FFFD"
for font in "$@"; do
  # No hints (the page's FreeType works without them) and no layout tables, which SDL_ttf
  # without HarfBuzz never reads.
  pyftsubset "$font" --unicodes="$ranges" --text-file="$text" --no-hinting --layout-features='' \
    --drop-tables+=GSUB,GPOS,GDEF \
    --output-file="$out/$(basename "$font")"
done
