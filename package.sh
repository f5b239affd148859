#!/usr/bin/env bash
# Builds Kavendro in Release and makes the Debian package from its installation; checks it with
# desktop-file-validate, appstreamcli and lintian. The last line is the package's path.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
. tools/buildenv.sh
B=build-package
# Debian's build flags (hardening: fortified functions, stack protector, relro, bindnow).
eval "$(dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS"
cmake -S . -B "$B" -G Ninja $CCACHE_LAUNCHER -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
tools/depscheck.sh "$B"
cmake --build "$B" --parallel

VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$B/CMakeCache.txt")-1
ARCH=$(dpkg --print-architecture)
WORK="$B/deb"
ROOT="$WORK/kavendro"
rm -rf "$WORK"
DESTDIR="$PWD/$ROOT" cmake --install "$B" --prefix /usr --strip >/dev/null

# Documentation Debian asks for.
DOC="$ROOT/usr/share/doc/kavendro"
mkdir -p "$DOC"
cp packaging/copyright "$DOC/copyright"
gzip -9nc packaging/changelog >"$DOC/changelog.Debian.gz"

# Depends from the libraries the programs link, plus the plug-ins Qt loads at run time.
mkdir -p "$WORK/debian"
printf 'Source: kavendro\n\nPackage: kavendro\nArchitecture: any\n' >"$WORK/debian/control"
SHLIBS=$(cd "$WORK" && dpkg-shlibdeps -O -ekavendro/usr/bin/kavendro -ekavendro/usr/bin/kavendro-db 2>/dev/null |
         sed -n 's/^shlibs:Depends=//p')
DEPENDS="$SHLIBS, libqt6sql6-sqlite, libqt6sql6-psql, qt6-qpa-plugins"

find "$ROOT" -type d -exec chmod 0755 {} +
find "$ROOT" -type f -exec chmod 0644 {} +
chmod 0755 "$ROOT"/usr/bin/*
mkdir -p "$ROOT/DEBIAN"
(cd "$ROOT" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$ROOT/DEBIAN/md5sums"
chmod 0644 "$ROOT/DEBIAN/md5sums"
cat >"$ROOT/DEBIAN/control" <<CONTROL
Package: kavendro
Version: $VERSION
Architecture: $ARCH
Maintainer: Kavendro <kavendro@example.org>
Installed-Size: $(du -sk --exclude=DEBIAN "$ROOT" | cut -f1)
Depends: $DEPENDS
Recommends: qt6-translations-l10n
Suggests: postgresql-client, sqlite3
Section: misc
Priority: optional
Description: absence planner for departments and groups
 Kavendro records for every employee and day why he or she is absent
 (holiday, illness, training or any reason the users define, each with its
 colour), with approval, note and substitute, plus public holidays and yearly
 entitlements. Day, week and month planners, per-employee plans, a printed
 month report, spreadsheet export and a six-month wall calendar.
 .
 Several workstations share one database: an SQLite file or a PostgreSQL
 server. The program's texts are German.
CONTROL
chmod 0644 "$ROOT/DEBIAN/control"

DEB="$PWD/$B/kavendro_${VERSION}_${ARCH}.deb"
fakeroot dpkg-deb --build -Zxz "$ROOT" "$DEB" >/dev/null

desktop-file-validate "$ROOT/usr/share/applications/org.kavendro.Kavendro.desktop"
appstreamcli validate --no-net --pedantic "$ROOT/usr/share/metainfo/org.kavendro.Kavendro.metainfo.xml" || true
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/org.kavendro.Kavendro.metainfo.xml" >/dev/null
lintian --info "$DEB"   # fails on errors; warnings are shown
echo "$DEB"
