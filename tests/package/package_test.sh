#!/usr/bin/env bash
# Checks the game's .deb: package_test.sh contents|starts DEB DESKTOP_ID WORK_DIR
#   contents  the files a desktop looks for, the control fields, the declared dependencies,
#             and the .desktop entry and AppStream metadata as Debian's validators see them
#   starts    the package unpacked into a staging root; the installed game runs headless and
#             draws a screenshot in a window, with nothing of the build's environment
set -uo pipefail
mode=$1 deb=$2 id=$3 work=$4

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
need() {
  command -v "$1" >/dev/null || { echo "FAIL: $1 is missing (install $2; ./test does)" >&2; exit 1; }
}
[ -f "$deb" ] || { echo "FAIL: no package at $deb (cpack --preset release makes it)" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
root=$work/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x cannot unpack $deb" >&2; exit 1; }

# The size a PNG's header gives, as WIDTHxHEIGHT.
png_size() {
  local b
  read -ra b < <(od -An -tu1 -j16 -N8 "$1")
  [ ${#b[@]} -eq 8 ] || return 1
  echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}

check_contents() {
  need desktop-file-validate desktop-file-utils
  need appstreamcli appstream
  local listing
  listing=$(dpkg-deb -c "$deb" | awk '{print $NF}')
  local desktop=usr/share/applications/$id.desktop
  local metainfo=usr/share/metainfo/$id.metainfo.xml
  local wanted=(usr/bin/skyraid "$desktop" "$metainfo")
  local size
  for size in 64 128 256; do wanted+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png"); done
  local file
  for file in "${wanted[@]}"; do
    grep -qx "\./$file" <<<"$listing" || fail "the package has no /$file"
  done
  [ -x "$root/usr/bin/skyraid" ] || fail "/usr/bin/skyraid is not executable"
  for size in 64 128 256; do
    file=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$file" ] && [ "$(png_size "$file")" != "${size}x${size}" ] &&
      fail "the ${size}x${size} icon is no PNG of that size (header says $(png_size "$file"))"
  done

  local field value
  for field in Package:skyraid Section:games Architecture:"$(dpkg --print-architecture)"; do
    value=$(dpkg-deb -f "$deb" "${field%%:*}")
    [ "$value" = "${field#*:}" ] || fail "${field%%:*} is \"$value\", not \"${field#*:}\""
  done
  for field in Version Maintainer Description; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the package has no $field"
  done

  # Every library the program opens, and the font its texts need, are declared; a sanitizer
  # build or a -dev package would be a wrong dependency. apt takes the package as it stands on
  # this machine, with nothing more to install, so the installed game below runs on exactly them.
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  local names=()
  local entry
  while read -r entry; do
    [ -n "$entry" ] && names+=("${entry%% *}")
  done < <(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//')
  local pattern
  for pattern in 'libsdl2-2\.0-0' 'libsdl2-ttf-2\.0-0' 'libfontconfig1' 'libfmt[0-9]+' \
                 'fonts-wqy-microhei' 'libgl1' 'libegl1'; do
    printf '%s\n' "${names[@]}" | grep -Eqx "$pattern" || fail "Depends lacks $pattern"
  done
  local name
  for name in "${names[@]}"; do
    case $name in
      libasan* | libubsan* | *-dev) fail "Depends has $name, which a release build does not need" ;;
    esac
  done
  local simulated
  if simulated=$(apt-get install --simulate --no-install-recommends "$deb" 2>&1); then
    grep '^Inst ' <<<"$simulated" | grep -v '^Inst skyraid ' && fail "installing the package here would also install the above"
  else
    fail "apt-get will not install the package: $simulated"
  fi

  if [ -f "$root/$desktop" ]; then
    desktop-file-validate "$root/$desktop" || fail "desktop-file-validate rejects /$desktop"
    grep -qx "Icon=$id" "$root/$desktop" || fail "the .desktop entry does not name the icon $id"
    local exec
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root/$desktop")
    [ -x "$root/usr/bin/$exec" ] || fail "the .desktop entry runs \"$exec\", which the package does not install"
  fi
  if [ -f "$root/$metainfo" ]; then
    appstreamcli validate --no-net "$root/$metainfo" || fail "appstreamcli rejects /$metainfo"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/$metainfo" ||
      fail "the metadata does not launch $id.desktop"
  fi
}

check_starts() {
  need xvfb-run xvfb
  local game=$root/usr/bin/skyraid
  # A player's environment: none of the build's variables, a home of its own, and of the fonts
  # only those of the font package the game depends on.
  mkdir -p "$work/home"
  {
    echo '<?xml version="1.0"?><fontconfig>'
    dpkg -L fonts-wqy-microhei | grep -E '\.tt[cf]$' | xargs -r dirname | sort -u | sed 's|.*|<dir>&</dir>|'
    echo "<cachedir>$work/fontconfig</cachedir></fontconfig>"
  } >"$work/fonts.conf"
  local clean=(env -i "PATH=/usr/bin:/bin" "HOME=$work/home" "FONTCONFIG_FILE=$work/fonts.conf")
  "${clean[@]}" "$game" --headless --seconds 2 --report "$work/report.json" 2>"$work/headless.log" ||
    fail "the installed game fails headless (log: $work/headless.log)"
  [ -s "$work/report.json" ] || fail "the headless run wrote no report"
  "${clean[@]}" xvfb-run -a -s '-screen 0 720x1280x24' "$game" --screenshot 20 "$work/shot.png" \
    2>"$work/window.log" || fail "the installed game fails in a window (log: $work/window.log)"
  # The first window takes 9:16 of 90 % of the display's height: 648x1152 on this 720x1280 screen.
  [ "$(png_size "$work/shot.png" 2>/dev/null)" = "648x1152" ] || fail "the window drew no 648x1152 screenshot"
  grep -E '^\[(error|warning)\]' "$work/window.log" && fail "the window logged the errors or warnings above"
}

case $mode in
  contents) check_contents ;;
  starts) check_starts ;;
  *) echo "usage: package_test.sh contents|starts DEB DESKTOP_ID WORK_DIR" >&2; exit 2 ;;
esac
[ "$failures" -eq 0 ] && echo "OK"
[ "$failures" -eq 0 ]
