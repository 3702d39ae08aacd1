#!/usr/bin/env bash
# check-packages.sh USED_FILES BUILD_FOLDER
#
# Fails when something the build, the tests, the demo or the tools use comes
# from a Debian package that the lists of scripts/packages.sh do not bring in,
# so that a fresh Debian 12 machine, which installs only those lists, cannot
# miss it. Checked are
#   - every file of USED_FILES (one path a line; written by the build from
#     what CMake found and what cmake/KavexDependencies.cmake declares), and
#   - every shared library that a program of BUILD_FOLDER loads.
# A package counts as brought in when a list names it, when a package brought
# in depends on it, or when Debian installs it on every machine (Essential or
# Priority required).
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 USED_FILES BUILD_FOLDER" >&2; exit 2; }
used_files=$1
build_folder=$2
. "$(dirname "$0")/packages.sh"

named=()
for list in $(compgen -A variable | grep -E '^KAVEX_[A-Z_]*PACKAGES$'); do
    declare -n packages=$list
    named+=("${packages[@]}")
    unset -n packages
done

# Every installed package with what it provides and depends on; the closure
# of the named ones over installed dependencies (all installed alternatives
# of an "a | b", every installed provider of a virtual name).
brought_in=$(dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Essential}\t${Priority}\t${Provides}\t${Pre-Depends}, ${Depends}\n' |
    awk -F'\t' -v named="${named[*]}" '
        function names(field, out,    count, parts, i, name) {
            count = split(field, parts, /[,|]/)
            for (i = 1; i <= count; i++) {
                name = parts[i]
                sub(/\(.*/, "", name); gsub(/[ \t]/, "", name); sub(/:.*/, "", name)
                if (name != "") out[name] = 1
            }
        }
        $1 ~ /^ii/ {
            installed[$2] = 1
            depends[$2] = $6
            if ($3 == "yes" || $4 == "required") seed[$2] = 1
            delete provided; names($5, provided)
            for (p in provided) providers[p] = providers[p] " " $2
        }
        END {
            split(named, list, " ")
            for (i in list) seed[list[i]] = 1
            count = 0
            for (p in seed) queue[++count] = p
            for (head = 1; head <= count; head++) {
                p = queue[head]
                if (p in done) continue
                done[p] = 1
                delete wanted; names(depends[p], wanted)
                for (w in wanted) {
                    if (w in installed && !(w in done)) queue[++count] = w
                    split(providers[w], by, " ")
                    for (j in by) if (!(by[j] in done)) queue[++count] = by[j]
                }
            }
            for (p in done) if (p in installed) print p
        }')

# The files to check: the declared ones and the libraries of every program built.
files=()
while IFS= read -r line; do
    [ -n "$line" ] && files+=("$line")
done <"$used_files"
while IFS= read -r -d '' program; do
    [ "$(head -c 4 "$program" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    while IFS= read -r library; do
        files+=("$library")
    done < <(ldd "$program" 2>/dev/null | awk '/=> \// { print $3 } /^\t\// { print $1 }')
done < <(find "$build_folder" -path '*/CMakeFiles' -prune -o -type f -perm -u+x -print0)
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u)

# A file may be known to dpkg under another name: its link target, or its
# place before /usr was merged (/bin/ip for /usr/bin/ip).
forms_of() {
    local path form
    for path in "$1" "$(readlink -f "$1")"; do
        for form in "$path" "${path#/usr}" "/usr$path"; do
            [[ $form == /* ]] && printf '%s\n' "$form"
        done
    done | sort -u
}

declare -A forms owners
all_forms=()
for file in "${files[@]}"; do
    forms[$file]=$(forms_of "$file")
    mapfile -t -O "${#all_forms[@]}" all_forms <<<"${forms[$file]}"
done
while IFS= read -r line; do
    case $line in diversion\ by*) continue ;; esac
    path=${line#*: }
    packages=${line%%: /*}
    owners[$path]="${owners[$path]:-} ${packages//,/ }"
done < <(printf '%s\n' "${all_forms[@]}" | sort -u | xargs -d '\n' dpkg-query -S 2>/dev/null || true)

failures=0
for file in "${files[@]}"; do
    packages=
    while IFS= read -r form; do
        packages+=" ${owners[$form]:-}"
    done <<<"${forms[$file]}"
    read -r -a packages <<<"$packages"
    if [ ${#packages[@]} -eq 0 ]; then
        echo "$file: no Debian package has it (installed by hand?); use one from a package instead" >&2
        failures=$((failures + 1))
        continue
    fi
    covered=
    for package in "${packages[@]}"; do
        grep -qxF "${package%%:*}" <<<"$brought_in" && covered=yes
    done
    if [ -z "$covered" ]; then
        echo "$file: comes from the package ${packages[0]%%:*}, which scripts/packages.sh does not install: add it to a list there" >&2
        failures=$((failures + 1))
    fi
done

echo "checked ${#files[@]} files against the packages of scripts/packages.sh: $failures not brought in"
[ "$failures" -eq 0 ]
