#!/usr/bin/env bash
# install_tree_test.sh BUILD_DIR SOURCE_DIR "PROGRAMS..."
# Installs the build into a temporary prefix and checks that it holds what a
# user's machine needs: every program (runnable from there), every shipped
# data file as in assets/, the three desktop entries with their icons, the
# AppStream metainfo, a man page for every program in English and Japanese
# (compressed, formatting without a warning; those of `ruvo` covering what
# `ruvo --help` lists), the copyright and changelog, and the five documents in
# share/ruvo/docs.
set -uo pipefail
build="$1" source="$2" programs=($3)
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/usr"
failed=0 passed=0
check() { # check DESCRIPTION COMMAND...
    local what="$1"; shift
    if "$@" >"$tmp/out" 2>&1; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $what"
        sed 's/^/    /' "$tmp/out"
    fi
}

if ! cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
    echo "FAIL: cmake --install"; cat "$tmp/install.log"; exit 1
fi
share="$prefix/share"

for p in "${programs[@]}"; do
    check "program $p in bin" test -x "$prefix/bin/$p"
    # An installed program must not look into the build tree for its libraries.
    check "$p has no run path into the build tree" \
        bash -c "! readelf -d '$prefix/bin/$p' | grep -E 'R(UN)?PATH' | grep -F '$build'"
done
check "installed ruvo runs" "$prefix/bin/ruvo" jet

for f in "$source"/assets/*; do
    [ -f "$f" ] || continue
    check "data file $(basename "$f")" cmp "$f" "$share/ruvo/$(basename "$f")"
done
for d in manual/ruvosat.pdf R_range.pdf orbit2.pdf orbit.pdf rocket.pdf guide.pdf; do
    check "document $d" bash -c "head -c 5 '$share/ruvo/docs/$d' | grep -q '%PDF-'"
done
# Nothing but the data files and the documents' folder.
for f in "$share"/ruvo/*; do
    n="$(basename "$f")"
    [ "$n" = docs ] && continue
    check "share/ruvo/$n comes from assets/" test -f "$source/assets/$n"
done

for app in ruvo_sat vexaro ruvo_obt; do
    entry="$share/applications/$app.desktop"
    check "desktop entry $app" test -f "$entry"
    check "desktop-file-validate $app" desktop-file-validate "$entry"
    exec_prog="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
    icon="$(sed -n 's/^Icon=//p' "$entry")"
    check "$app starts an installed program ($exec_prog)" test -x "$prefix/bin/$exec_prog"
    check "$app's icon $icon" test -s "$share/icons/hicolor/scalable/apps/$icon.svg"
    check "$app has Japanese and English texts" \
        bash -c "grep -q '^Name=' '$entry' && grep -q '^Name\[ja\]=' '$entry' &&
                 grep -q '^Comment=' '$entry' && grep -q '^Comment\[ja\]=' '$entry'"
done
for svg in "$share"/icons/hicolor/scalable/apps/*.svg; do
    check "icon $(basename "$svg") is well-formed SVG" \
        bash -c "head -c 400 '$svg' | grep -q '<svg' && tail -c 20 '$svg' | grep -q '</svg>'"
done

shopt -s nullglob
metainfo=("$share"/metainfo/*.metainfo.xml)
check "AppStream metainfo present" test ${#metainfo[@]} -ge 1
for m in "${metainfo[@]}"; do
    check "appstreamcli validate $(basename "$m")" appstreamcli validate --no-net "$m"
    for id in $(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$m"); do
        check "metainfo launches an installed entry ($id)" test -f "$share/applications/$id"
    done
done

# gzip -9n: no file name and no time in the header (bytes 3 and 4-7), so
# that a rebuild gives the same package.
plain_gzip() { # plain_gzip FILE
    gzip -t "$1" && [ "$(od -An -tx1 -j3 -N5 "$1" | tr -d ' \n')" = 0000000000 ]
}
for p in "${programs[@]}"; do
    for page in "$share/man/man1/$p.1.gz" "$share/man/ja/man1/$p.1.gz"; do
        check "man page ${page#$share/man/}" test -s "$page"
        check "${page#$share/man/} compressed without name or time" plain_gzip "$page"
        check "${page#$share/man/} formats without a warning" \
            bash -c "out=\$(MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z '$page' 2>&1 >/dev/null); echo \"\$out\"; [ -z \"\$out\" ]"
    done
done
# Every command and option that `ruvo --help` lists is in both man pages.
for man in "$share/man/man1/ruvo.1.gz" "$share/man/ja/man1/ruvo.1.gz"; do
    text="$tmp/$(basename "$(dirname "$(dirname "$man")")")-ruvo.1"
    zcat "$man" >"$text" 2>/dev/null
    words="$("$prefix/bin/ruvo" --help | grep -oE -- '--[a-z-]+|^ +ruvo [a-z]+' | sed 's/^ *ruvo //' | sort -u)"
    for w in $words; do
        check "${man#$share/man/} mentions $w" grep -qF -- "$(printf '%s' "$w" | sed 's/-/\\-/g')" "$text"
    done
    # Each subcommand's own options as well.
    for c in $("$prefix/bin/ruvo" --help | sed -n 's/^ *ruvo \([a-z]\+\).*/\1/p' | sort -u); do
        for w in $("$prefix/bin/ruvo" "$c" --help | grep -oE -- '--[a-z-]+' | sort -u); do
            check "${man#$share/man/} mentions $c $w" grep -qF -- "$(printf '%s' "$w" | sed 's/-/\\-/g')" "$text"
        done
    done
done

doc="$share/doc/ruvo"
check "copyright file" grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright"
check "changelog compressed without name or time" plain_gzip "$doc/changelog.gz"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
check "changelog's first entry is version $version" \
    bash -c "zcat '$doc/changelog.gz' | head -1 | grep -qF 'ruvo ($version)'"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
