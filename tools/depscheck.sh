#!/usr/bin/env bash
# Checks that the dependency list names every Debian package the configure step reads from:
# each CMake file Ninja lists as a re-run dependency of build.ninja must belong to a package of
# the list or to one those pull in through Depends/Pre-Depends. Run after the configure step.
#   tools/depscheck.sh [BUILD_DIR] [LIST]      (defaults: build, tools/deps.list)
# Exit 0: complete; 1: packages missing from the list (named on stderr); 2: cannot check.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
LIST="${2:-$ROOT/tools/deps.list}"
NINJA="$BUILD/build.ninja"
[ -r "$NINJA" ] || { echo "Abhängigkeitsprüfung: $NINJA fehlt (erst konfigurieren)." >&2; exit 2; }
[ -r "$LIST" ] || { echo "Abhängigkeitsprüfung: die Paketliste $LIST fehlt." >&2; exit 2; }
command -v dpkg-query >/dev/null || { echo "Abhängigkeitsprüfung: dpkg fehlt, kein Debian-System." >&2; exit 2; }

CACHE="$BUILD/depscheck"
mkdir -p "$CACHE"
# What the installed packages are; any install or removal changes it.
DPKG_STAMP=$(stat -c '%Y.%s' /var/lib/dpkg/status)

# 1. The files outside the source and build trees that the configure step read.
FILES="$CACHE/files"
awk '/^build build\.ninja: RERUN_CMAKE/ { on = 1 }
     on { line = line $0; if ($0 !~ /\$$/) exit; sub(/\$$/, "", line) }
     END { print line }' "$NINJA" |
  sed -e 's/^.*RERUN_CMAKE[^|]*|//' | tr ' ' '\n' | grep '^/' |
  grep -v -e "^$ROOT/" -e "^$BUILD/" | sort -u >"$FILES"
[ -s "$FILES" ] || { echo "Abhängigkeitsprüfung: keine CMake-Dateien in $NINJA gefunden." >&2; exit 2; }

# 2. Which package each file comes from: one dpkg -S for all, kept while files and packages stay.
OWNERS="$CACHE/owners"
key="$DPKG_STAMP $(md5sum <"$FILES" | cut -d' ' -f1)"
if [ ! -s "$OWNERS" ] || [ "$(head -n 1 "$OWNERS")" != "$key" ]; then
  {
    echo "$key"
    # "pkg1:arch, pkg2: /path"; a file of no package gets the owner "-".
    xargs -a "$FILES" -d '\n' dpkg -S 2>/dev/null | grep -v '^diversion ' |
      sed -e 's/^\(.*\): \(\/.*\)$/\2\t\1/' -e 's/:[a-z0-9]*\(,\|$\)/\1/g' -e 's/, /,/g' || true
  } >"$OWNERS.new"
  mv "$OWNERS.new" "$OWNERS"
fi

# 3. The listed packages and everything they pull in (Depends, Pre-Depends; an alternative or a
#    virtual package counts through the installed package that satisfies it).
CLOSURE="$CACHE/closure.$(md5sum <"$LIST" | cut -d' ' -f1)"
if [ ! -s "$CLOSURE" ] || [ "$(head -n 1 "$CLOSURE")" != "$DPKG_STAMP" ]; then
  {
    echo "$DPKG_STAMP"
    dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Pre-Depends}, ${Depends}\t${Provides}\n' |
      awk -F'\t' -v list="$LIST" '
        function bare(s) { gsub(/\(.*\)|:[a-z0-9]+|[ \t]/, "", s); return s }
        BEGIN {
          while ((getline l < list) > 0) { sub(/#.*/, "", l); gsub(/[ \t]/, "", l); if (l != "") want[l] = 1 }
        }
        $1 ~ /^ii/ {
          pkg = $2; installed[pkg] = 1; deps[pkg] = $3
          n = split($4, pv, ","); for (i = 1; i <= n; i++) if (bare(pv[i]) != "") provider[bare(pv[i])] = provider[bare(pv[i])] " " pkg
        }
        function satisfy(name,   k, m, ps) {
          if (name in installed) return name
          m = split(provider[name], ps, " "); for (k = 1; k <= m; k++) if (ps[k] != "") return ps[k]
          return ""
        }
        function add(p,   n, i, alts, a, j, got) {
          if (p == "" || (p in seen)) return
          seen[p] = 1
          n = split(deps[p], alts, ",")
          for (i = 1; i <= n; i++) {
            got = ""
            m = split(alts[i], a, "|")
            for (j = 1; j <= m && got == ""; j++) got = satisfy(bare(a[j]))
            add(got)
          }
        }
        END { for (w in want) add(satisfy(w)); for (p in seen) print p }' | sort
  } >"$CLOSURE.new"
  mv "$CLOSURE.new" "$CLOSURE"
fi

# 4. Files whose package is neither listed nor pulled in.
missing=$(awk -F'\t' 'NR == FNR { if (FNR > 1) have[$1] = 1; next }
  FNR == 1 { next }
  { owned[$1] = 1; ok = 0; n = split($2, ps, ","); for (i = 1; i <= n; i++) if (ps[i] in have) ok = 1
    if (!ok) for (i = 1; i <= n; i++) print ps[i] "\t" $1 }
  END { while ((getline f < files) > 0) if (!(f in owned)) print "-\t" f }' \
  files="$FILES" "$CLOSURE" "$OWNERS" | sort -u)
[ -z "$missing" ] && exit 0

{
  echo "Abhängigkeitsprüfung: $(basename "$LIST") nennt nicht alle Pakete, die der Build braucht."
  pkgs=$(cut -f1 <<<"$missing" | grep -v '^-$' | sort -u | tr '\n' ' ')
  [ -n "$pkgs" ] && echo "Fehlende Pakete (in $LIST eintragen): $pkgs"
  while IFS=$'\t' read -r p f; do
    if [ "$p" = "-" ]; then echo "  $f gehört zu keinem Debian-Paket"; else echo "  $p liefert $f"; fi
  done <<<"$missing" | head -n 40
} >&2
exit 1
