-- Owner schemas of the plant's database and one schema per database package.
-- Packages become schemas named after the package; their routines are the
-- schema's functions and their package variables are session settings named
-- "<package>.<variable>".

CREATE SCHEMA IF NOT EXISTS vorta;
CREATE SCHEMA IF NOT EXISTS vorta_pcp;
CREATE SCHEMA IF NOT EXISTS vorta_pec;
CREATE SCHEMA IF NOT EXISTS vorta_ven;
CREATE SCHEMA IF NOT EXISTS vorta_fis;
CREATE SCHEMA IF NOT EXISTS vorta_mat;
CREATE SCHEMA IF NOT EXISTS vorta_rh;

CREATE SCHEMA IF NOT EXISTS pkg_vorta;
CREATE SCHEMA IF NOT EXISTS pkg_erro;
CREATE SCHEMA IF NOT EXISTS pkg_layout_exp;
CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil;
CREATE SCHEMA IF NOT EXISTS pkg_rpl;
