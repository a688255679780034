#!/usr/bin/env bash
# Runs ./release.sh as a school's IT person would on a fresh, minimal Debian:
# a debootstrap chroot (minbase, with git) whose apt has a classic
# /etc/apt/sources.list and nothing in sources.list.d/. The release must
# make every file of dist/ with sums that check, and leave /etc/apt as it
# found it. Heavy (a whole Debian and the release's packages, about 1 GB):
# run by hand, as root, not by ./test.sh.
#   scripts/check_release_chroot.sh [FOLDER]   the chroot goes to FOLDER (default: a new one under /tmp)
set -euo pipefail

usage() {
  cat <<'EOF_USAGE'
Usage: scripts/check_release_chroot.sh [FOLDER]
  Makes a minimal Debian 12 chroot in FOLDER (default: a new folder under
  /tmp) with a classic sources.list, runs ./release.sh in a clone of this
  tree there, and checks dist/ and /etc/apt. As root; needs debootstrap.
  ST_JOBS sets the release's build jobs (default 4).
  --help   this text
EOF_USAGE
}
[ $# -le 1 ] || { usage >&2; exit 2; }
case ${1:-} in
  --help) usage; exit 0 ;;
  -*) echo "check_release_chroot.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
esac
[ "$(id -u)" = 0 ] || { echo "check_release_chroot.sh: runs as root (debootstrap, chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "check_release_chroot.sh: no debootstrap (apt-get install debootstrap)" >&2; exit 1; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
chroot_dir=${1:-$(mktemp -d /tmp/st-release-chroot.XXXXXX)}
mirror=http://deb.debian.org/debian
# The chroot's mounts, taken away at the end whatever happens.
mounted=()
# shellcheck disable=SC2317  # run by the EXIT trap
unmount_all() {
  local point
  for point in "${mounted[@]}"; do umount -R "$point" || true; done
}
trap unmount_all EXIT

echo "== a minimal Debian 12 in $chroot_dir"
debootstrap --variant=minbase --include=git,ca-certificates bookworm "$chroot_dir" "$mirror" >"$chroot_dir.debootstrap.log" 2>&1 ||
  { tail -n 20 "$chroot_dir.debootstrap.log"; exit 1; }
# A classic sources.list, as an older or a hand-made system has, and no deb822 file.
cat >"$chroot_dir/etc/apt/sources.list" <<EOF_SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF_SOURCES
rm -f "$chroot_dir"/etc/apt/sources.list.d/*
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
for point in proc sys dev; do
  mount --rbind "/$point" "$chroot_dir/$point"
  mount --make-rslave "$chroot_dir/$point"
  mounted=("$chroot_dir/$point" "${mounted[@]}")
done

# /etc/apt as the release finds it: every file's path and sum.
apt_state() { (cd "$chroot_dir/etc/apt" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum); }
apt_state >"$chroot_dir.apt-before"

git clone -q "$root" "$chroot_dir/root/surface-tension"
git -C "$chroot_dir/root/surface-tension" checkout -q "$(git -C "$root" rev-parse HEAD)"
echo "== ./release.sh in the chroot (its log: $chroot_dir.release.log)"
status=0
chroot "$chroot_dir" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 ST_JOBS="${ST_JOBS:-4}" \
  bash -c 'cd /root/surface-tension && ./release.sh' >"$chroot_dir.release.log" 2>&1 || status=$?
tail -n 12 "$chroot_dir.release.log"
[ "$status" = 0 ] || { echo "check_release_chroot.sh: release.sh ended with status $status"; exit 1; }

failed=0
apt_state >"$chroot_dir.apt-after"
if diff "$chroot_dir.apt-before" "$chroot_dir.apt-after"; then echo "ok /etc/apt as it was"; else
  echo "not ok /etc/apt changed"
  failed=1
fi
dist="$chroot_dir/root/surface-tension/dist"
if (cd "$dist" && sha256sum -c SHA256SUMS); then echo "ok dist/ and its sums"; else
  echo "not ok dist/'s sums"
  failed=1
fi
for pattern in '*.deb' '*-web.zip' '*.html' '*-windows-x86_64.zip' '*-windows-x86_64.msi'; do
  if compgen -G "$dist/$pattern" >/dev/null; then echo "ok dist/ has $pattern"; else
    echo "not ok no $pattern in dist/"
    failed=1
  fi
done
# A compiler's warnings (GCC's and clang's "warning: "; not dpkg's notes on a chroot without init).
if grep -q 'warning: ' "$chroot_dir.release.log"; then
  echo "not ok compiler warnings in the release's log:"
  grep 'warning: ' "$chroot_dir.release.log" | head -n 20
  failed=1
else
  echo "ok no compiler warning in the release's log"
fi
echo "packages installed in the chroot: $(chroot "$chroot_dir" dpkg-query -W | wc -l)"
exit "$failed"
