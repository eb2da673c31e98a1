# SPDX-FileCopyrightText: 2026 the number-entry authors
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The scripts that source this use what it sets.
# shellcheck disable=SC2034
# Sourced by the release checks, each run with `set -euo pipefail`: a failed
# step of their own stops them, while a failed check is counted and shown.
# Each prints TAP, version 14: the version line, then for each check
# "ok N - NAME" or "not ok N - NAME", a failing one followed by what its
# command printed, as a YAML block; last, a comment with the counts and the
# plan, 1..N. check NAME COMMAND... runs one check; report LABEL ends the
# report and fails if any check failed.
# NUMBER_ENTRY_CHECKS, an extended regular expression, selects checks by
# name, to run one again alone: the others are reported as skipped, and not
# run. A selected check that needs the work of one left out (an unpacked
# package, a build) fails for want of it; the scripts' own steps between
# the checks always run.
# Time stamps are read and compared in UTC, the release's own zone,
# whatever the caller's is: zipinfo, for one, shows a zip entry's time in
# the local zone.
export TZ=UTC
passed=0
failed=0
skipped=0
echo "TAP version 14"
check() {
  local name=${1//#/\\#} output number=$((passed + failed + skipped + 1))
  shift
  if [[ -n ${NUMBER_ENTRY_CHECKS:-} ]] && ! grep -Eq -- "$NUMBER_ENTRY_CHECKS" <<<"$name"; then
    echo "ok $number - $name # SKIP not selected by NUMBER_ENTRY_CHECKS"
    skipped=$((skipped + 1))
  elif output=$("$@" 2>&1); then
    echo "ok $number - $name"
    passed=$((passed + 1))
  else
    echo "not ok $number - $name"
    if [[ -n $output ]]; then
      printf '  ---\n  output: |\n'
      # shellcheck disable=SC2001 # every line of it
      sed 's/^/    /' <<<"$output"
      printf '  ...\n'
    fi
    failed=$((failed + 1))
  fi
}
report() {
  echo "# $1: $passed passed, $failed failed, $skipped skipped"
  echo "1..$((passed + failed + skipped))"
  ((failed == 0))
}

# open_checkout: the checks run in the checkout, with the project's version
# (version), the release's time (released: scripts/release-time, whatever
# SOURCE_DATE_EPOCH holds) and a scratch folder (work)
# removed at the end. open_release DIST does that too, on the release in
# DIST (dist).
open_release() {
  dist=$(realpath "$1")
  [[ -d $dist ]] || { echo "${0##*/}: no release folder $1" >&2; exit 2; }
  open_checkout
}
open_checkout() {
  cd "$(dirname "${BASH_SOURCE[0]}")/../.." || exit 2
  version=$(bash scripts/version)
  released=$(env -u SOURCE_DATE_EPOCH bash scripts/release-time)
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# rows COLUMN...: the named columns of platforms.txt, a line per row.
rows() { bash scripts/platforms "$@"; }

# package_names PLATFORM ARCHIVE DEB RPM: the file names of the packages
# that a row makes: its archive, and its Debian and RPM packages where it
# names their architectures. Every web row shares the one web zip.
package_names() {
  local platform=$1 archive=$2 deb=$3 rpm=$4
  case $archive in
    web.zip) echo "number-entry-$version-web.zip" ;;
    *) echo "number-entry-$version-$platform.$archive" ;;
  esac
  [[ $deb == - ]] || echo "number-entry_${version}_$deb.deb"
  [[ $rpm == - ]] || echo "number-entry-$version-1.$rpm.rpm"
}

# installer_names: the Windows installers that the rows make.
installer_names() {
  local platform installer
  rows platform installer | while read -r platform installer; do
    [[ $installer != msi ]] || echo "number-entry-$version-$platform.msi"
  done
}

# release_names: every package the rows make, once each, sorted; the
# installers are not among them (installer_names).
release_names() {
  local platform archive deb rpm
  rows platform archive deb rpm | while read -r platform archive deb rpm; do
    package_names "$platform" "$archive" "$deb" "$rpm"
  done | sort -u
}

# sbom_names: the SBOM of each binary download, DOWNLOAD.spdx: of every
# package and installer of the rows.
sbom_names() { { release_names; installer_names; } | sed 's/$/.spdx/'; }

# source_names: the source packages of the release, which
# check-source-packages builds: the tarball, the Debian source package and
# the source RPM, at the packaging's revision; and the SBOM.
source_names() {
  local revision
  revision=$(bash scripts/version revision)
  printf '%s\n' "number-entry-$version.tar.gz" "number-entry_$version.orig.tar.gz" \
    "number-entry_$version-$revision.debian.tar.xz" "number-entry_$version-$revision.dsc" \
    "number-entry-$version-$revision.src.rpm" "number-entry-$version.spdx"
}

# unpack PACKAGE DIR: the package's files under DIR, as a user unpacks it.
unpack() {
  mkdir -p "$2"
  case $1 in
    *.tar.gz) tar -xzf "$1" -C "$2" ;;
    *.zip) unzip -q "$1" -d "$2" ;;
    *.deb) dpkg-deb -x "$1" "$2" ;;
    *.rpm) rpm2cpio "$1" | (cd "$2" && cpio -idm --quiet) ;;
  esac
}

# linux_top PACKAGE: the folder of a Linux package that holds bin/ and
# share/, relative to where it is unpacked.
linux_top() {
  case ${1##*/} in
    *.tar.gz) local name=${1##*/}; echo "${name%.tar.gz}" ;;
    *) echo usr ;;
  esac
}

# same_tags EXPECTED COMMAND...: the tags that the linter's report names
# (its lines "E: package: tag ...", "E: package source: tag ..." or
# "package.arch: E: tag ..."), each once, are exactly EXPECTED.
same_tags() {
  local expected=$1 report
  shift
  report=$("$@" 2>&1)
  diff <(sort -u <<<"$expected") \
       <(sed -nE 's/^[EWIPX]: [^ ]+( [a-z]+)?: ([a-z0-9-]+).*/\2/p; s/^[^ ]+: [EW]: ([a-z0-9-]+).*/\1/p' <<<"$report" | sort -u) ||
    { echo "report:"; printf '%s\n' "$report"; return 1; }
}

# fact KIND: the fields of the facts table's rows of that kind
# (tests/facts.txt), separated by " | ", without the kind.
fact() { sed -n "s/^$1 | //p" tests/facts.txt; }
