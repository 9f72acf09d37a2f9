#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each one for
# SECONDS on a seed corpus of valid documents. Crash inputs are kept in
# build/fuzz/artifacts. Exits non-zero when any target found a fault.
# Targets: the library, atlas and font descriptions, pixel images, the save
# record (decode, encode, decode), picture headers and compressed textures.
set -euo pipefail
seconds="${1:?usage: scripts/fuzz.sh SECONDS}"
cd "$(dirname "$0")/.."
build=build/fuzz

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
CC=clang CXX=clang++ cmake -S . -B "$build" "${generator[@]}" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DEMBERKIN_FUZZ=ON -DEMBERKIN_TESTS=OFF -DEMBERKIN_BENCH=OFF >/dev/null
cmake --build "$build" --target emberkin_fuzz

corpus="$build/corpus"
artifacts="$build/artifacts"
mkdir -p "$artifacts"
seed() {  # seed TARGET NAME < content
  mkdir -p "$corpus/$1"
  cat >"$corpus/$1/$2"
}

seed LibraryDescriptionFuzz library.xml <<'XML'
<?xml version="1.0" encoding="utf-8"?>
<data>
  <directory scale="1" path="media/textures"/>
  <directory scale="2" path="media/textures"/>
  <image name="BgBlack" src="Black_Filter.jpg" type="image"/>
  <image name="ButtonAtlas" src="ButtonAtlas.png" xml="ButtonAtlas.xml" type="atlas"/>
  <image name="DockFont" src="Dock.png" xml="Dock.fnt" type="atlas"/>
  <image name="GamePlay03WheelLogCache" src="GamePlay03WheelLogCache.png" xml="GamePlay03WheelLogCache.xml" type="cache"/>
</data>
XML
seed LibraryDescriptionFuzz small.xml <<'XML'
<data><directory scale="2" path="hd"/><image name="A" src="a.atf" xml="a.xml" type="atlas"/></data>
XML

# The atlas target reads the picture size from its first four bytes (256 x 256).
{ printf '\000\001\000\001'; cat <<'XML'; } | seed AtlasDescriptionFuzz atlas.xml
<TextureAtlas imagePath="ButtonAtlas.png">
  <SubTexture name="Play_0001" x="0" y="0" width="64" height="32"/>
  <SubTexture name="Play_0002" x="64" y="0" width="64" height="32" frameX="0" frameY="0"/>
  <!-- a comment -->
  <SubTexture name="Back &amp; forth" x="0" y="32" width="256" height="224"/>
</TextureAtlas>
XML

seed BitmapFontDescriptionFuzz font.fnt <<'XML'
<?xml version="1.0"?>
<font>
  <info face="DragonFont" size="48" bold="0" italic="0" padding="0,0,0,0" spacing="1,1"/>
  <common lineHeight="56" base="44" scaleW="256" scaleH="256" pages="1" packed="0"/>
  <pages><page id="0" file="DragonFont.png"/></pages>
  <chars count="3">
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="12" page="0" chnl="15"/>
    <char id="65" x="0" y="0" width="30" height="40" xoffset="-1" yoffset="4" xadvance="28" page="0" chnl="15"/>
    <char id="86" x="31" y="0" width="30" height="40" xoffset="0" yoffset="4" xadvance="28" page="0" chnl="15"/>
  </chars>
  <kernings count="1"><kerning first="65" second="86" amount="-3"/></kernings>
</font>
XML

# A 2 x 2 picture drawn into a 4 x 4 black image moved by one pixel, painted red
# with the collision colour transform (floats are big-endian IEEE words).
{
  printf '\x02\x02'
  printf '\xff\xff\x00\x00\x00\x00\x00\x00\x80\x00\xff\x00\xff\x12\x34\x56'
  printf '\x04\x04\xff\x00\x00\x00'
  printf '\x3f\x80\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x3f\x80\x00\x00'
  printf '\x3f\x80\x00\x00\x00\x00\x00\x00'
  printf '\x3f\x80\x00\x00\x3f\x80\x00\x00\x3f\x80\x00\x00\x3f\x80\x00\x00'
  printf '\x43\x7f\x00\x00\xc3\x7f\x00\x00\xc3\x7f\x00\x00\x43\x7f\x00\x00'
  printf '\x01'
} | seed PixelImageFuzz collision.bin

seed StoreDecoderFuzz record.json <<'JSON'
{"myBestScores":[[1200,0,0],[0,0,0]],"myFlameReward":[[3,0,9],[9,9,9]],"myComicReaded":[1,0,0]}
JSON
seed StoreDecoderFuzz empty.json <<'JSON'
{}
JSON

# Picture headers: a PNG of 640 x 360 (signature and IHDR) and a JPEG of
# 320 x 200 (JFIF segment, then its frame header).
printf '\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x02\x80\x00\x00\x01\x68\x08\x06\x00\x00\x00' \
  | seed ImageHeaderFuzz header.png
printf '\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xc0\x00\x11\x08\x00\xc8\x01\x40\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01' \
  | seed ImageHeaderFuzz header.jpg

# A compressed texture of 2 x 1 pixels: red, then half-transparent blue.
printf 'EKTX\x02\x00\x00\x00\x01\x00\x00\x00\xff\x00\x00\xff\x00\x00\xff\x80' \
  | seed CompressedTextureFuzz texture.ektx

failed=()
while read -r name exe; do
  [ -n "$name" ] || continue
  mkdir -p "$corpus/$name"
  echo "== $name ($seconds s)"
  if ! "$exe" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$artifacts/$name-" "$corpus/$name" 2>"$build/$name.log"; then
    failed+=("$name")
    tail -n 40 "$build/$name.log"
  else
    grep -E '^stat::number_of_executed_units' "$build/$name.log" || true
  fi
done <"$build/fuzz-targets.txt"

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzz targets with faults: ${failed[*]} (inputs in $artifacts)"
  exit 1
fi
echo "All fuzz targets ran for $seconds s without a fault."
