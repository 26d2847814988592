-- Session and configuration tables read by the session functions.

-- Server clock. Every statement that needs the server's date and time calls
-- vorta.sysdate(); the offset lets a test (or a support technician
-- reproducing a clock fault) move the server's clock without touching the OS.
CREATE TABLE vorta.relogio_servidor (
  id          integer PRIMARY KEY DEFAULT 1 CHECK (id = 1),
  deslocamento interval NOT NULL DEFAULT '0'
);
INSERT INTO vorta.relogio_servidor DEFAULT VALUES;

CREATE FUNCTION vorta.sysdate() RETURNS timestamp
LANGUAGE sql STABLE AS $$
  SELECT localtimestamp + coalesce((SELECT deslocamento FROM vorta.relogio_servidor WHERE id = 1), interval '0')
$$;

-- Installation-wide configuration: one row.
CREATE TABLE vorta.config_vorta (
  id                      integer PRIMARY KEY DEFAULT 1 CHECK (id = 1),
  versao_controle_estoque numeric(5),
  utiliza_rendimento      numeric(1),
  arquivo_balanca_desossa varchar(255),
  cso                     varchar(30)
);

-- Per-session work tables. In the plant's database they are session-private;
-- here one table holds every session's rows and a view shows each session
-- only its own. A session is named by its server process id together with
-- the time that process started: a process id is reused by a later
-- connection, and rows a crashed session left behind must not reappear in it.
--
-- Operators reach these rows only through the views (grants.sql gives them
-- no right on the tables). The views run with their owner's rights on the
-- tables and are security barriers, so no function an operator writes sees
-- another session's rows before the session filter has removed them. The
-- session columns are not in the views: an insert takes the tables' defaults
-- and an update cannot move a row to another session.

-- The start time of the calling session's own server process. The activity
-- view shows it to the process's login role only, and after SET ROLE the
-- session runs as a role that is not its login, hence the definer's rights;
-- the function takes no argument and tells nothing about other sessions.
CREATE FUNCTION vorta.inicio_sessao() RETURNS timestamptz
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT a.backend_start FROM pg_stat_get_activity(pg_backend_pid()) a
$$;
REVOKE ALL ON FUNCTION vorta.inicio_sessao() FROM PUBLIC;

CREATE TABLE vorta.clausula_in_sessao (
  sessao    integer NOT NULL DEFAULT pg_backend_pid(),
  inicio    timestamptz NOT NULL DEFAULT vorta.inicio_sessao(),
  chave     integer NOT NULL,
  numero    numeric,
  data      date,
  caracter  varchar(4000)
);
CREATE INDEX clausula_in_sessao_ix ON vorta.clausula_in_sessao (sessao, inicio, chave);

CREATE VIEW vorta.clausula_in WITH (security_barrier) AS
  SELECT chave, numero, data, caracter
    FROM vorta.clausula_in_sessao
   WHERE sessao = pg_backend_pid() AND inicio = vorta.inicio_sessao()
  WITH CHECK OPTION;

-- Host hand-over of the connection parameters ("*BDE*" rows).
CREATE TABLE vorta.vorta_session_dados (
  sessao   integer NOT NULL DEFAULT pg_backend_pid(),
  inicio   timestamptz NOT NULL DEFAULT vorta.inicio_sessao(),
  name     varchar(100) NOT NULL,
  c_value  varchar(4000),
  n_value  numeric
);
CREATE INDEX vorta_session_dados_ix ON vorta.vorta_session_dados (sessao, inicio, name);

CREATE VIEW vorta.vorta_session WITH (security_barrier) AS
  SELECT name, c_value, n_value
    FROM vorta.vorta_session_dados
   WHERE sessao = pg_backend_pid() AND inicio = vorta.inicio_sessao()
  WITH CHECK OPTION;

-- Known errors and the wording the operator reads for them. A row matches
-- when its pattern occurs in the error text; the longest pattern wins.
CREATE TABLE vorta.erro_conhecido (
  id_erro_conhecido serial PRIMARY KEY,
  padrao            varchar(500) NOT NULL UNIQUE,
  mensagem          varchar(4000) NOT NULL
);

-- The database's list of users (the plant's server offers ALL_USERS).
CREATE VIEW vorta.all_users AS
  SELECT r.rolname::varchar(128) AS username,
         r.oid::bigint           AS user_id
    FROM pg_catalog.pg_roles r
   WHERE r.rolcanlogin;
