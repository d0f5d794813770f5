#!/usr/bin/env bash
# Checks Vantor the way a user gets it, from the Release build in build/
# (scripts/build.sh first; VANTOR_BUILD_DIR names another build folder):
#   1. `cmake --install` into a temporary DESTDIR: the program's hardening,
#      the desktop entry, the icons, the AppStream metainfo, the manual page,
#      the copyright file;
#   2. the Debian package, its relations to other packages, and lintian on it
#      (an error fails; warnings show);
#   3. an older package installed first, then this one over it: the upgrade;
#   4. the installed tree checked again, /usr/bin/vantor --version, and a start
#      from the installed desktop entry's Exec line on Xvfb, ended through
#      File > Exit;
#   5. removal, after which nothing of the package is left under /usr.
# Steps 3-5 install and remove the package: run as root (CI does), on a
# machine where no vantor package is installed. Each failure names its check
# and ends the script with status 1.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VANTOR_BUILD_DIR:-$top/build}
work=$(mktemp -d)
installed_here=no

fail() {
  echo "check-install: FAILED: $*" >&2
  exit 1
}

cleanup() {
  if [[ $installed_here == yes ]] && dpkg-query -W vantor >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=300 vantor >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

[[ -f $build/CPackConfig.cmake ]] || fail "no configured build in $build (run scripts/build.sh)"
if dpkg-query -W -f='${db:Status-Status}' vantor 2>/dev/null | grep -qx installed; then
  fail "a vantor package is installed already; remove it first"
fi

echo "== 1. Install into a temporary DESTDIR"
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null ||
  fail "cmake --install into DESTDIR"
desktop_files=("$work"/root/usr/share/applications/*.desktop)
((${#desktop_files[@]} == 1)) && [[ -f ${desktop_files[0]} ]] ||
  fail "the install holds not exactly one desktop entry: ${desktop_files[*]}"
app_id=$(basename "${desktop_files[0]}" .desktop)
python3 "$top/tests/install/check_tree.py" "$work/root" /usr "$app_id" ||
  fail "the installed tree in DESTDIR (see the FAILED lines above)"

echo "== 2. Build the Debian package and run lintian"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/new" >/dev/null ||
  fail "cpack -G DEB"
debs=("$work"/new/vantor_*.deb)
((${#debs[@]} == 1)) && [[ -f ${debs[0]} ]] || fail "cpack wrote no single vantor_*.deb"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
echo "$(basename "$deb"): version $version"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
# Native Wayland, where a desktop runs without an X display.
[[ ,$recommends, =~ ,\ *qt6-wayland\ *, ]] || fail "the package does not recommend qt6-wayland"
lintian --fail-on error --info "$deb" || fail "lintian reported errors in $(basename "$deb")"

# The package's paths, and which of its directories the system lacks before it.
mapfile -t package_paths < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^/\?$')
new_dirs=()
for path in "${package_paths[@]}"; do
  [[ -e $path ]] || new_dirs+=("$path")
done

echo "== 3. Install an older package, then upgrade to this one"
old_version="$version~older"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/old" \
  -D CPACK_PACKAGE_VERSION="$old_version" >/dev/null || fail "cpack of the older package"
old_deb=$(echo "$work"/old/vantor_*.deb)
[[ $(dpkg-deb -f "$old_deb" Version) == "$old_version" ]] ||
  fail "the older package is versioned $(dpkg-deb -f "$old_deb" Version), not $old_version"
dpkg --compare-versions "$old_version" lt "$version" || fail "$old_version is not older than $version"
export DEBIAN_FRONTEND=noninteractive
installed_here=yes
apt-get install -y -q -o DPkg::Lock::Timeout=300 "$old_deb" >/dev/null || fail "apt-get install of the older package"
apt-get install -y -q -o DPkg::Lock::Timeout=300 "$deb" >/dev/null || fail "apt-get install of $(basename "$deb") over $old_version"
[[ $(dpkg-query -W -f='${Version} ${db:Status-Status}' vantor) == "$version installed" ]] ||
  fail "after the upgrade: $(dpkg-query -W -f='${Version} ${db:Status-Status}' vantor)"
dpkg --verify vantor || fail "dpkg --verify vantor: installed files differ from the package"

echo "== 4. Run the installed program"
python3 "$top/tests/install/check_tree.py" / /usr "$app_id" ||
  fail "the tree the package installed (see the FAILED lines above)"
[[ $(/usr/bin/vantor --version) == "Vantor $version" ]] ||
  fail "/usr/bin/vantor --version printed '$(/usr/bin/vantor --version)', not 'Vantor $version'"
(cd "$top/tests/install" &&
  VANTOR_INSTALL_ROOT=/ VANTOR_DESKTOP_FILE="/usr/share/applications/$app_id.desktop" \
    E2E_ARTIFACTS="$build/e2e-artifacts" python3 -m unittest -v test_installed) ||
  fail "starting the installed vantor from its desktop entry"

echo "== 5. Remove the package"
apt-get purge -y -q -o DPkg::Lock::Timeout=300 vantor >/dev/null || fail "apt-get purge vantor"
installed_here=no
# Its files go; of its directories, those that other packages share stay.
left=()
for path in "${package_paths[@]}"; do
  [[ -e $path && ! -d $path ]] && left+=("$path")
done
for path in "${new_dirs[@]}"; do
  [[ -e $path ]] && left+=("$path/")
done
((${#left[@]} == 0)) || fail "removing the package left files behind: ${left[*]}"
if dpkg-query -W -f='${db:Status-Status}' vantor 2>/dev/null | grep -qv '^not-installed$'; then
  fail "dpkg still knows vantor after the purge: $(dpkg-query -W -f='${db:Status-Status}' vantor)"
fi

echo "check-install: all checks passed"
