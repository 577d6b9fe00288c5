#!/usr/bin/env bash
# Runs a command beside a real PostgreSQL server of its own: initdb by an
# unprivileged account (nobody when run as root) in a temporary folder,
# listening on 127.0.0.1 on a free port, in UTC (the tests' computers need
# not be), the school schema loaded, a pupil
# login and a teacher login made, stopped again at the end.
#
# The command finds (with no password in any of them; the passwords stand in
# the file $PGPASSFILE, as libpq reads them):
#   ONTHOUDTAL_TEST_LEERLING   connection string of a pupil login tied to
#                              every classroom ('*'), as a school with one login
#   ONTHOUDTAL_TEST_LOKAAL_A   a pupil login tied to classroom "groep 3a" only
#   ONTHOUDTAL_TEST_LOKAAL_B   a pupil login tied to classroom "groep 3b" only
#   ONTHOUDTAL_TEST_LOKAAL_LOS a pupil login tied to no classroom
#   ONTHOUDTAL_TEST_LEERKRACHT connection string of the teacher login
#   ONTHOUDTAL_TEST_BEHEERDER  connection string of the database's owner
#   ONTHOUDTAL_TEST_SERVER     a script: `stop` or `start` the server
# Usage: met-server.sh <schema.sql> <command> [arguments...]
# Skipped (exit 77) where PostgreSQL 15 is not installed.
set -euo pipefail
schema=$1
shift

bin=/usr/lib/postgresql/15/bin
[[ -x $bin/initdb && -x $bin/pg_ctl ]] || { echo "skipped: postgresql-15 is not installed"; exit 77; }

work=$(mktemp -d)
chmod 755 "$work"
account=()
if [[ $(id -u) -eq 0 ]]; then
    account=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chown nobody:nogroup "$work"
fi
as_account() { (cd "$work" && "${account[@]}" env HOME="$work" "$@"); }

data=$work/data
cleanup() {
    if [[ -f $data/postmaster.pid ]]; then
        as_account "$bin/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

owner_password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
echo "$owner_password" >"$work/pwfile"
chmod 600 "$work/pwfile"
[[ ${#account[@]} -eq 0 ]] || chown nobody:nogroup "$work/pwfile"
as_account "$bin/initdb" -D "$data" -U beheerder --pwfile="$work/pwfile" -A scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 >"$work/initdb.log" 2>&1 || { cat "$work/initdb.log" >&2; exit 1; }
rm "$work/pwfile"

port=
for _ in $(seq 20); do
    candidate=$((20000 + RANDOM % 40000))
    if as_account "$bin/pg_ctl" -D "$data" -l "$work/server.log" -w -t 30 \
        -o "-c listen_addresses=127.0.0.1 -p $candidate -k $work -c max_connections=100 -c fsync=off -c timezone=UTC" \
        start >/dev/null; then
        port=$candidate
        break
    fi
done
[[ -n $port ]] || { cat "$work/server.log" >&2; echo "PostgreSQL did not start" >&2; exit 1; }

cat >"$work/server" <<SCRIPT
#!/usr/bin/env bash
# stop | start the test's server
set -euo pipefail
cd "$work"
case \$1 in
stop) ${account[*]} "$bin/pg_ctl" -D "$data" -m fast -w stop >/dev/null ;;
start) ${account[*]} "$bin/pg_ctl" -D "$data" -l "$work/server.log" -w -t 30 \
    -o "-c listen_addresses=127.0.0.1 -p $port -k $work -c max_connections=100 -c fsync=off -c timezone=UTC" start >/dev/null ;;
*) exit 2 ;;
esac
SCRIPT
chmod 755 "$work/server"

wachtwoord() { head -c 18 /dev/urandom | base64 | tr -d '/+='; }
pupil_password=$(wachtwoord)
teacher_password=$(wachtwoord)
a_password=$(wachtwoord)
b_password=$(wachtwoord)
los_password=$(wachtwoord)
export PGPASSFILE=$work/pgpass
{
    echo "127.0.0.1:$port:*:beheerder:$owner_password"
    echo "127.0.0.1:$port:*:klaslokaal:$pupil_password"
    echo "127.0.0.1:$port:*:juf_anna:$teacher_password"
    echo "127.0.0.1:$port:*:lokaal_3a:$a_password"
    echo "127.0.0.1:$port:*:lokaal_3b:$b_password"
    echo "127.0.0.1:$port:*:lokaal_los:$los_password"
} >"$PGPASSFILE"
chmod 600 "$PGPASSFILE"

base="host=127.0.0.1 port=$port dbname=onthoudtal"
export ONTHOUDTAL_TEST_BEHEERDER="$base user=beheerder"
export ONTHOUDTAL_TEST_LEERLING="$base user=klaslokaal"
export ONTHOUDTAL_TEST_LEERKRACHT="$base user=juf_anna"
export ONTHOUDTAL_TEST_LOKAAL_A="$base user=lokaal_3a"
export ONTHOUDTAL_TEST_LOKAAL_B="$base user=lokaal_3b"
export ONTHOUDTAL_TEST_LOKAAL_LOS="$base user=lokaal_los"
export ONTHOUDTAL_TEST_SERVER=$work/server

psql -X -q -v ON_ERROR_STOP=1 "host=127.0.0.1 port=$port dbname=postgres user=beheerder" \
    -c 'CREATE DATABASE onthoudtal'
psql -X -q -v ON_ERROR_STOP=1 "$ONTHOUDTAL_TEST_BEHEERDER" -f "$schema" >/dev/null
psql -X -q -v ON_ERROR_STOP=1 "$ONTHOUDTAL_TEST_BEHEERDER" >/dev/null <<SQL
CREATE ROLE klaslokaal LOGIN PASSWORD '$pupil_password' IN ROLE onthoudtal_leerling;
SELECT onthoudtal.klas_login('klaslokaal', '*');
CREATE ROLE juf_anna LOGIN PASSWORD '$teacher_password' IN ROLE onthoudtal_leerkracht;
CREATE ROLE lokaal_3a LOGIN PASSWORD '$a_password' IN ROLE onthoudtal_leerling;
SELECT onthoudtal.klas_login('lokaal_3a', 'groep 3a');
CREATE ROLE lokaal_3b LOGIN PASSWORD '$b_password' IN ROLE onthoudtal_leerling;
SELECT onthoudtal.klas_login('lokaal_3b', 'groep 3b');
CREATE ROLE lokaal_los LOGIN PASSWORD '$los_password' IN ROLE onthoudtal_leerling;
SQL

status=0
"$@" || status=$?
[[ $status -eq 0 ]] || tail -n 30 "$work/server.log" >&2 || true
exit $status
