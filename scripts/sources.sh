#!/usr/bin/env bash
# Fetches Debian source packages into the build cache and unpacks them, once:
#   scripts/sources.sh PACKAGE/SUITE...      e.g. recastnavigation/sid
# Sources come through the machine's own apt configuration: a deb-src list made
# from the archive URIs already configured, used from a temporary folder that
# is removed afterwards; nothing of the system's apt setup changes. Recast/Detour
# 1.6.0 comes from the development suite: the stable one's is not on the mirrors.
set -euo pipefail

CACHE="${ROTORTREAD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rotortread-web}"
SRC="$CACHE/src"
mkdir -p "$SRC"

have() { ls "$SRC/$1"_*.orig.tar.* >/dev/null 2>&1; }

wanted=()
for spec in "$@"; do
  have "${spec%%/*}" || wanted+=("$spec")
done

if [ ${#wanted[@]} -gt 0 ]; then
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
  uris="$(grep -h -E '^\s*URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | sed 's/^\s*URIs:\s*//' |
    tr ' ' '\n' | grep -v -- '-security' | grep -E '/debian/?$' | sort -u | tr '\n' ' ' || true)"
  if [ -z "$uris" ] && [ -f /etc/apt/sources.list ]; then
    uris="$(awk '$1=="deb" && $2 !~ /security/ {print $2}' /etc/apt/sources.list | sort -u | tr '\n' ' ')"
  fi
  if [ -z "$uris" ]; then
    echo "sources: no Debian archive URI in the apt configuration" >&2
    exit 1
  fi
  mkdir -p "$tmp/lists/partial" "$tmp/parts"
  cat >"$tmp/parts/src.sources" <<EOT
Types: deb-src
URIs: $uris
Suites: bookworm sid
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOT
  apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$tmp/parts"
    -o "Dir::State::Lists=$tmp/lists" -q)
  [ "$(id -u)" -eq 0 ] && apt_opts+=(-o "APT::Sandbox::User=root")
  apt-get "${apt_opts[@]}" update >/dev/null
  for spec in "${wanted[@]}"; do
    # Some packages' tarballs are on the mirrors without their .dsc: the
    # upstream tarball is what is built, so that is enough.
    (cd "$SRC" && apt-get "${apt_opts[@]}" source --download-only "$spec" >/dev/null 2>&1) || true
    if ! have "${spec%%/*}"; then
      echo "sources: cannot fetch the source package $spec" >&2
      exit 1
    fi
  done
fi

# Unpacked with Debian's patches where the .dsc came too, as released otherwise.
for spec in "$@"; do
  name="${spec%%/*}"
  dir="$SRC/$name"
  [ -d "$dir" ] && continue
  rm -rf "$dir.part"
  dsc="$(ls "$SRC/$name"_*.dsc 2>/dev/null | head -1 || true)"
  if [ -n "$dsc" ]; then
    dpkg-source --no-check -x "$dsc" "$dir.part" >/dev/null
  else
    mkdir -p "$dir.part"
    tar -xf "$(ls "$SRC/$name"_*.orig.tar.* | head -1)" -C "$dir.part" --strip-components=1
  fi
  mv "$dir.part" "$dir"
done
