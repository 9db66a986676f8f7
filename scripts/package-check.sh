#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from a built tree, installs it on this machine with
# apt-get, checks the installed programs and files, and removes it again, also
# when a check fails or the run is interrupted, so the machine is left as it
# was. Needs root (or sudo) for apt-get and dpkg.
# Usage: package-check.sh [BUILD-FOLDER]   (default: build)
set -euo pipefail
build=$(realpath "${1:-$(dirname "$0")/../build}")
cd "$(dirname "$0")/.."
[ -x "$build/tools/tavolix-batch" ] || { echo "package-check: no built tree in $build" >&2; exit 1; }
package=tavolix

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
installed() {
    dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qv '^not-installed$'
}

# One check at a time on this machine: another one would install and remove
# the same package under this one's feet.
exec 9>/tmp/tavolix-package-check.lock
flock 9

if installed; then
    echo "package-check: $package is already installed here; this check installs and removes it, so remove it first (apt-get remove $package)" >&2
    exit 1
fi

work=$(mktemp -d)
# apt reads the package as its own unprivileged user.
chmod 755 "$work"
remove() {
    if installed; then
        echo "package-check: removing $package"
        "${sudo_cmd[@]}" dpkg --purge "$package" >"$work/remove.log" 2>&1 || cat "$work/remove.log" >&2
        if installed; then
            echo "package-check: FAILED to remove $package: run dpkg --purge $package" >&2
        fi
    fi
    rm -rf "$work"
}
trap remove EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    exit 1
}
deb=$(find "$work" -maxdepth 1 -name "${package}_*.deb")
[ -n "$deb" ] || { echo "package-check: cpack made no .deb" >&2; exit 1; }
echo "package-check: built $(basename "$deb")"
dpkg-deb -f "$deb" Depends Maintainer Description | sed 's/^/  /'

apt=(apt-get -y -q --no-install-recommends -o DPkg::Lock::Timeout=300)
# Everything it needs must be here already: the check installs nothing else.
others=$("${apt[@]}" -s install "$deb" | awk '/^Inst / && $2 != "'"$package"'" { print $2 }')
if [ -n "$others" ]; then
    echo "package-check: installing the package would also install: $others" >&2
    echo "package-check: install those first (bash scripts/install-deps.sh) so that removing it leaves the machine as it was" >&2
    exit 1
fi
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" "${apt[@]}" install "$deb" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    exit 1
}
echo "package-check: installed; its files:"
files=$(dpkg -L "$package" | while read -r f; do if [ -f "$f" ] || [ -L "$f" ]; then echo "$f"; fi; done)
echo "$files" | sed 's/^/  /'
[ "$(command -v tavolix-batch)" = /usr/bin/tavolix-batch ] || {
    echo "package-check: tavolix-batch on the PATH is $(command -v tavolix-batch || echo missing), not /usr/bin/tavolix-batch" >&2
    exit 1
}
echo "$files" | bash tests/packaging/check-install.sh /usr "$build/tools/tavolix-batch"

remove
if installed || [ -e /usr/bin/tavolix ] || [ -e /usr/bin/tavolix-batch ]; then
    echo "package-check: FAILED: $package is still there after its removal" >&2
    exit 1
fi
trap - EXIT
echo "package-check: removed again; all checks passed"
