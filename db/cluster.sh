#!/usr/bin/env bash
# Private PostgreSQL cluster for the demo and the tests.
#
#   db/cluster.sh start [DIR]   create the cluster when missing, then start it
#   db/cluster.sh stop  [DIR]   stop it (fast shutdown)
#   db/cluster.sh status [DIR]
#   db/cluster.sh env   [DIR]   print PGHOST/PGPORT exports for the cluster
#
# DIR defaults to $VORTA_PGDIR or <project>/.pgcluster. The server listens on a
# Unix socket only (DIR/socket). PostgreSQL refuses to run as root, so as root
# the server runs as the unprivileged system user $VORTA_PGUSER (default
# "postgres", created by the postgresql package) which then owns DIR.
#
# Authentication: the cluster administrator role "vorta_admin" logs in by peer
# authentication, mapped from the user that created the cluster and from the
# server's own user; every other role needs its password (scram-sha-256).
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
PROJECT=$(cd "$HERE/.." && pwd)
PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}
ACTION=${1:-status}
DIR=${2:-${VORTA_PGDIR:-$PROJECT/.pgcluster}}
PORT=${VORTA_PGPORT:-5432}
ADMIN=vorta_admin

as_server() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u "$SERVER_USER" -- "$@"
  else
    "$@"
  fi
}

SERVER_USER=$(id -un)
if [[ $(id -u) -eq 0 ]]; then
  SERVER_USER=${VORTA_PGUSER:-postgres}
  id "$SERVER_USER" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$SERVER_USER"
fi

# The server user must reach DIR. A checkout under a private home folder
# (/root) cannot be reached, so the cluster moves to a folder it can reach.
resolve_dir() {
  mkdir -p "$DIR"
  DIR=$(cd "$DIR" && pwd)
  if [[ $(id -u) -eq 0 ]] && ! runuser -u "$SERVER_USER" -- test -x "$(dirname "$DIR")"; then
    local alt="/var/tmp/vorta-pg-$(printf %s "$DIR" | md5sum | cut -c1-8)"
    rmdir "$DIR" 2>/dev/null || true
    echo "note: $SERVER_USER cannot reach $(dirname "$DIR"); using $alt" >&2
    DIR=$alt
    mkdir -p "$DIR"
  fi
  if [[ $(id -u) -eq 0 ]]; then chown "$SERVER_USER" "$DIR"; fi
  chmod 700 "$DIR"
}

init_cluster() {
  local data="$DIR/data"
  [[ -f "$data/PG_VERSION" ]] && return 0
  echo "Creating cluster in $data" >&2
  as_server "$PGBIN/initdb" -D "$data" -U "$ADMIN" --auth-local=peer --auth-host=scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 >"$DIR/initdb.log" 2>&1 || { cat "$DIR/initdb.log" >&2; exit 1; }
  mkdir -p "$DIR/socket"
  if [[ $(id -u) -eq 0 ]]; then chown "$SERVER_USER" "$DIR/socket"; fi
  chmod 755 "$DIR/socket"
  local creator
  creator=$(id -un)
  as_server tee "$data/pg_ident.conf" >/dev/null <<IDENT
# map   os-user          database-role
vorta   $creator         $ADMIN
vorta   $SERVER_USER     $ADMIN
IDENT
  as_server tee "$data/pg_hba.conf" >/dev/null <<HBA
# type  database  user          method
local   all       $ADMIN        peer map=vorta
local   all       all           scram-sha-256
HBA
  as_server tee -a "$data/postgresql.conf" >/dev/null <<CONF
# vorta private cluster
listen_addresses = ''
unix_socket_directories = '$DIR/socket'
port = $PORT
password_encryption = 'scram-sha-256'
datestyle = 'iso, dmy'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 200
shared_buffers = 256MB
log_min_messages = warning
logging_collector = off
CONF
}

export_env() {
  echo "export PGHOST='$DIR/socket'"
  echo "export PGPORT='$PORT'"
}

running() {
  [[ -f "$DIR/data/PG_VERSION" ]] && as_server "$PGBIN/pg_ctl" -D "$DIR/data" status >/dev/null 2>&1
}

case "$ACTION" in
  start)
    resolve_dir
    init_cluster
    if ! running; then
      as_server "$PGBIN/pg_ctl" -D "$DIR/data" -l "$DIR/server.log" -w -t 60 start >/dev/null \
        || { tail -n 30 "$DIR/server.log" >&2; exit 1; }
    fi
    export_env
    ;;
  stop)
    resolve_dir
    if running; then as_server "$PGBIN/pg_ctl" -D "$DIR/data" -m fast -w stop >/dev/null; fi
    ;;
  status)
    resolve_dir
    if running; then echo "running in $DIR"; else echo "stopped ($DIR)"; exit 3; fi
    ;;
  env)
    resolve_dir
    export_env
    ;;
  *)
    echo "usage: $0 start|stop|status|env [DIR]" >&2; exit 2 ;;
esac
