#!/usr/bin/env bash
# The README's section for administrators, followed as it stands: every
# command and configuration line below is looked up in README.md first (the
# test fails where the README says otherwise), then run with this test's
# folders in place of /etc and the server's, 127.0.0.1 in place of the
# classroom network, and the account nobody in place of postgres. A school
# CA, the server's certificate, two classrooms and a teacher; then a pupil's
# computer (nobody in a group of its own, reading its key as the README
# lays it) sends a series through the game's own post, the teacher's
# account reads the class, and a computer of another classroom is refused.
# Usage: beheerder-readme.sh <README.md> <schema.sql> <schoolleerling> <onthoudtal>
# Skipped (exit 77) without PostgreSQL 15 or without root (it makes a group
# and root-owned keys).
set -euo pipefail
readme=$1 schema=$2 leerling=$3 program=$4

bin=/usr/lib/postgresql/15/bin
[[ -x $bin/initdb ]] || { echo "skipped: postgresql-15 is not installed"; exit 77; }
[[ $(id -u) -eq 0 ]] || { echo "skipped: needs root for a group and root-owned keys"; exit 77; }

work=$(mktemp -d)
chmod 755 "$work"
group=onthoudtal-test-$$
data=$work/server
etc=$work/etc
admin=$work/beheerder
port=
cleanup() {
    if [[ -f $data/postmaster.pid ]]; then
        setpriv --reuid=nobody --regid=nogroup --clear-groups \
            "$bin/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    groupdel "$group" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
groupadd "$group"
sock=$work/run # the server's socket and log
mkdir -p "$admin" "$etc" "$data" "$sock"
chown nobody:nogroup "$sock"
# Copies the accounts of the test can reach, wherever the build lies.
install -D -m 0755 "$leerling" "$work/bin/schoolleerling"
leerling=$work/bin/schoolleerling
cp -r "$(dirname "$program")" "$work/programma"
chmod -R a+rX "$work/programma" "$work/bin"
program=$work/programma/$(basename "$program")
chown nobody:nogroup "$data" "$admin"
chmod 700 "$data"

fail() { echo "FAIL: $*" >&2; exit 1; }
# A line as the README writes it, or the test fails.
in_readme() { grep -qF -- "$1" "$readme" || fail "the README does not say: $1"; }
# The README's line with this test's places in it.
here() {
    sed -e "s|sudo -u postgres |as_postgres |" -e "s|^sudo ||" \
        -e "s|/etc/postgresql/15/main/|$data/|g" -e "s|/etc/onthoudtal|$etc/onthoudtal|g" \
        -e "s|-o postgres -g postgres|-o nobody -g nogroup|" -e "s|-g leerlingen|-g $group|" \
        -e "s|10.0.0.0/16|127.0.0.1/32|" <<<"$1"
}
# The server's account; psql and createdb reach the server through its socket.
as_postgres() {
    (cd "$admin" && setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env HOME="$admin" PGHOST="$sock" PGPORT="$port" "$@")
}
# Runs a README command, on the administrator's computer unless said.
run() {
    in_readme "$1"
    (cd "$admin" && eval "$(here "$1")")
}
# Appends README lines to a file.
lay() {
    local file=$1
    shift
    for line in "$@"; do
        in_readme "$line"
        here "$line" >>"$file"
    done
}

# 2. The school's CA and the server's certificate (as nobody: the
# administrator's own account).
for c in \
    'openssl req -new -x509 -days 3650 -nodes -subj "/CN=Onthoudtal school CA" -keyout ca.key -out ca.crt' \
    'openssl req -new -nodes -subj "/CN=db.school.lan" -keyout server.key -out server.csr' \
    "openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 825 -extfile <(printf 'subjectAltName=DNS:db.school.lan') -out server.crt"; do
    run "$c" 2>/dev/null
done

# 3. The server: Debian's cluster reads conf.d; the test's owns its folder.
setpriv --reuid=nobody --regid=nogroup --clear-groups "$bin/initdb" -D "$data" -U nobody \
    --auth-local=peer --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$work/initdb.log" 2>&1 ||
    { cat "$work/initdb.log" >&2; exit 1; }
echo "include_dir = 'conf.d'" >>"$data/postgresql.conf"
mkdir -p "$data/conf.d"
for c in \
    'sudo install -o postgres -g postgres -m 0600 server.key /etc/postgresql/15/main/onthoudtal-server.key' \
    'sudo install -o postgres -g postgres -m 0644 server.crt /etc/postgresql/15/main/onthoudtal-server.crt' \
    'sudo install -o postgres -g postgres -m 0644 ca.crt /etc/postgresql/15/main/onthoudtal-ca.crt'; do
    run "$c"
done
# initdb lets the loopback address in by password before anything else;
# Debian's own lines let nothing of the classroom network in.
sed -i '/^host /d' "$data/pg_hba.conf"
lay "$data/conf.d/onthoudtal.conf" "listen_addresses = '*'" 'ssl = on' \
    "ssl_cert_file = '/etc/postgresql/15/main/onthoudtal-server.crt'" \
    "ssl_key_file = '/etc/postgresql/15/main/onthoudtal-server.key'" \
    "ssl_ca_file = '/etc/postgresql/15/main/onthoudtal-ca.crt'"
lay "$data/pg_hba.conf" 'hostssl onthoudtal +onthoudtal_leerling   10.0.0.0/16 cert' \
    'hostssl onthoudtal +onthoudtal_leerkracht 10.0.0.0/16 scram-sha-256'
chown -R nobody:nogroup "$data/conf.d"
# Only on the loopback address here, whatever the README opens it to.
for _ in $(seq 20); do
    candidate=$((20000 + RANDOM % 40000))
    if setpriv --reuid=nobody --regid=nogroup --clear-groups "$bin/pg_ctl" -D "$data" \
        -l "$sock/server.log" -w -t 30 \
        -o "-c listen_addresses=127.0.0.1 -p $candidate -k $sock -c fsync=off" start >/dev/null; then
        port=$candidate
        break
    fi
done
[[ -n $port ]] || { cat "$sock/server.log" >&2; fail "PostgreSQL did not start"; }

# 4. The database and the schema.
install -o nobody -g nogroup -m 0644 "$schema" "$admin/onthoudtal-school.sql"
run 'sudo -u postgres createdb onthoudtal'
run 'sudo -u postgres psql -d onthoudtal -v ON_ERROR_STOP=1 -f onthoudtal-school.sql' >/dev/null 2>&1

# 5. The logins, typed into psql; \password reads the password where no
# terminal is (setsid), as twice on its standard input.
teacher_password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
sql=()
for c in \
    'CREATE ROLE lokaal_groep3a LOGIN IN ROLE onthoudtal_leerling;' \
    "SELECT onthoudtal.klas_login('lokaal_groep3a', 'groep3a');" \
    'CREATE ROLE lokaal_groep3b LOGIN IN ROLE onthoudtal_leerling;' \
    "SELECT onthoudtal.klas_login('lokaal_groep3b', 'groep3b');" \
    'CREATE ROLE juf_anna LOGIN IN ROLE onthoudtal_leerkracht;' \
    '\password juf_anna'; do
    in_readme "$c"
    sql+=("$c")
done
in_readme 'sudo -u postgres psql -d onthoudtal'
printf '%s\n' "${sql[@]}" "$teacher_password" "$teacher_password" |
    as_postgres setsid -w psql -X -q -v ON_ERROR_STOP=1 -d onthoudtal >/dev/null 2>&1

# 6. A pupil's computer of groep3a, and one of groep3b: the README's
# commands for pc-3a-01, with another name and login for the second.
computer() { # <name> <login>
    local name=$1 login=$2
    as_computer() { sed -e "s/pc-3a-01/$name/g" -e "s/lokaal_groep3a/$login/g" <<<"$1"; }
    for c in \
        'openssl req -new -nodes -subj "/CN=lokaal_groep3a" -keyout pc-3a-01.key -out pc-3a-01.csr' \
        'openssl x509 -req -in pc-3a-01.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 825 -out pc-3a-01.crt'; do
        in_readme "$c"
        (cd "$admin" && eval "$(as_computer "$c")") >/dev/null 2>&1
    done
    etc=$work/$name/etc
    for c in \
        'sudo install -d -m 0755 /etc/onthoudtal' \
        'sudo install -m 0644 ca.crt /etc/onthoudtal/school-ca.crt' \
        'sudo install -m 0644 pc-3a-01.crt /etc/onthoudtal/klas.crt' \
        'sudo install -o root -g leerlingen -m 0640 pc-3a-01.key /etc/onthoudtal/klas.key'; do
        in_readme "$c"
        mkdir -p "$etc"
        (cd "$admin" && eval "$(here "$(as_computer "$c")")")
    done
    # The computer's service file, and the setting.
    lay "$etc/pg_service.conf" '[onthoudtal]' 'host=db.school.lan' 'dbname=onthoudtal' \
        'user=lokaal_groep3a' 'sslmode=verify-full' 'sslrootcert=/etc/onthoudtal/school-ca.crt' \
        'sslcert=/etc/onthoudtal/klas.crt' 'sslkey=/etc/onthoudtal/klas.key'
    sed -i "s/^user=.*/user=$login/" "$etc/pg_service.conf"
    # db.school.lan is this computer here.
    printf 'hostaddr=127.0.0.1\nport=%s\n' "$port" >>"$etc/pg_service.conf"
    mkdir -p "$etc/xdg/onthoudtal"
    lay "$etc/xdg/onthoudtal/onthoudtal.conf" '[School]' 'Server=service=onthoudtal' 'Klas=groep3a'
    etc=$work/etc
}
computer pc-3a-01 lokaal_groep3a
computer pc-3b-01 lokaal_groep3b

# A pupil's account: nobody, in the pupils' group, with a home of its own
# and no password file.
pupil() { # <computer> <home> <command...>
    local root=$work/$1 home=$work/$2
    shift 2
    mkdir -p "$home"
    chown nobody:nogroup "$home"
    setpriv --reuid=nobody --regid=nogroup --groups="$(getent group "$group" | cut -d: -f3)" \
        env -i PATH="$PATH" HOME="$home" PGSYSCONFDIR="$root/etc" XDG_CONFIG_DIRS="$root/etc/xdg" \
        QT_QPA_PLATFORM=offscreen "$@"
}
# Ten answers of a child at groep3a's computer, through the game's post.
answer=$(pupil pc-3a-01 thuis-sem "$leerling" service=onthoudtal "$work/thuis-sem/data" groep3a 1 10 \
    </dev/null)
[[ $answer == "wachtend 0" ]] || { tail -n 20 "$sock/server.log" >&2; fail "groep3a's computer: $answer"; }
# groep3b's computer set to groep3a: refused, and kept waiting.
answer=$(pupil pc-3b-01 thuis-bo "$leerling" service=onthoudtal "$work/thuis-bo/data" groep3a 2 3 \
    </dev/null 2>/dev/null)
[[ $answer == "wachtend 6" ]] || fail "groep3b's computer naming groep3a: $answer"
# A key other accounts can read is refused by libpq.
chmod 0644 "$work/pc-3a-01/etc/onthoudtal/klas.key"
answer=$(pupil pc-3a-01 thuis-sem "$leerling" service=onthoudtal "$work/thuis-sem/data" groep3a 3 1 \
    </dev/null 2>/dev/null)
[[ $answer == "wachtend 2" ]] || fail "a key every account can read still worked: $answer"

# 7. The teacher's account: its own service section, whole, and its
# password file.
teacher=$work/juf
mkdir -p "$teacher"
etc=$work/pc-3a-01/etc
lay "$teacher/.pg_service.conf" '[onthoudtal]' 'host=db.school.lan' 'dbname=onthoudtal' \
    'user=juf_anna' 'sslmode=verify-full' 'sslrootcert=/etc/onthoudtal/school-ca.crt'
printf 'hostaddr=127.0.0.1\nport=%s\n' "$port" >>"$teacher/.pg_service.conf"
in_readme "db.school.lan:5432:onthoudtal:juf_anna:the teacher's password"
echo "db.school.lan:$port:onthoudtal:juf_anna:$teacher_password" >"$teacher/.pgpass"
chmod 0600 "$teacher/.pgpass"
chown -R nobody:nogroup "$teacher"
as_teacher() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH="$PATH" HOME="$teacher" \
        PGSYSCONFDIR="$work/pc-3a-01/etc" XDG_CONFIG_DIRS="$work/pc-3a-01/etc/xdg" \
        QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$teacher" "$@"
}
count=$(as_teacher psql -X -At "service=onthoudtal" \
    -c "SELECT count(*) FROM onthoudtal.oefening WHERE klas = 'groep3a'")
[[ $count == 10 ]] || fail "the teacher reads $count exercises of groep3a, not 10"
waiting=$(as_teacher psql -X -At "service=onthoudtal" \
    -c "SELECT aantal || ' ' || reden FROM onthoudtal.klas_geweigerd('groep3a')")
[[ $waiting == "3 login lokaal_groep3b hoort niet bij klas groep3a" ]] ||
    fail "the teacher is told: '$waiting'"
# The class overview reads the server through the teacher's login.
as_teacher "$program" --klas >"$work/klas.out" 2>&1 &
overview=$!
for _ in $(seq 100); do
    grep -q 'onthoudtal-school\.so' "/proc/$overview/maps" 2>/dev/null && break
    sleep 0.1
done
sleep 3
kill -0 "$overview" 2>/dev/null || { cat "$work/klas.out" >&2; fail "the class overview ended"; }
kill "$overview"
wait "$overview" 2>/dev/null || true
if grep -q 'no pg_hba.conf entry\|authentication failed' "$sock/server.log"; then
    grep 'FATAL' "$sock/server.log" >&2
    fail "the server refused a login the README sets up"
fi
echo "the README's school: TLS with a school CA, two classrooms, a teacher: all as written"
