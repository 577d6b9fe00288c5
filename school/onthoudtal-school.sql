-- Onthoudtal's store for a school: every classroom's top 10 and every
-- child's exercises on one PostgreSQL server (15 or later).
--
-- Run once by the administrator, as the owner of the database:
--     psql -d onthoudtal -v ON_ERROR_STOP=1 -f onthoudtal-school.sql
-- Running it again is harmless. It makes two group roles without login;
-- logins join them, and every pupils' login is tied to its classroom by the
-- role that ran this script (the functions' owner):
--     CREATE ROLE lokaal_groep3a LOGIN IN ROLE onthoudtal_leerling;
--     \password lokaal_groep3a
--     SELECT onthoudtal.klas_login('lokaal_groep3a', 'groep3a');
--     CREATE ROLE juf_anna LOGIN IN ROLE onthoudtal_leerkracht;
-- A school with one login on every computer ties it to '*' (every classroom).
--
-- onthoudtal_leerling (the pupils' computers) only calls three functions:
-- add an exercise, add a score, read a classroom's top 10, and each only for
-- the classrooms its login is tied to. It has no right on any table: it can
-- read no child's history and change no list or tie by hand.
-- onthoudtal_leerkracht reads the classes' history, erases a child from a
-- classroom (or, explicitly, everywhere) and a name from a top 10.
--
-- A pupil's login is believed only as far as the game's own rules go: a
-- level the game gives, a number whose length is its number of digits, a
-- score a series can earn, a time that is neither in the future nor long
-- before the classroom existed, and no more entries a minute than a
-- classroom makes.
--
-- Kept per exercise: the classroom, the name the child typed, when, and what
-- the history shows (digits, level, number, answer, right, seconds left,
-- points, running score, series). No account name, computer or address.

\set ON_ERROR_STOP on
BEGIN;

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = 'onthoudtal_leerling') THEN
        CREATE ROLE onthoudtal_leerling NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = 'onthoudtal_leerkracht') THEN
        CREATE ROLE onthoudtal_leerkracht NOLOGIN;
    END IF;
END
$$;

CREATE SCHEMA IF NOT EXISTS onthoudtal;
REVOKE ALL ON SCHEMA onthoudtal FROM PUBLIC;
GRANT USAGE ON SCHEMA onthoudtal TO onthoudtal_leerling, onthoudtal_leerkracht;

CREATE TABLE IF NOT EXISTS onthoudtal.klas (
    naam text PRIMARY KEY CHECK (length(naam) BETWEEN 1 AND 100),
    aangemaakt timestamptz NOT NULL DEFAULT now()
);

-- A classroom's top 10: at most ten rows per classroom after every entry.
-- `volgorde` rises with every entry, so that among equal scores the earlier
-- one stands higher.
CREATE TABLE IF NOT EXISTS onthoudtal.topscore (
    volgorde bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    klas text NOT NULL REFERENCES onthoudtal.klas ON DELETE CASCADE,
    naam text NOT NULL CHECK (length(naam) <= 200),
    score double precision NOT NULL CHECK (score > 0 AND score < 1e9),
    niveau double precision NOT NULL CHECK (niveau >= 0 AND niveau < 1e9)
);
CREATE INDEX IF NOT EXISTS topscore_klas ON onthoudtal.topscore (klas, score DESC, volgorde);

-- Scores already entered, by the id the child's computer gave them: a retry
-- after a lost reply is not entered twice. Holds no name.
CREATE TABLE IF NOT EXISTS onthoudtal.ingezonden_score (
    id uuid PRIMARY KEY,
    ontvangen timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE IF NOT EXISTS onthoudtal.oefening (
    id uuid PRIMARY KEY, -- made on the child's computer
    klas text NOT NULL REFERENCES onthoudtal.klas ON DELETE CASCADE,
    kind text NOT NULL CHECK (length(kind) <= 200),
    tijdstip timestamptz NOT NULL,
    cijfers smallint NOT NULL CHECK (cijfers BETWEEN 0 AND 20),
    niveau smallint NOT NULL CHECK (niveau BETWEEN 0 AND 20),
    nummer text NOT NULL CHECK (length(nummer) <= 40),
    antwoord text NOT NULL CHECK (length(antwoord) <= 40),
    juist boolean NOT NULL,
    seconden_over smallint NOT NULL CHECK (seconden_over BETWEEN 0 AND 60),
    punten integer NOT NULL CHECK (punten BETWEEN 0 AND 1000),
    score integer NOT NULL CHECK (score BETWEEN 0 AND 1000000),
    reeks bigint NOT NULL,
    reeks_grootte smallint NOT NULL CHECK (reeks_grootte BETWEEN 0 AND 1000),
    volgnummer smallint NOT NULL CHECK (volgnummer BETWEEN 0 AND 1000),
    reeks_af boolean NOT NULL
);
CREATE INDEX IF NOT EXISTS oefening_klas_kind ON onthoudtal.oefening (klas, kind, tijdstip);
CREATE INDEX IF NOT EXISTS oefening_kind ON onthoudtal.oefening (kind);
-- A child's last tries at one length, for the digit span in the overview,
-- read from the index alone (an earlier schema's index without `juist` made
-- every try a visit to the table).
DROP INDEX IF EXISTS onthoudtal.oefening_klas_kind_cijfers;
CREATE INDEX IF NOT EXISTS oefening_laatste_pogingen
    ON onthoudtal.oefening (klas, kind, cijfers, tijdstip, reeks, volgnummer) INCLUDE (juist);

-- A classroom made by an earlier schema existed at least since its first
-- exercise.
ALTER TABLE onthoudtal.klas ADD COLUMN IF NOT EXISTS aangemaakt timestamptz;
UPDATE onthoudtal.klas k
SET aangemaakt = coalesce((SELECT min(o.tijdstip) FROM onthoudtal.oefening o
                           WHERE o.klas = k.naam), now())
WHERE aangemaakt IS NULL;
ALTER TABLE onthoudtal.klas ALTER COLUMN aangemaakt SET DEFAULT now(),
                            ALTER COLUMN aangemaakt SET NOT NULL;

-- Which classrooms a login may write to and read the top 10 of; '*' stands
-- for every classroom. Filled by the administrator alone (klas_login below);
-- a login without a row here is refused everything.
CREATE TABLE IF NOT EXISTS onthoudtal.klas_login (
    rol name NOT NULL,
    klas text NOT NULL CHECK (length(klas) BETWEEN 1 AND 100),
    PRIMARY KEY (rol, klas)
);

-- How many entries each login sent into each classroom in the current
-- minute, for the bound of max_per_minuut().
CREATE TABLE IF NOT EXISTS onthoudtal.aanvoer (
    rol name NOT NULL,
    klas text NOT NULL,
    minuut timestamptz NOT NULL,
    aantal integer NOT NULL,
    PRIMARY KEY (rol, klas)
);

-- Entries a computer keeps waiting because the server refuses its login for
-- the classroom its setting names, as the computers tell it; for the class
-- overview, so that a teacher learns of a wrong setting on the day. Holds no
-- child's name.
CREATE TABLE IF NOT EXISTS onthoudtal.geweigerd_wachtend (
    rol name NOT NULL,
    klas text NOT NULL CHECK (length(klas) BETWEEN 1 AND 100),
    aantal integer NOT NULL CHECK (aantal > 0),
    gemeld timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (rol, klas)
);

-- Every series of every child totalled, and how many tries each child made
-- at each length: what the class overview reads, so that a whole school's
-- hundreds of thousands of exercises are neither read nor sorted for it.
-- Kept up to date by the triggers on onthoudtal.oefening below.
CREATE TABLE IF NOT EXISTS onthoudtal.reeks_totaal (
    klas text NOT NULL,
    kind text NOT NULL,
    reeks bigint NOT NULL,
    eerste timestamptz NOT NULL,
    laatste timestamptz NOT NULL,
    juist integer NOT NULL,
    alle integer NOT NULL,
    PRIMARY KEY (klas, kind, reeks)
);
-- The overview's order: per child, the series as it first played them,
-- read from the index alone.
CREATE INDEX IF NOT EXISTS reeks_totaal_volgorde
    ON onthoudtal.reeks_totaal (klas, kind, eerste, reeks) INCLUDE (laatste, juist, alle);

CREATE TABLE IF NOT EXISTS onthoudtal.lengte_totaal (
    klas text NOT NULL,
    kind text NOT NULL,
    cijfers smallint NOT NULL,
    alle integer NOT NULL,
    PRIMARY KEY (klas, kind, cijfers)
);

-- New exercises add to their totals: one statement per batch, so that a
-- bulk load does not pay a trigger call per row.
CREATE OR REPLACE FUNCTION onthoudtal.tel_nieuwe_oefeningen()
RETURNS trigger LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    INSERT INTO onthoudtal.reeks_totaal AS t (klas, kind, reeks, eerste, laatste, juist, alle)
    SELECT n.klas, n.kind, n.reeks, min(n.tijdstip), max(n.tijdstip),
           count(*) FILTER (WHERE n.juist), count(*)
    FROM nieuw n GROUP BY n.klas, n.kind, n.reeks
    ON CONFLICT (klas, kind, reeks) DO UPDATE
        SET eerste = least(t.eerste, excluded.eerste),
            laatste = greatest(t.laatste, excluded.laatste),
            juist = t.juist + excluded.juist, alle = t.alle + excluded.alle;
    INSERT INTO onthoudtal.lengte_totaal AS t (klas, kind, cijfers, alle)
    SELECT n.klas, n.kind, n.cijfers, count(*) FROM nieuw n GROUP BY n.klas, n.kind, n.cijfers
    ON CONFLICT (klas, kind, cijfers) DO UPDATE SET alle = t.alle + excluded.alle;
    RETURN NULL;
END
$$;

-- A first or last answer cannot be taken back from a total: the series and
-- lengths that lost or changed exercises are totalled afresh.
CREATE OR REPLACE FUNCTION onthoudtal.tel_oefeningen_opnieuw()
RETURNS trigger LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    CREATE TEMPORARY TABLE IF NOT EXISTS geraakt (klas text, kind text, reeks bigint,
                                                   cijfers smallint) ON COMMIT DROP;
    TRUNCATE geraakt;
    INSERT INTO geraakt SELECT o.klas, o.kind, o.reeks, o.cijfers FROM oud o;
    IF TG_OP = 'UPDATE' THEN
        INSERT INTO geraakt SELECT n.klas, n.kind, n.reeks, n.cijfers FROM nieuw n;
    END IF;
    DELETE FROM onthoudtal.reeks_totaal t
    WHERE (t.klas, t.kind, t.reeks) IN (SELECT g.klas, g.kind, g.reeks FROM geraakt g);
    INSERT INTO onthoudtal.reeks_totaal (klas, kind, reeks, eerste, laatste, juist, alle)
    SELECT e.klas, e.kind, e.reeks, min(e.tijdstip), max(e.tijdstip),
           count(*) FILTER (WHERE e.juist), count(*)
    FROM onthoudtal.oefening e
    WHERE (e.klas, e.kind, e.reeks) IN (SELECT g.klas, g.kind, g.reeks FROM geraakt g)
    GROUP BY e.klas, e.kind, e.reeks;
    DELETE FROM onthoudtal.lengte_totaal t
    WHERE (t.klas, t.kind, t.cijfers) IN (SELECT g.klas, g.kind, g.cijfers FROM geraakt g);
    INSERT INTO onthoudtal.lengte_totaal (klas, kind, cijfers, alle)
    SELECT e.klas, e.kind, e.cijfers, count(*)
    FROM onthoudtal.oefening e
    WHERE (e.klas, e.kind, e.cijfers) IN (SELECT g.klas, g.kind, g.cijfers FROM geraakt g)
    GROUP BY e.klas, e.kind, e.cijfers;
    RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION onthoudtal.tel_alles_gewist()
RETURNS trigger LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    TRUNCATE onthoudtal.reeks_totaal, onthoudtal.lengte_totaal;
    RETURN NULL;
END
$$;

CREATE OR REPLACE TRIGGER oefening_nieuw AFTER INSERT ON onthoudtal.oefening
    REFERENCING NEW TABLE AS nieuw
    FOR EACH STATEMENT EXECUTE FUNCTION onthoudtal.tel_nieuwe_oefeningen();
CREATE OR REPLACE TRIGGER oefening_gewist AFTER DELETE ON onthoudtal.oefening
    REFERENCING OLD TABLE AS oud
    FOR EACH STATEMENT EXECUTE FUNCTION onthoudtal.tel_oefeningen_opnieuw();
CREATE OR REPLACE TRIGGER oefening_veranderd AFTER UPDATE ON onthoudtal.oefening
    REFERENCING OLD TABLE AS oud NEW TABLE AS nieuw
    FOR EACH STATEMENT EXECUTE FUNCTION onthoudtal.tel_oefeningen_opnieuw();
CREATE OR REPLACE TRIGGER oefening_geleegd AFTER TRUNCATE ON onthoudtal.oefening
    FOR EACH STATEMENT EXECUTE FUNCTION onthoudtal.tel_alles_gewist();

-- Laid afresh every time this script runs: a database of an earlier schema
-- gets its totals, and totals gone wrong by hand are put right. No exercise
-- comes in meanwhile.
LOCK TABLE onthoudtal.oefening IN SHARE ROW EXCLUSIVE MODE;
TRUNCATE onthoudtal.reeks_totaal, onthoudtal.lengte_totaal;
INSERT INTO onthoudtal.reeks_totaal (klas, kind, reeks, eerste, laatste, juist, alle)
SELECT klas, kind, reeks, min(tijdstip), max(tijdstip), count(*) FILTER (WHERE juist), count(*)
FROM onthoudtal.oefening GROUP BY klas, kind, reeks;
INSERT INTO onthoudtal.lengte_totaal (klas, kind, cijfers, alle)
SELECT klas, kind, cijfers, count(*) FROM onthoudtal.oefening GROUP BY klas, kind, cijfers;

REVOKE ALL ON ALL TABLES IN SCHEMA onthoudtal FROM PUBLIC;

-- The game's rules, each in one place.

-- The levels the game gives: 1 for four digits up to 4 for seven, and with
-- a length that follows the child also 0 for three digits, 5 for eight and
-- 6 for nine.
CREATE OR REPLACE FUNCTION onthoudtal.niveaus()
RETURNS int4range LANGUAGE sql IMMUTABLE AS $$ SELECT int4range(0, 6, '[]') $$;

-- The most a series can earn at a level: 30 answers of the level's points
-- and ten seconds each.
CREATE OR REPLACE FUNCTION onthoudtal.max_score(p_niveau double precision)
RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ SELECT 30 * (p_niveau + 10) $$;

-- How far ahead of the server a computer's clock may run.
CREATE OR REPLACE FUNCTION onthoudtal.klokverschil()
RETURNS interval LANGUAGE sql IMMUTABLE AS $$ SELECT interval '5 minutes' $$;

-- How long before its classroom existed an exercise is still taken: entries
-- that waited on a computer while its setting was put right.
CREATE OR REPLACE FUNCTION onthoudtal.wachttijd()
RETURNS interval LANGUAGE sql IMMUTABLE AS $$ SELECT interval '14 days' $$;

-- Entries (exercises and scores) one login sends into one classroom in a
-- minute at most: thirty children answering every two seconds.
CREATE OR REPLACE FUNCTION onthoudtal.max_per_minuut()
RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT 1800 $$;

-- The functions run with their owner's rights; the search path is fixed so
-- that a caller's own schema cannot put objects in their way.

-- Ties a login to a classroom (or to '*'). Not granted to anyone: only the
-- database's owner runs it.
CREATE OR REPLACE FUNCTION onthoudtal.klas_login(p_rol name, p_klas text)
RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = p_rol) THEN
        RAISE EXCEPTION 'er is geen login %', p_rol;
    END IF;
    INSERT INTO onthoudtal.klas_login (rol, klas) VALUES (p_rol, p_klas)
    ON CONFLICT DO NOTHING;
    -- A classroom exists from its first tie on: exercises dated long before
    -- are not its own.
    IF p_klas <> '*' THEN
        INSERT INTO onthoudtal.klas (naam) VALUES (p_klas) ON CONFLICT (naam) DO NOTHING;
    END IF;
END
$$;

-- Refuses a classroom the session's login is not tied to. session_user, not
-- current_user: the callers run with their owner's rights, and SET ROLE
-- changes neither the login nor what it is tied to.
CREATE OR REPLACE FUNCTION onthoudtal.eis_klas(p_klas text)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF NOT EXISTS (SELECT FROM onthoudtal.klas_login
                   WHERE rol = session_user AND klas IN (p_klas, '*')) THEN
        RAISE EXCEPTION USING ERRCODE = 'OT403',
            MESSAGE = format('login %s hoort niet bij klas %s', session_user, p_klas);
    END IF;
END
$$;

-- Refuses an entry the game could not have made. OT400: sent again, it
-- would be refused again.
CREATE OR REPLACE FUNCTION onthoudtal.weiger(p_bericht text)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    RAISE EXCEPTION USING ERRCODE = 'OT400', MESSAGE = p_bericht;
END
$$;

CREATE OR REPLACE FUNCTION onthoudtal.eis_niveau(p_niveau double precision)
RETURNS void LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    -- NaN compares above every number here, so it fails the upper bound.
    IF p_niveau IS NULL OR p_niveau <> trunc(p_niveau)
       OR p_niveau < lower(onthoudtal.niveaus())
       OR p_niveau >= upper(onthoudtal.niveaus()) THEN
        PERFORM onthoudtal.weiger(format('niveau %s bestaat niet in het spel', p_niveau));
    END IF;
END
$$;

-- Counts an entry of the session's login into a classroom; refuses it, for
-- the moment, past max_per_minuut(). OT429: sent again later it is taken.
CREATE OR REPLACE FUNCTION onthoudtal.tel_aanvoer(p_klas text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    n integer;
BEGIN
    INSERT INTO onthoudtal.aanvoer AS a (rol, klas, minuut, aantal)
    VALUES (session_user, p_klas, date_trunc('minute', now()), 1)
    ON CONFLICT (rol, klas) DO UPDATE
        SET aantal = CASE WHEN a.minuut = excluded.minuut THEN a.aantal + 1 ELSE 1 END,
            minuut = excluded.minuut
    RETURNING a.aantal INTO n;
    IF n > onthoudtal.max_per_minuut() THEN
        RAISE EXCEPTION USING ERRCODE = 'OT429',
            MESSAGE = format('login %s stuurt meer dan %s oefeningen en scores per minuut voor klas %s',
                             session_user, onthoudtal.max_per_minuut(), p_klas);
    END IF;
    -- Taken: whatever this login had waiting for the classroom is no longer refused.
    DELETE FROM onthoudtal.geweigerd_wachtend WHERE rol = session_user AND klas = p_klas;
END
$$;

CREATE OR REPLACE FUNCTION onthoudtal.klas_vergrendeld(p_klas text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    INSERT INTO onthoudtal.klas (naam) VALUES (p_klas) ON CONFLICT (naam) DO NOTHING;
    -- Every entry into a classroom's list waits for the one before it.
    PERFORM 1 FROM onthoudtal.klas WHERE naam = p_klas FOR UPDATE;
END
$$;

-- Ranks a score into a classroom's top 10 as one transaction: placed directly
-- below every equal score; not placed unless strictly greater than the tenth.
-- True when this id was new (whether or not it was placed).
CREATE OR REPLACE FUNCTION onthoudtal.voeg_score_toe(p_id uuid, p_klas text, p_naam text,
                                                     p_score double precision,
                                                     p_niveau double precision)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    PERFORM onthoudtal.eis_klas(p_klas);
    PERFORM onthoudtal.eis_niveau(p_niveau);
    IF NOT p_score <= onthoudtal.max_score(p_niveau) THEN
        PERFORM onthoudtal.weiger(format('score %s is op niveau %s niet te halen', p_score,
                                         p_niveau));
    END IF;
    PERFORM onthoudtal.tel_aanvoer(p_klas);
    PERFORM onthoudtal.klas_vergrendeld(p_klas);
    INSERT INTO onthoudtal.ingezonden_score (id) VALUES (p_id) ON CONFLICT (id) DO NOTHING;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    IF p_score > 0 THEN
        INSERT INTO onthoudtal.topscore (klas, naam, score, niveau)
        VALUES (p_klas, p_naam, p_score, p_niveau);
        DELETE FROM onthoudtal.topscore
        WHERE klas = p_klas
          AND volgorde NOT IN (SELECT volgorde FROM onthoudtal.topscore WHERE klas = p_klas
                               ORDER BY score DESC, volgorde LIMIT 10);
    END IF;
    RETURN true;
END
$$;

CREATE OR REPLACE FUNCTION onthoudtal.top10(p_klas text)
RETURNS TABLE (positie integer, naam text, score double precision, niveau double precision)
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    PERFORM onthoudtal.eis_klas(p_klas);
    RETURN QUERY
    SELECT (row_number() OVER (ORDER BY t.score DESC, t.volgorde))::integer, t.naam, t.score,
           t.niveau
    FROM onthoudtal.topscore t WHERE t.klas = p_klas
    ORDER BY t.score DESC, t.volgorde LIMIT 10;
END
$$;

-- Adds one judged exercise; true when it was new. The same id again changes
-- nothing, so a retry after a lost reply is harmless.
CREATE OR REPLACE FUNCTION onthoudtal.voeg_oefening_toe(
    p_id uuid, p_klas text, p_kind text, p_tijdstip timestamptz, p_cijfers integer,
    p_niveau integer, p_nummer text, p_antwoord text, p_juist boolean, p_seconden_over integer,
    p_punten integer, p_score integer, p_reeks bigint, p_reeks_grootte integer,
    p_volgnummer integer, p_reeks_af boolean)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    PERFORM onthoudtal.eis_klas(p_klas);
    PERFORM onthoudtal.eis_niveau(p_niveau);
    IF p_nummer !~ '^[0-9]+$' OR length(p_nummer) <> p_cijfers THEN
        PERFORM onthoudtal.weiger(format('nummer %s heeft geen %s cijfers', p_nummer, p_cijfers));
    END IF;
    -- The running score is bounded by the highest level, not this answer's:
    -- where the length follows the child, earlier answers of a game may
    -- have been longer than this one.
    IF p_punten > p_niveau + 10
       OR p_score > onthoudtal.max_score(upper(onthoudtal.niveaus()) - 1) THEN
        PERFORM onthoudtal.weiger(format('%s punten en score %s zijn op niveau %s niet te halen',
                                         p_punten, p_score, p_niveau));
    END IF;
    IF p_reeks <= 0 OR p_volgnummer < 1 OR p_volgnummer > p_reeks_grootte THEN
        PERFORM onthoudtal.weiger(format('oefening %s van %s in reeks %s bestaat niet',
                                         p_volgnummer, p_reeks_grootte, p_reeks));
    END IF;
    IF p_tijdstip > now() + onthoudtal.klokverschil() THEN
        PERFORM onthoudtal.weiger(format('tijdstip %s ligt in de toekomst', p_tijdstip));
    END IF;
    INSERT INTO onthoudtal.klas (naam) VALUES (p_klas) ON CONFLICT (naam) DO NOTHING;
    IF p_tijdstip < (SELECT aangemaakt FROM onthoudtal.klas WHERE naam = p_klas)
                    - onthoudtal.wachttijd() THEN
        PERFORM onthoudtal.weiger(format('tijdstip %s ligt voor het begin van klas %s',
                                         p_tijdstip, p_klas));
    END IF;
    PERFORM onthoudtal.tel_aanvoer(p_klas);
    INSERT INTO onthoudtal.oefening
    VALUES (p_id, p_klas, p_kind, p_tijdstip, p_cijfers, p_niveau, p_nummer, p_antwoord, p_juist,
            p_seconden_over, p_punten, p_score, p_reeks, p_reeks_grootte, p_volgnummer, p_reeks_af)
    ON CONFLICT (id) DO NOTHING;
    RETURN FOUND;
END
$$;

-- For the class overview: what its figures need of each child of a classroom,
-- from the totals kept above, so that a class's exercises need not travel
-- nor be read. Every series of every child, in the order the child first
-- played them: its last answer (milliseconds since the epoch), right and all
-- answers, and whether it has an answer in [p_week_van, p_week_tot).
CREATE OR REPLACE FUNCTION onthoudtal.klas_reeksen(p_klas text, p_week_van timestamptz,
                                                   p_week_tot timestamptz)
RETURNS TABLE (kind text, laatste bigint, juist integer, alle integer, deze_week boolean)
LANGUAGE sql STABLE SECURITY DEFINER
-- Compiling the query costs more than running it: the planner's guess for
-- the rare series across a week's edge would otherwise switch JIT on.
SET search_path = pg_catalog, pg_temp SET jit = off AS $$
    SELECT t.kind, (extract(epoch FROM t.laatste) * 1000)::bigint, t.juist, t.alle,
           CASE WHEN t.laatste < p_week_van OR t.eerste >= p_week_tot THEN false
                WHEN t.eerste >= p_week_van OR t.laatste < p_week_tot THEN true
                -- Begun before the week and ended after it: only its answers say.
                ELSE EXISTS (SELECT FROM onthoudtal.oefening o
                             WHERE o.klas = t.klas AND o.kind = t.kind AND o.reeks = t.reeks
                               AND o.tijdstip >= p_week_van AND o.tijdstip < p_week_tot)
           END
    FROM onthoudtal.reeks_totaal t WHERE t.klas = p_klas
    ORDER BY t.kind, t.eerste, t.reeks
$$;

-- The digit span counts a child's last tries at each length, which cut
-- through a series: per child and number of digits, how many of its last
-- p_pogingen tries there are and how many were right.
CREATE OR REPLACE FUNCTION onthoudtal.klas_pogingen(p_klas text, p_pogingen integer)
RETURNS TABLE (kind text, cijfers integer, alle integer, juist integer)
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp SET jit = off AS $$
    SELECT l.kind, l.cijfers::integer, count(*)::integer,
           (count(*) FILTER (WHERE t.juist))::integer
    FROM (SELECT g.kind, g.cijfers FROM onthoudtal.lengte_totaal g WHERE g.klas = p_klas) l
    CROSS JOIN LATERAL (
        SELECT o.juist FROM onthoudtal.oefening o
        WHERE o.klas = p_klas AND o.kind = l.kind AND o.cijfers = l.cijfers
        ORDER BY o.tijdstip DESC, o.reeks DESC, o.volgnummer DESC
        LIMIT p_pogingen) t
    GROUP BY l.kind, l.cijfers
    ORDER BY l.kind, l.cijfers
$$;

-- Erases one child from one classroom: its exercises there and its entries
-- in that classroom's top 10 (another child of the same name elsewhere
-- keeps everything). Returns the number of exercises erased.
DROP FUNCTION IF EXISTS onthoudtal.wis_kind(text);
CREATE OR REPLACE FUNCTION onthoudtal.wis_kind(p_klas text, p_kind text)
RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    gewist bigint;
BEGIN
    PERFORM 1 FROM onthoudtal.klas WHERE naam = p_klas FOR UPDATE;
    DELETE FROM onthoudtal.topscore WHERE klas = p_klas AND naam = p_kind;
    DELETE FROM onthoudtal.oefening WHERE klas = p_klas AND kind = p_kind;
    GET DIAGNOSTICS gewist = ROW_COUNT;
    RETURN gewist;
END
$$;

-- Erases a name in every classroom and every top 10: a child that moved
-- class, asked for by name. Returns the number of exercises erased.
CREATE OR REPLACE FUNCTION onthoudtal.wis_kind_overal(p_kind text)
RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    gewist bigint;
BEGIN
    PERFORM 1 FROM onthoudtal.klas
    WHERE naam IN (SELECT klas FROM onthoudtal.topscore WHERE naam = p_kind)
    ORDER BY naam FOR UPDATE;
    DELETE FROM onthoudtal.topscore WHERE naam = p_kind;
    DELETE FROM onthoudtal.oefening WHERE kind = p_kind;
    GET DIAGNOSTICS gewist = ROW_COUNT;
    RETURN gewist;
END
$$;

-- Takes a name's entries out of a classroom's top 10 (a made-up name, say);
-- its exercises stay. Returns the number of entries taken out.
CREATE OR REPLACE FUNCTION onthoudtal.wis_uit_top10(p_klas text, p_naam text)
RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    gewist bigint;
BEGIN
    PERFORM 1 FROM onthoudtal.klas WHERE naam = p_klas FOR UPDATE;
    DELETE FROM onthoudtal.topscore WHERE klas = p_klas AND naam = p_naam;
    GET DIAGNOSTICS gewist = ROW_COUNT;
    RETURN gewist;
END
$$;

-- A computer tells how many of its entries for a classroom wait because the
-- server refuses its login there (0: none). The server checks the refusal
-- itself; a login keeps at most 20 classrooms on record.
CREATE OR REPLACE FUNCTION onthoudtal.meld_wachtend(p_klas text, p_aantal integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF p_aantal <= 0 OR EXISTS (SELECT FROM onthoudtal.klas_login
                                WHERE rol = session_user AND klas IN (p_klas, '*')) THEN
        DELETE FROM onthoudtal.geweigerd_wachtend WHERE rol = session_user AND klas = p_klas;
        RETURN;
    END IF;
    IF (SELECT count(*) FROM onthoudtal.geweigerd_wachtend
        WHERE rol = session_user AND klas <> p_klas) >= 20 THEN
        RETURN;
    END IF;
    INSERT INTO onthoudtal.geweigerd_wachtend (rol, klas, aantal)
    VALUES (session_user, p_klas, p_aantal)
    ON CONFLICT (rol, klas) DO UPDATE SET aantal = excluded.aantal, gemeld = now();
END
$$;

-- For a classroom's overview: entries waiting on computers that name the
-- classroom, or whose login belongs to it, and why the server refuses them.
CREATE OR REPLACE FUNCTION onthoudtal.klas_geweigerd(p_klas text)
RETURNS TABLE (rol name, klas text, aantal integer, gemeld timestamptz, reden text)
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
    SELECT g.rol, g.klas, g.aantal, g.gemeld,
           format('login %s hoort niet bij klas %s', g.rol, g.klas)
    FROM onthoudtal.geweigerd_wachtend g
    WHERE g.klas = p_klas
       OR g.rol IN (SELECT l.rol FROM onthoudtal.klas_login l WHERE l.klas = p_klas)
    ORDER BY g.gemeld DESC
$$;

REVOKE ALL ON ALL FUNCTIONS IN SCHEMA onthoudtal FROM PUBLIC;
GRANT EXECUTE ON FUNCTION onthoudtal.voeg_score_toe(uuid, text, text, double precision,
                                                    double precision),
                          onthoudtal.top10(text),
                          onthoudtal.voeg_oefening_toe(uuid, text, text, timestamptz, integer,
                                                       integer, text, text, boolean, integer,
                                                       integer, integer, bigint, integer, integer,
                                                       boolean),
                          onthoudtal.meld_wachtend(text, integer)
    TO onthoudtal_leerling, onthoudtal_leerkracht;
GRANT SELECT ON onthoudtal.klas, onthoudtal.oefening, onthoudtal.topscore TO onthoudtal_leerkracht;
GRANT EXECUTE ON FUNCTION onthoudtal.wis_kind(text, text),
                          onthoudtal.wis_kind_overal(text),
                          onthoudtal.wis_uit_top10(text, text),
                          onthoudtal.klas_geweigerd(text),
                          onthoudtal.klas_reeksen(text, timestamptz, timestamptz),
                          onthoudtal.klas_pogingen(text, integer)
    TO onthoudtal_leerkracht;

COMMIT;
