#!/usr/bin/env bash
# The schema run again over a database of an earlier one, which kept no
# totals for the class overview: the totals are laid from the exercises
# already there and kept up to date from then on. Runs beside met-server.sh.
# Usage: schema-opnieuw.sh <schema.sql>
set -euo pipefail
schema=$1
export PGOPTIONS="-c client_min_messages=warning"
owner() { psql -X -q -At -v ON_ERROR_STOP=1 "$ONTHOUDTAL_TEST_BEHEERDER" "$@"; }

# What an earlier schema left: exercises, and no totals.
owner >/dev/null <<'SQL'
DROP TABLE onthoudtal.reeks_totaal, onthoudtal.lengte_totaal;
DROP FUNCTION onthoudtal.tel_nieuwe_oefeningen, onthoudtal.tel_oefeningen_opnieuw,
              onthoudtal.tel_alles_gewist CASCADE;
INSERT INTO onthoudtal.klas VALUES ('oud', now() - interval '1 year');
INSERT INTO onthoudtal.oefening SELECT gen_random_uuid(), 'oud', 'kind ' || k,
    now() - d * interval '1 day' + i * interval '1 minute', 4 + d % 4, 1, '1234', '1234',
    (k + i) % 3 <> 0, 3, 5, 5 * i, d * 10 + k, 10, i, i = 10
FROM generate_series(1, 3) k, generate_series(0, 20) d, generate_series(1, 10) i;
SQL

owner -f "$schema" >/dev/null
# A new exercise after the upgrade counts as well.
owner >/dev/null <<'SQL'
INSERT INTO onthoudtal.oefening SELECT gen_random_uuid(), 'oud', 'kind 1', now(), 4, 1, '1234',
    '1', false, 0, 0, 0, 999, 10, 1, false;
SQL

# The overview's series from the totals, beside the same worked out from
# every exercise.
van_totalen=$(owner -c "SELECT kind, laatste, juist, alle, deze_week FROM
    onthoudtal.klas_reeksen('oud', now() - interval '3 days', now() + interval '1 day')")
van_oefeningen=$(owner -c "SELECT o.kind, (extract(epoch FROM max(o.tijdstip)) * 1000)::bigint,
    (count(*) FILTER (WHERE o.juist))::integer, count(*)::integer,
    bool_or(o.tijdstip >= now() - interval '3 days' AND o.tijdstip < now() + interval '1 day')
    FROM onthoudtal.oefening o WHERE o.klas = 'oud'
    GROUP BY o.kind, o.reeks ORDER BY o.kind, min(o.tijdstip), o.reeks")
pogingen=$(owner -c "SELECT count(*), sum(alle) FROM onthoudtal.klas_pogingen('oud', 20)")

[[ $(wc -l <<<"$van_totalen") -eq 64 ]] || { echo "expected 64 series: $van_totalen" >&2; exit 1; }
[[ $van_totalen == "$van_oefeningen" ]] || {
    diff <(echo "$van_totalen") <(echo "$van_oefeningen") >&2
    exit 1
}
# Three children at four lengths, 20 tries each (one of them the new one).
[[ $pogingen == "12|240" ]] || { echo "last tries per length: $pogingen" >&2; exit 1; }
echo "totals laid over an earlier schema and kept up to date"
