#!/usr/bin/env bash
# Stands in for ssh to another machine in the tests of renders over several hosts:
#   standin-ssh.sh [OPTION]... HOST [--] COMMAND...
# runs COMMAND with bash as a login would, in HOST's home, $STANDIN_HOSTS/HOST, with a fresh
# environment: it sees only what that host has (its own copy of the demo and its data), not
# the project it was started from. A host without a home cannot be reached (status 255, as
# ssh). The command runs in a session of its own, as it would under sshd: a signal to this
# process or its group drops the connection and leaves the command to notice.
set -euo pipefail
while [[ ${1:-} == -* ]]; do
  case $1 in
    -[bcDEeFIiJLlmOopQRSWw]) shift 2 ;;
    *) shift ;;
  esac
done
host=${1:?usage: standin-ssh.sh [OPTION]... HOST [--] COMMAND...}
shift
[ "${1:-}" != -- ] || shift
home="${STANDIN_HOSTS:?the folder of the homes of the hosts}/$host"
[ -d "$home" ] || { echo "ssh: Could not resolve hostname $host" >&2; exit 255; }
cd "$home"
setsid env -i HOME="$home" USER="$(id -un)" LOGNAME="$(id -un)" SHELL=/bin/bash \
  PATH=/usr/local/bin:/usr/bin:/bin bash -c "$*" <&0 &
command=$!
trap 'exit 255' HUP INT TERM
wait "$command"
