#!/usr/bin/env bash
# Renders the pictures from their SVG sources (needs ImageMagick and, for
# its SVG reader, librsvg2-bin). The PNGs are kept in the repository, so
# building does not need this.
set -euo pipefail
cd "$(dirname "$0")"
# Rendered straight at the target size (96 dots per inch is the SVG's own
# size): scaling a larger rendering down darkens the transparent edges.
render() { convert -background none -density "$2" "$1" "PNG32:$3"; }
render quorvel.svg 48 quorvel-16.png
render quorvel.svg 96 quorvel-32.png
render quorvel.svg 144 quorvel-48.png
# For software centres and app grids, which ask for 64 pixels at least.
render quorvel.svg 768 quorvel-256.png
render about.svg 96 about-16.png
render about.svg 192 about-32.png
render about.svg 288 about-48.png
render savestate.svg 96 savestate-32.png
convert quorvel-16.png quorvel-32.png quorvel-48.png quorvel.ico
convert about-16.png about-32.png about-48.png about.ico
convert savestate-32.png savestate.ico
