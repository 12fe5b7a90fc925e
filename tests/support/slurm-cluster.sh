# shellcheck shell=bash
# A one-node Slurm cluster of its own for a test, from Debian's packages (munge, slurmctld,
# slurmd, slurm-client), as root: its munge key and socket, its ports, state, spool and logs
# all in one folder, the daemons started here and ended by slurm_cluster_stop. Nothing of
# the machine's own Slurm or munge (/etc/slurm, /etc/munge, /run/munge) is read or touched.
# The client commands find the cluster through SLURM_CONF. Sourced, after tests/e2e/lib.sh,
# whose job control makes each daemon started in the background a process group of its own.

SLURM_CLUSTER_GROUPS=()

# free_port: a TCP port of this machine that nothing listens on.
free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 40000))
    (exec 3<> "/dev/tcp/127.0.0.1/$port") 2> /dev/null || { echo "$port"; return; }
  done
}

# slurm_cluster_start DIR NODE CPUS: starts the cluster in DIR (made if missing) with one
# node named NODE of CPUS CPUs in the default partition "render", and waits (a minute at
# most) until the node takes jobs. Exports SLURM_CONF.
slurm_cluster_start() {
  local dir=$1 node=$2 cpus=$3 host
  host=$(hostname -s)
  mkdir -p "$dir"/{munge,state,spool,log}
  # munged wants its key private and the folders above its socket out of others' reach.
  chmod 700 "$dir/munge"
  dd if=/dev/urandom of="$dir/munge/key" bs=1024 count=1 status=none
  chmod 600 "$dir/munge/key"
  export SLURM_CONF=$dir/slurm.conf
  cat > "$SLURM_CONF" << EOF
ClusterName=velkaro-test
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$dir/munge/socket
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/log/slurmctld.log
SlurmdLogFile=$dir/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MpiDefault=none
ReturnToService=2
NodeName=$node NodeHostname=$host NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=render Nodes=ALL Default=YES MaxTime=INFINITE State=UP
EOF
  slurm_cluster_daemon munged -F --force --socket="$dir/munge/socket" --key-file="$dir/munge/key" \
    --pid-file="$dir/munge/pid" --seed-file="$dir/munge/seed" --log-file="$dir/log/munged.log"
  local deadline=$((SECONDS + 60))
  until munge -n -S "$dir/munge/socket" > /dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || { cat "$dir/log/daemons.log" >&2; return 1; }
    sleep 0.1
  done
  slurm_cluster_daemon slurmctld -D -f "$SLURM_CONF"
  slurm_cluster_daemon slurmd -D -f "$SLURM_CONF" -N "$node"
  until [ "$(sinfo -h -n "$node" -o %t 2> /dev/null)" = idle ]; do
    [ "$SECONDS" -lt "$deadline" ] || {
      cat "$dir/log/daemons.log" "$dir/log/slurmctld.log" "$dir/log/slurmd.log" >&2
      return 1
    }
    sleep 0.2
  done
}

# slurm_cluster_daemon COMMAND...: starts a daemon that stays in the foreground, output to
# the cluster's daemons.log.
slurm_cluster_daemon() {
  "$@" >> "$(dirname "$SLURM_CONF")/log/daemons.log" 2>&1 < /dev/null &
  SLURM_CLUSTER_GROUPS+=("$!")
}

# slurm_cluster_stop: cancels every job (a job's steps run apart from the daemons, and end
# with it), waits for the queue to empty, then ends the daemons, the last started first.
slurm_cluster_stop() {
  [ ${#SLURM_CLUSTER_GROUPS[@]} -gt 0 ] || return 0
  local i group
  if scancel --full -u "$(id -un)" 2> /dev/null; then
    for _ in $(seq 120); do [ -n "$(squeue -h 2> /dev/null || echo unknown)" ] || break; sleep 0.5; done
  fi
  for ((i = ${#SLURM_CLUSTER_GROUPS[@]} - 1; i >= 0; i--)); do
    group=${SLURM_CLUSTER_GROUPS[i]}
    kill -TERM -- "-$group" 2> /dev/null || true
    for _ in $(seq 100); do kill -0 -- "-$group" 2> /dev/null || break; sleep 0.1; done
    kill -KILL -- "-$group" 2> /dev/null || true
    wait "$group" 2> /dev/null || true
  done
  SLURM_CLUSTER_GROUPS=()
}
